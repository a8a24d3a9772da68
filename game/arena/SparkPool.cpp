#include "game/arena/SparkPool.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace game {

SparkPool::~SparkPool() {
  if (instance == this) instance = nullptr;
}

void SparkPool::OnCreate() {
  instance = this;
}

void SparkPool::OnDestroy() {
  if (instance == this) instance = nullptr;
}

SparkPool& SparkPool::For(duv::Engine& engine) {
  if (instance && &instance->engine() == &engine && !instance->gameObject().isDestroying()) return *instance;
  return engine.CreateObject("Spark pool").AddComponent<SparkPool>();
}

duv::GameObject* SparkPool::Play(std::string_view path, duv::Vec3 at, double seconds) {
  duv::Engine& e = engine();
  // The due time a delayed destruction of the same length would get.
  const std::int64_t due = e.time().scaledNanoseconds() + std::llround(seconds * 1e9);
  for (Slot& slot : slots_) {
    duv::GameObject* g = slot.object.get();
    if (slot.showing || !g || g->isDestroying() || slot.path != path) continue;
    const duv::GameObject* proto = e.assets().Template(path);
    if (!proto) break;
    // Placed as a new instance would be: the template's own turn and size, at the contact.
    g->transform().SetLocalRotation(proto->transform().localRotation());
    g->transform().SetLocalScale(proto->transform().localScale());
    g->transform().SetPosition(at);
    g->SetActive(true);  // its particles start afresh on their next update, as a new instance's do
    slot.dueNs = due;
    slot.showing = true;
    return g;
  }
  duv::GameObject* g = e.Instantiate(path, &gameObject());
  if (!g) return nullptr;
  g->transform().SetPosition(at);
  slots_.push_back({.object = duv::Ref<duv::GameObject>(g), .path = std::string(path), .dueNs = due,
                    .showing = true});
  return g;
}

void SparkPool::OnUpdate() {
  PutAwayDue();
}

// In the hooks of the frame whose time reaches the due time: the frame in which a delayed destruction of
// the effect would have taken it away, before that frame is drawn.
void SparkPool::PutAwayDue() {
  const std::int64_t now = engine().time().scaledNanoseconds();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    duv::GameObject* g = slot.object.get();
    if (!g || g->isDestroying()) continue;  // someone else took it away
    if (slot.showing && slot.dueNs <= now) {
      slot.showing = false;
      g->SetActive(false);
    }
    if (kept != i) slots_[kept] = std::move(slot);
    ++kept;
  }
  slots_.resize(kept);
}

}  // namespace game
