/*
 * Waits out an entry animation, then switches its player off and turns the object by a fixed step
 * each frame. OnStart reads the animation's length, so the animator field has to be set before it
 * runs.
 */
#include "game/arena/RotateVector3.h"

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"

namespace game {

bool RotateVector3::SetField(std::string_view name, std::string_view value) {
  if (name != "animator") return false;
  duv::GameObject* target = value.empty() ? &gameObject() : gameObject().Find(value);
  if (!target) return false;
  animator = target;
  return true;
}

void RotateVector3::OnStart() {
  isratate = false;
  vec = {20, 0, 0};
  duv::GameObject* target = animator.get();
  auto* player = target ? target->GetComponent<duv::Animator>() : nullptr;
  if (player) ani_time = player->currentStateLength();
  // The wait is a tenth longer than the state: one of 2 seconds is stopped after 2.2.
  engine().Get<duv::Routines>().Invoke(*this, "OnStopAnimator", ani_time * 1.1, [this] { OnStopAnimator(); });
}

void RotateVector3::OnStopAnimator() {
  duv::GameObject* target = animator.get();
  auto* player = target ? target->GetComponent<duv::Animator>() : nullptr;
  // Only the line below sets isratate to true, so without a player the spin does not start.
  if (!player) return;
  player->SetEnabled(false);
  isratate = true;
}

void RotateVector3::OnUpdate() {
  // Per rendered frame, not per second: the spin follows the frame rate, as designed.
  if (isratate) transform().Rotate(vec);
}

void SpeedMove::OnUpdate() {
  transform().Translate({0, 0, engine().time().deltaTime()});
}

}  // namespace game
