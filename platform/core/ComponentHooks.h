// The body of Component::RunHook, for the engine's files that call hooks (not for game code).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"

namespace duv {

template <class F>
void Component::RunHook(const char* hook, F&& fn) {
  if (engine().isBuildingScene()) {
    std::forward<F>(fn)();  // the load fails as a whole, to whoever asked for the scene
    return;
  }
  RunGuarded(engine().log(), std::forward<F>(fn), [&] { return DescribeHook(*this, hook); });
}

}  // namespace duv
