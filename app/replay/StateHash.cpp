#include "app/replay/StateHash.h"

#include <cstring>
#include <string_view>

#include "game/data/DataInfos.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Preferences.h"

namespace app::replay {

namespace {

// FNV-1a over the exact bytes: the smallest change of a float changes the hash.
class Fnv {
 public:
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  // Bits, not value: 0.0 and -0.0 compare equal but hash differently.
  void Float(float f) { Bytes(&f, sizeof f); }
  void Vec(duv::Vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Text(std::string_view s) {
    // The length goes first, or "ab" then "c" would feed the same bytes as "a" then "bc".
    Int(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t HashSimulation(duv::Engine& engine) {
  Fnv h;
  h.Int(engine.time().frameCount());
  h.Int(engine.time().scaledNanoseconds());
  h.Float(engine.time().timeScale());
  // A copy draws without disturbing the game's own sequence.
  duv::Random random = engine.random();
  h.Int(random.Range(0, 1 << 30));
  for (duv::RigidBody* body : engine.FindAll<duv::RigidBody>()) {
    duv::GameObject& o = body->gameObject();
    h.Text(o.name());
    h.Vec(o.transform().position());
    h.Vec(body->velocity());
    h.Vec(body->angularVelocity());
  }
  if (duv::Camera* cam = engine.mainCamera()) {
    h.Vec(cam->gameObject().transform().position());
    h.Float(cam->fieldOfView);
  }
  if (game::GameMainUI* hub = game::GameMainUI::GetInstance(engine)) {
    h.Int(hub->enemy_total_number);
    h.Int(hub->fire_enemy_number);
    h.Int(hub->playerDatas.player_level);
    h.Int(static_cast<std::int64_t>(hub->enemy_list.size()));
  }
  if (auto* prefs = engine.Find<duv::Preferences>()) h.Int(prefs->GetInt(game::DataInfos::Player_total_gold));
  return h.value();
}

}  // namespace app::replay
