/*
 * One flat list of slots serves every key. Take reuses an idle match, Add appends a busy slot, and
 * PutAwayDue frees expired ones and closes the gaps.
 */
#include "platform/core/ReusePool.h"

#include <utility>

namespace duv {

GameObject* ReusePool::Take(std::string_view key, std::int64_t dueNs) {
  for (Slot& slot : slots_) {
    GameObject* g = slot.object.get();
    if (slot.busy || !g || g->isDestroying() || slot.key != key) continue;
    slot.dueNs = dueNs;
    slot.busy = true;
    return g;
  }
  return nullptr;
}

void ReusePool::Add(GameObject& object, std::string_view key, std::int64_t dueNs) {
  slots_.push_back(
      {.object = Ref<GameObject>(object), .key = std::string(key), .dueNs = dueNs, .busy = true});
}

// Compacts in place, keeping order: with slot 1 of 4 dead, slots 2 and 3 move to 1 and 2 and the
// list shrinks to 3.
void ReusePool::PutAwayDue(std::int64_t nowNs) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    GameObject* g = slot.object.get();
    if (!g || g->isDestroying()) continue;  // someone else took it away
    if (slot.busy && slot.dueNs <= nowNs) {
      slot.busy = false;
      g->SetActive(false);
    }
    // Skips moving a slot onto itself, which could lose its key.
    if (kept != i) slots_[kept] = std::move(slot);
    ++kept;
  }
  slots_.resize(kept);
}

}  // namespace duv
