// The sparks of the contacts between tops. A battle shows them at nearly every contact, each for a second, so
// the effect objects are kept: one whose time is up is switched off and played again at the next contact,
// and the pool only makes a new one when every one it holds is still showing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/ReusePool.h"

namespace game {

class SparkPool : public duv::Cloneable<SparkPool> {
 public:
  SparkPool() = default;
  SparkPool(const SparkPool& o) : Cloneable(o) {}  // a copy holds no effects of its own

  // The running scene's pool: an object of its own at the root, made on first use, gone with the scene.
  static SparkPool& For(duv::Engine& engine);

  // Shows the effect of the template at `path` at `at` for `seconds` of scaled game time, as a new instance
  // of it would show. Returns the effect's object, or nullptr (the engine logs it) without such a template.
  duv::GameObject* Play(std::string_view path, duv::Vec3 at, double seconds);

  // Effect objects held, showing or put away.
  std::size_t size() const { return effects_.size(); }

  void OnCreate() override { engine().instances().Set(*this); }
  void OnUpdate() override;
  void OnDestroy() override { engine().instances().Clear(*this); }
  std::string TypeName() const override { return "SparkPool"; }

 private:
  duv::ReusePool effects_;  // keyed by template path
};

}  // namespace game
