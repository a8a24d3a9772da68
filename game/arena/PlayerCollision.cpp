/*
 * Pushes its object away from a "Cube" it touches, with one impulse when the contact starts.
 */
#include "game/arena/PlayerCollision.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"

namespace game {

void PlayerCollision::OnContactStart(const duv::Contact& contact) {
  if (contact.other->name() != "Cube" || contact.points.empty()) return;
  duv::Vec3 point = contact.points.front();
  duv::Vec3 own = transform().position();
  engine().log().Info(" collision99 ==" + duv::ToString(point) + "     " + duv::ToString(own));
  duv::Vec3 offset = own - point;
  // Dropping the height keeps the push level: own (3, 1, 0) and point (1, 0, 0) leave (2, 0, 0).
  offset.y = 0;
  if (auto* body = gameObject().GetComponent<duv::RigidBody>())
    body->AddForce(duv::Normalize(offset) * 20.0f, duv::ForceMode::Impulse);
}

}  // namespace game
