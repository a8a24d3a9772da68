// Components: behaviour and data attached to a scene object, with the engine's lifecycle hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Contact.h"
#include "platform/core/Ref.h"

namespace duv {

class Engine;
class GameObject;
class Transform;

// Hook order for one component: OnCreate (when made, or when its object first becomes active), OnEnable,
// OnStart (before its first OnUpdate), OnUpdate every frame while enabled and active, OnDisable when
// disabled, deactivated or destroyed, OnDestroy last.
class Component : public RefTarget {
 public:
  Component() = default;
  Component(const Component&);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // A deep copy for template instantiation. Implemented by Cloneable<T>; copies must not share state.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Type name, as registered in the component registry (for content and logs).
  virtual std::string TypeName() const;

  // Designer-set fields by name, for content that attaches a behaviour by type name and cannot include it.
  // False for a field the component does not have or a value it cannot read.
  [[nodiscard]] virtual bool SetField(std::string_view, std::string_view) { return false; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // A class with nothing to do each frame keeps this one, which notes so: the frame loop then drops the
  // component from its update order after its first frame, so a battle's frame visits only the components
  // that move something. (An override never calls it.)
  virtual void OnUpdate() { noUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactStart(const Contact&) {}
  virtual void OnTriggerEnter(const TriggerContact&) {}

 private:
  // Runs a hook under the engine's exception rule (platform/core/Guarded.h); `hook` names it in the log.
  template <class F>
  void RunHook(const char* hook, F&& fn);

  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate ran
  bool started_ = false;     // OnStart ran
  bool live_ = false;        // OnEnable ran last (not OnDisable)
  bool destroying_ = false;  // marked for destruction at the end of the frame
  bool registered_ = false;  // in the engine's update order
  bool noUpdate_ = false;    // its class has no OnUpdate of its own (found on its first frame)
  // Where it stands in the engine's update order and in its list of first-frame hooks to run, so a
  // destruction finds it there at once. Only a slot that holds this very component counts.
  std::size_t orderSlot_ = 0;
  std::size_t startSlot_ = 0;
};

// "OnUpdate of Bot on \"enemy 3\"": how a failed hook is named in the log.
std::string DescribeHook(const Component& c, const char* hook);

// CRTP helper that gives a component its Clone() by copy construction.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace duv
