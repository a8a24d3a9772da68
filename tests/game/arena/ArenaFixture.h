// The whole game at the main screen with the arena rules at hand: bots made the way the matchmaking makes
// them, contacts handed to a behaviour as the physics would, and the pointer fed frame by frame.
#pragma once

#include <string>
#include <vector>

#include "content/arenas/ArenaLayout.h"
#include "game/arena/InputManager.h"
#include "game/arena/MoveEnemy.h"
#include "platform/core/Contact.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tweens.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

// World radius of the arena's floor as the main scene builds it (wall's inner face).
constexpr float kArenaRadius = content::kFloorRadius * content::kArenaTemplateScale;

class ArenaFixture : public GameFixture {
 protected:
  // A returning player at the main screen, no battle running.
  void SetUp() override {
    GameFixture::SetUp();
    prefs().SetInt("OpenStartUI", 1);
    StartMain();
  }

  InputManager& steering() { return *InputManager::GetInstance(*engine); }
  void SetBattle(bool on) { steering().isBattle = on; }
  duv::Tweens& tweens() { return engine->Get<duv::Tweens>(); }
  duv::Input& input() { return engine->Get<duv::Input>(); }
  duv::GameObject& top() { return *hub().player.get(); }
  duv::RigidBody& BodyOf(duv::GameObject& o) { return *o.GetComponent<duv::RigidBody>(); }

  // A bot as the matchmaking builds one: tag, behaviour, upright body, the small sphere, scale 1.5.
  duv::GameObject& MakeBot(duv::Vec3 at) {
    duv::GameObject& bot = engine->CreateObject("bot");
    bot.transform().SetPosition(at);
    bot.SetTag("enemy");
    bot.AddComponent<MoveEnemy>();
    bot.AddComponent<duv::RigidBody>().SetFreezeRotation(true, false, true);
    duv::SphereColliderDef sphere;
    sphere.center = {0, 0.1f, 0};
    sphere.radius = 0.1f;
    bot.AddComponent<duv::SphereCollider>(sphere);
    bot.transform().SetLocalScale(duv::Vec3::One() * 1.5f);
    hub().enemy_list.emplace_back(&bot);
    return bot;
  }
  MoveEnemy& Brain(duv::GameObject& bot) { return *bot.GetComponent<MoveEnemy>(); }
  duv::SphereCollider& Sphere(duv::GameObject& o) { return *o.GetComponent<duv::SphereCollider>(); }

  // An object standing for the outside ground, the wall or anything else, recognised by its tag only.
  duv::GameObject& Tagged(const std::string& tag) {
    duv::GameObject& o = engine->CreateObject("tagged " + tag);
    o.SetTag(tag);
    return o;
  }
  // Tells `who` that it starts touching `other` at `point`, as the physics step does.
  static void Touch(duv::GameObject& who, duv::GameObject& other, duv::Vec3 point) {
    duv::Contact contact;
    contact.other = &other;
    contact.points = {point};
    for (duv::Component* c : who.GetComponents<duv::Component>()) c->OnContactStart(contact);
  }
  static void Touch(duv::GameObject& who, duv::GameObject& other) {
    Touch(who, other, other.transform().position());
  }
  // Tells `who` that it has entered the trigger volume `volume`.
  static void Enter(duv::GameObject& who, duv::GameObject& volume) {
    duv::TriggerContact contact;
    contact.other = &volume;
    for (duv::Component* c : who.GetComponents<duv::Component>()) c->OnTriggerEnter(contact);
  }

  // This frame's pointer, in design pixels (origin top left), then one frame.
  void Press(float x, float y) {
    input().PressPointer({x, y});
    Frames(1);
  }
  void Drag(float x, float y) {
    input().MovePointer({x, y});
    Frames(1);
  }
  void Release() {
    input().ReleasePointer();
    Frames(1);
  }
};

}  // namespace game::testing
