// What a behaviour is told when its object starts touching another, or enters a trigger volume.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace duv {

class GameObject;
class Component;

struct Contact {
  GameObject* other = nullptr;         // the other object; valid for the call only
  Component* otherCollider = nullptr;  // the other object's collider component
  Component* ownCollider = nullptr;    // this object's collider
  std::vector<Vec3> points;            // world contact points, first point first (at least one)
};

struct TriggerContact {
  GameObject* other = nullptr;  // the other object (for the volume: who entered; for the entrant: the volume)
  Component* otherCollider = nullptr;
  Component* ownCollider = nullptr;
};

}  // namespace duv
