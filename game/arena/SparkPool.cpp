#include "game/arena/SparkPool.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace game {

SparkPool& SparkPool::For(duv::Engine& engine) {
  SparkPool* pool = engine.instances().Get<SparkPool>();
  if (pool && !pool->gameObject().isDestroying()) return *pool;
  return engine.CreateObject("Spark pool").AddComponent<SparkPool>();
}

duv::GameObject* SparkPool::Play(std::string_view path, duv::Vec3 at, double seconds) {
  duv::Engine& e = engine();
  // The due time a delayed destruction of the same length would get.
  const std::int64_t due = e.time().scaledNanoseconds() + std::llround(seconds * 1e9);
  if (const duv::GameObject* proto = e.assets().Template(path)) {
    if (duv::GameObject* g = effects_.Take(path, due)) {
      // Placed as a new instance would be: the template's own turn and size, at the contact.
      g->transform().SetLocalRotation(proto->transform().localRotation());
      g->transform().SetLocalScale(proto->transform().localScale());
      g->transform().SetPosition(at);
      g->SetActive(true);  // its particles start afresh on their next update, as a new instance's do
      return g;
    }
  }
  duv::GameObject* g = e.Instantiate(path, &gameObject());
  if (!g) return nullptr;
  g->transform().SetPosition(at);
  effects_.Add(*g, path, due);
  return g;
}

// In the hooks of the frame whose time reaches the due time: the frame in which a delayed destruction of
// the effect would have taken it away, before that frame is drawn.
void SparkPool::OnUpdate() {
  effects_.PutAwayDue(engine().time().scaledNanoseconds());
}

}  // namespace game
