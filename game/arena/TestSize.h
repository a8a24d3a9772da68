// The arena's point collector: its direct children mark the spawn and aim points, captured on its first
// frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class TestSize : public duv::Cloneable<TestSize> {
 public:
  TestSize() = default;
  TestSize(const TestSize& o) : Cloneable(o), list_vec(o.list_vec) {}
  ~TestSize() override;
  // The engine's instance, from its creation until it goes; nullptr otherwise. Not owned.
  static TestSize* GetInstance(const duv::Engine& engine) { return engine.instances().Get<TestSize>(); }

  duv::Ref<duv::GameObject> parent;
  std::vector<duv::Vec3> list_vec;  // world positions, in child order; appended to what the asset stored

  // The points are taken on the component's first frame, which is the frame after the arena was made.
  bool collected() const { return static_cast<bool>(parent); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
};

}  // namespace game
