// The sparks of the contacts between tops. A battle shows them at nearly every contact, each for a second, so
// the effect objects are kept: one whose time is up is switched off and played again at the next contact,
// and the pool only makes a new one when every one it holds is still showing.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class SparkPool : public duv::Cloneable<SparkPool> {
 public:
  SparkPool() = default;
  SparkPool(const SparkPool& o) : Cloneable(o) {}  // a copy holds no effects of its own
  ~SparkPool() override {
    if (instance == this) instance = nullptr;
  }

  // The running scene's pool: an object of its own at the root, made on first use, gone with the scene.
  static SparkPool& For(duv::Engine& engine) {
    if (instance && &instance->engine() == &engine && !instance->gameObject().isDestroying())
      return *instance;
    return engine.CreateObject("Spark pool").AddComponent<SparkPool>();
  }

  // Shows the effect of the template at `path` at `at` for `seconds` of scaled game time, as a new instance
  // of it would show. Returns the effect's object, or nullptr (the engine logs it) without such a template.
  duv::GameObject* Play(std::string_view path, duv::Vec3 at, double seconds);

  // Effect objects held, showing or put away.
  std::size_t size() const { return slots_.size(); }

  void OnCreate() override { instance = this; }
  void OnUpdate() override { PutAwayDue(); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  std::string TypeName() const override { return "SparkPool"; }

 private:
  struct Slot {
    duv::Ref<duv::GameObject> object;
    std::string path;
    std::int64_t dueNs = 0;  // scaled game time at which it is put away
    bool showing = false;
  };
  void PutAwayDue();

  std::vector<Slot> slots_;
  static inline SparkPool* instance = nullptr;
};

inline duv::GameObject* SparkPool::Play(std::string_view path, duv::Vec3 at, double seconds) {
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
  slots_.push_back(
      {.object = duv::Ref<duv::GameObject>(g), .path = std::string(path), .dueNs = due, .showing = true});
  return g;
}

// In the hooks of the frame whose time reaches the due time: the frame in which a delayed destruction of
// the effect would have taken it away, before that frame is drawn.
inline void SparkPool::PutAwayDue() {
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
