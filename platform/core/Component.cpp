/*
 * Implements a component's link to its owner, its enable switch and its name for logs. The live_
 * flag records which of OnEnable and OnDisable ran last, so the two alternate. transform() and
 * engine() dereference the owner and need an attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

namespace duv {

// A copy belongs to no object yet and has run no hooks.
Component::Component(const Component& other) : RefTarget(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || owner_->isPrototype() || !created_) return;
  if (on && owner_->activeInHierarchy() && !live_) {
    // Set before the hook, so an OnEnable that disables its own component still gets its
    // OnDisable.
    live_ = true;
    RunHook("OnEnable", [this] { OnEnable(); });
  } else if (!on && live_) {
    live_ = false;
    RunHook("OnDisable", [this] { OnDisable(); });
  }
}

std::string DescribeHook(const Component& c, const char* hook) {
  return std::string(hook) + " of " + c.TypeName() + " on \"" + c.gameObject().name() + "\"";
}

std::string Component::TypeName() const {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  // Copied before the buffer is freed; a failed demangling falls back to the raw name.
  std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
  std::free(demangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace duv
