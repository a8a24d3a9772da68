// Engine services that take part in the frame: input, physics, routines, UI, tweens, audio, rendering.
#pragma once

namespace duv {

class GameObject;

// The frame, in order: Input, fixed steps, component hooks (the engine's own), Routines, Ui, Tweens,
// destruction (the engine's own), Render.
enum class FrameStage { Input, Routines, Ui, Tweens, Render };

class System {
 public:
  virtual ~System() = default;
  virtual void OnStage(FrameStage) {}
  // One fixed step of scaled game time (seconds); called as many times as due, before component hooks.
  virtual void OnFixedStep(double) {}
  // A scene is about to be unloaded (objects of the old scene still exist) / has been built.
  virtual void OnSceneUnloading() {}
  virtual void OnSceneLoaded() {}
};

}  // namespace duv
