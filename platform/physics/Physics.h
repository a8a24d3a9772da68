// Everything game code needs from the physics module: the world service, rigid bodies and the colliders.
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RingWallCollider.h"
#include "platform/physics/SphereCollider.h"
