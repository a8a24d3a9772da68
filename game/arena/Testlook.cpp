/*
 * Steers towards the object tagged "Player", looked up once at the start. Each update turns part
 * of the way and then steps along its own forward axis, so the path curves. A contact sets
 * isCllision, which halts the stepping but not the turning until the bounce tween completes.
 */
#include "game/arena/Testlook.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"
#include "platform/tween/Tweens.h"

namespace game {

bool Testlook::SetField(std::string_view name, std::string_view value) {
  int* field = name == "moveSpeed" ? &moveSpeed : name == "rotateSpeed" ? &rotateSpeed : nullptr;
  if (!field) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The whole text must be one integer: "12" is taken, while "1.5" stops at the point and leaves
  // the field as it was.
  if (ec != std::errc() || end != value.data() + value.size()) return false;
  *field = v;
  return true;
}

void Testlook::OnCreate() {
  mytransform = &gameObject();
}

void Testlook::OnStart() {
  target = engine().FindWithTag("Player");
}

void Testlook::OnUpdate() {
  duv::GameObject* t = target.get();
  if (!t) return;
  duv::Transform& own = transform();
  // A development-view aid: only developer runs have the service that draws it.
  if (auto* lines = engine().Find<duv::DebugLines>())
    lines->Line(t->transform().position(), own.position(), duv::DebugLines::kYellow);
  duv::Quat look = duv::Quat::LookRotation(t->transform().position() - own.position());
  float dt = engine().time().deltaTime();
  // The turn covers a share of what remains: with rotateSpeed 1 and a frame of 0.02 seconds, 2
  // percent of it.
  own.SetRotation(duv::Slerp(own.rotation(), look, dt * static_cast<float>(rotateSpeed)));
  if (!isCllision) own.SetPosition(own.position() + own.forward() * static_cast<float>(moveSpeed) * dt);
}

void Testlook::OnContactStart(const duv::Contact& contact) {
  if (contact.points.empty()) return;
  isCllision = true;
  duv::Vec3 own = transform().position();
  // Two units straight away from the first contact point: own (0, 0, 0) hit at (1, 0, 0) goes to
  // (-2, 0, 0).
  duv::Vec3 dest = own + duv::Normalize(own - contact.points.front()) * 2.0f;
  engine().log().Info("*******other***************" + duv::ToString(dest));
  duv::TweenDef def;
  def.onComplete = [this] { isCllision = false; };
  engine().Get<duv::Tweens>().Move(gameObject(), dest, 0.3, std::move(def));
}

}  // namespace game
