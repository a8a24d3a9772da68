// The body of Component::RunHook, for the engine's files that call hooks (not for game code).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"

namespace duv {

template <class F>
void Component::RunHook(const char* hook, F&& fn) {
  RunGuarded(engine().log(), std::forward<F>(fn), [&] { return DescribeHook(*this, hook); });
}

}  // namespace duv
