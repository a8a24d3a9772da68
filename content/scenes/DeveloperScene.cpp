/*
 * Builds a test scene from a camera and two tops: a target that stays put and a chaser driven by a
 * behaviour attached by name. One helper makes both tops, and the builder then gives each its own
 * rigid body. A missing template, behaviour or field throws and ends the build.
 */
#include "content/scenes/DeveloperScene.h"

#include <stdexcept>
#include <string>

#include "content/scenes/Wiring.h"
#include "content/tops/TopTemplates.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace content {

namespace {
constexpr float kTopScale = 3.0f;

duv::GameObject& Top(duv::Engine& e, int id, duv::Vec3 at) {
  duv::GameObject* top = e.Instantiate(TopTemplatePath(id));
  if (!top) throw std::logic_error("no top template " + TopTemplatePath(id));
  top->transform().SetPosition(at);
  top->transform().SetLocalScale(duv::Vec3::One() * kTopScale);
  duv::SphereColliderDef sphere;
  // With centre height equal to radius, the sphere's lowest point sits at the top's own origin.
  sphere.center = {0, 0.1f, 0};
  sphere.radius = 0.1f;
  top->AddComponent<duv::SphereCollider>(sphere);
  return *top;
}
}  // namespace

void BuildDeveloperScene(duv::Engine& e) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 2, -6});
  cam.transform().SetLocalEulerAngles({15, 0, 0});
  cam.AddComponent<duv::Camera>().fieldOfView = 40;

  // The chaser looks for the player's top on its first frame; this one stands still for it.
  duv::GameObject& target = Top(e, 1, {0.8f, 0, 1.0f});
  target.SetTag("Player");
  duv::RigidBodyDef fixed;
  fixed.isKinematic = true;
  fixed.useGravity = false;
  target.AddComponent<duv::RigidBody>(fixed);

  duv::GameObject& chaser = Top(e, 4, {-1.6f, 0, -1.0f});
  chaser.SetName("Chaser");
  duv::RigidBodyDef floating;
  floating.useGravity = false;
  // The scene builds no floor to hold the chaser up, hence no gravity; frozen rotation lets a hit
  // push it without tipping it.
  chaser.AddComponent<duv::RigidBody>(floating).FreezeAllRotation();
  duv::Component& look = Attach(chaser, "Testlook");
  SetFieldOrThrow(look, "moveSpeed", "1");
  SetFieldOrThrow(look, "rotateSpeed", "2");
}

}  // namespace content
