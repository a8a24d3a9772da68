// A small engine with a physics world, and builders for the floors, walls and balls the physics tests use.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "tests/support/LoggedErrors.h"

namespace duv::testing {

// Notes every contact start and trigger entry its object is told of; `onContact` lets a test act inside one.
class Recorder : public Cloneable<Recorder> {
 public:
  struct Hit {
    std::string other;
    Component* ownCollider = nullptr;
    Component* otherCollider = nullptr;
    std::vector<Vec3> points;
    friend void PrintTo(const Hit& h, std::ostream* os) { *os << "contact with " << h.other; }
  };
  std::vector<Hit> contacts;
  std::vector<std::string> triggers;
  std::function<void(Recorder&, const Contact&)> onContact;

  void OnContactStart(const Contact& c) override {
    contacts.push_back({c.other->name(), c.ownCollider, c.otherCollider, c.points});
    if (onContact) onContact(*this, c);
  }
  void OnTriggerEnter(const TriggerContact& c) override { triggers.push_back(c.other->name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.log().SetStderr(false);
    engine.log().SetCapture(true);
    world = &engine.AddSystem<PhysicsWorld>();
  }
  void TearDown() override { loggedErrors.Verify(engine.log()); }

  // A ground whose top face is at height y.
  GameObject& Floor(float y = 0, std::string name = "Floor") {
    GameObject& g = engine.CreateObject(std::move(name));
    g.transform().SetPosition({0, y, 0});
    g.AddComponent<GroundCollider>();
    g.AddComponent<Recorder>();
    return g;
  }

  // A ball whose collider is centred on its origin.
  GameObject& Ball(Vec3 at, float radius = 0.5f, RigidBodyDef def = {}, std::string name = "Ball") {
    GameObject& g = engine.CreateObject(std::move(name));
    g.transform().SetPosition(at);
    g.AddComponent<RigidBody>(def);
    g.AddComponent<SphereCollider>(SphereColliderDef{.radius = radius});
    g.AddComponent<Recorder>();
    return g;
  }

  static RigidBody& Body(GameObject& g) { return *g.GetComponent<RigidBody>(); }
  static Recorder& Log(GameObject& g) { return *g.GetComponent<Recorder>(); }
  static Vec3 Pos(GameObject& g) { return g.transform().position(); }

  // Whole frames of one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Time::kFixedStep);
  }

  Engine engine;
  test::LoggedErrorCheck loggedErrors;
  PhysicsWorld* world = nullptr;
};

}  // namespace duv::testing
