// The single-instance behaviours of one engine, found by type. Each sets its slot when it is made and clears
// it when it goes, so two engines in one process (two games side by side, battles on threads) each reach
// their own and nothing of one game outlives its engine.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"

namespace duv {

class InstanceSlots {
 public:
  // The live instance of T, or nullptr when none is set or it has been destroyed since.
  template <class T>
  T* Get() const {
    for (const Slot& s : slots_)
      if (s.type == typeid(T)) return s.token && s.token->alive ? static_cast<T*>(s.target) : nullptr;
    return nullptr;
  }
  // Makes `target` the instance of T; the newest one made wins, as a scene's loading order expects.
  template <class T>
  void Set(T& target) {
    Slot& s = SlotOf(typeid(T));
    s.target = &target;
    s.token = target.lifeToken();
  }
  // Makes `target` the instance of the interface `As` it implements (found as Get<As>()).
  template <class As, class T>
  void SetAs(T& target) {
    Slot& s = SlotOf(typeid(As));
    s.target = static_cast<As*>(&target);
    s.token = target.lifeToken();
  }
  template <class As, class T>
  void ClearAs(const T& target) {
    for (Slot& s : slots_)
      if (s.type == typeid(As) && s.target == static_cast<const void*>(static_cast<const As*>(&target))) {
        s.target = nullptr;
        s.token.reset();
      }
  }
  // Clears the slot of T only while it still holds `target`: a newer instance keeps its place.
  template <class T>
  void Clear(const T& target) {
    for (Slot& s : slots_)
      if (s.type == typeid(T) && s.target == static_cast<const void*>(&target)) {
        s.target = nullptr;
        s.token.reset();
      }
  }

 private:
  struct Slot {
    std::type_index type;
    void* target = nullptr;
    std::shared_ptr<LifeToken> token;
  };
  Slot& SlotOf(std::type_index type) {
    for (Slot& s : slots_)
      if (s.type == type) return s;
    return slots_.emplace_back(Slot{type});
  }
  // A handful of types, read in every frame: a short list beats a hash.
  std::vector<Slot> slots_;
};

}  // namespace duv
