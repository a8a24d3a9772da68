// Objects shown for a while and then put away (switched off) instead of destroyed, to be taken again by the
// next use of the same kind: what a battle makes at nearly every contact (sparks, one-shot sounds) then costs
// no allocations. A slot in use is never handed out; the pool grows when every slot of a kind is busy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace duv {

class ReusePool {
 public:
  // A put-away object of kind `key`, marked in use until `dueNs` (scaled game time); nullptr when every
  // one of that kind is in use. The caller sets it up and switches it on.
  GameObject* Take(std::string_view key, std::int64_t dueNs);
  // A new object of kind `key`, in use until `dueNs`.
  void Add(GameObject& object, std::string_view key, std::int64_t dueNs);
  // Switches off the objects whose time has come by `nowNs` and forgets those someone else destroyed.
  void PutAwayDue(std::int64_t nowNs);
  // Objects held, in use or put away.
  std::size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    Ref<GameObject> object;
    std::string key;
    std::int64_t dueNs = 0;
    bool busy = false;
  };
  std::vector<Slot> slots_;
};

}  // namespace duv
