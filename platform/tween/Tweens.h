// The tweening library: position, rotation, field-of-view and plain-value tweens and delayed calls, advanced
// once per frame in the Tweens stage. Game code reaches it with engine.Get<duv::Tweens>().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace duv {

class Camera;
class Engine;
class GameObject;
class RefTarget;
class Tweens;

namespace tween {
class TweenStore;
struct Request;
}  // namespace tween

// How a tween runs. Every field has a default, so `{}` is a plain scaled-time out-quad tween.
struct TweenDef {
  Ease ease = Ease::OutQuad;
  // The length argument is a speed (world units, degrees or value units per second) rather than a duration:
  // the duration becomes the distance between the start value and the end value divided by it.
  bool speedBased = false;
  bool realTime = false;  // run on real time, ignoring the global time scale
  double delay = 0;       // seconds on the tween's own clock before it starts; the start value is read then
  // Runs once when the tween reaches its end, after the frame's tween writes. A lambda that captures no more
  // than two plain pointers or numbers is stored without allocating.
  std::function<void()> onComplete;
};

// Names one tween. Copies name the same tween. A handle may outlive its tween; it then reads as not active.
class TweenHandle {
 public:
  TweenHandle() = default;
  // Made by a start call (the tween may have ended since).
  bool IsValid() const { return id_ != 0; }
  // The tween is waiting out its delay or running.
  bool IsActive() const;
  // Ends the tween now. With `complete` it jumps to its end value and runs its completion action first.
  void Kill(bool complete = false) const;
  std::uint64_t id() const { return id_; }
  bool operator==(const TweenHandle& o) const { return id_ == o.id_; }

 private:
  friend class Tweens;
  TweenHandle(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  Tweens* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

// Tweens update in creation order, so when several drive the same value the newest writes last. Position,
// rotation and field-of-view writes of one frame land on the objects at the end of the update pass; value
// setters run in order during it; completion actions run after both, in creation order.
// A tween's clock (and its delay) starts when it is asked for. It reads its start value at its first update:
// in the same frame when asked for before the Tweens stage (as from a per-frame hook, at elapsed time 0),
// otherwise in the next frame. A zero-length tween sets its end value on its first update and completes then.
// A tween whose target object or camera was destroyed is dropped silently, without its action. Frame cost
// grows with the number of tweened objects and of tweens that start or end, not with the number running.
// Main thread only.
class Tweens : public System {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // World position of `target` to `end`. `duration` in seconds (a speed in world units per second with
  // def.speedBased). The target is observed, not owned.
  TweenHandle Move(GameObject& target, Vec3 end, double duration, TweenDef def = {});
  // Position relative to the parent.
  TweenHandle MoveLocal(GameObject& target, Vec3 end, double duration, TweenDef def = {});
  // Rotation relative to the parent, the shortest way (speed in degrees per second with def.speedBased).
  TweenHandle RotateLocal(GameObject& target, Quat end, double duration, TweenDef def = {});
  // Vertical field of view of `camera`, degrees.
  TweenHandle FieldOfView(Camera& camera, float end, double duration, TweenDef def = {});
  // A plain value from `from` to `to`; `setter` receives the current value at every update, `to` last.
  TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter,
                    TweenDef def = {});
  TweenHandle Value(Vec2 from, Vec2 to, double duration, std::function<void(Vec2)> setter, TweenDef def = {});
  TweenHandle Value(Vec3 from, Vec3 to, double duration, std::function<void(Vec3)> setter, TweenDef def = {});
  // Runs `call` once after `delay` seconds of scaled game time (real time with `realTime`). It is a tween
  // without a target: StopAll discards it, or with completion runs it at once.
  TweenHandle DelayedCall(double delay, std::function<void()> call, bool realTime = false);
  // The same, on behalf of `owner` (an object or a component): if the owner is destroyed first the call is
  // dropped without running, so `call` may capture the owner as a plain pointer (and, two pointers at most,
  // be stored without allocating) where it would otherwise hold a Ref.
  TweenHandle DelayedCall(const RefTarget& owner, double delay, std::function<void()> call,
                          bool realTime = false);

  // Ends every running tween and delayed call. Without `complete` none of their actions runs. With `complete`
  // each, in creation order, jumps to its end value, runs its action and is discarded. Tweens started by
  // those actions are new: they survive this call and run normally.
  void StopAll(bool complete = false);
  bool IsActive(TweenHandle handle) const;
  void Kill(TweenHandle handle, bool complete = false);
  // Tweens and delayed calls waiting or running.
  std::size_t activeCount() const;

  void OnStage(FrameStage stage) override;

 private:
  TweenHandle Submit(tween::Request&& request);

  Engine& engine_;
  std::unique_ptr<tween::TweenStore> store_;
};

}  // namespace duv
