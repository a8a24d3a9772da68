#include "game/arena/Testlook.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace game {

void Testlook::OnCreate() { mytransform = &gameObject(); }

void Testlook::OnStart() { target = engine().FindWithTag("Player"); }

void Testlook::OnUpdate() {
  duv::GameObject* t = target.get();
  if (!t) return;
  // The yellow line from the target is a development-view aid only; release builds draw nothing.
  duv::Transform& own = transform();
  duv::Quat look = duv::Quat::LookRotation(t->transform().position() - own.position());
  float dt = engine().time().deltaTime();
  own.SetRotation(duv::Slerp(own.rotation(), look, dt * static_cast<float>(rotateSpeed)));
  if (!isCllision) own.SetPosition(own.position() + own.forward() * static_cast<float>(moveSpeed) * dt);
}

void Testlook::OnContactStart(const duv::Contact& contact) {
  if (contact.points.empty()) return;
  isCllision = true;
  duv::Vec3 own = transform().position();
  duv::Vec3 dest = own + duv::Normalize(own - contact.points.front()) * 2.0f;
  engine().log().Info("*******other***************" + duv::ToString(dest));
  duv::TweenDef def;
  def.onComplete = [this] { isCllision = false; };
  engine().Get<duv::Tweens>().Move(gameObject(), dest, 0.3, std::move(def));
}

}  // namespace game
