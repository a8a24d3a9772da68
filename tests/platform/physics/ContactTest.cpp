// Contact starts and trigger entries: once per touch, for both sides, and safe against handlers that change
// the scene while notifications are being sent.
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace duv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST_F(PhysicsTest, RestingContactStartsOnceForBothSidesAndAgainAfterPartingAndTouching) {
  GameObject& floor = Floor();
  GameObject& ball = Ball({0, 1, 0});
  Steps(100);
  ASSERT_THAT(Log(ball).contacts, SizeIs(1));
  ASSERT_THAT(Log(floor).contacts, SizeIs(1));
  const Recorder::Hit& hit = Log(ball).contacts[0];
  EXPECT_EQ(hit.other, "Floor");
  EXPECT_EQ(hit.ownCollider, ball.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.otherCollider, floor.GetComponent<GroundCollider>());
  ASSERT_FALSE(hit.points.empty());
  EXPECT_NEAR(hit.points[0].x, 0, 1e-3f);
  EXPECT_NEAR(hit.points[0].y, 0, 0.02f);
  EXPECT_EQ(Log(floor).contacts[0].other, "Ball");
  EXPECT_EQ(Log(floor).contacts[0].points, hit.points);  // both sides get the same points

  ball.transform().SetPosition({0, 2, 0});
  Steps(100);
  EXPECT_THAT(Log(ball).contacts, SizeIs(2));
  EXPECT_THAT(Log(floor).contacts, SizeIs(2));
}

TEST_F(PhysicsTest, AContactStartsAgainOnlyAfterThePairWasReallyApart) {
  struct Case {
    const char* name;
    bool sphere;  // the thing touched: a sphere (Bullet empties sphere pairs every step) or a box
  };
  for (const Case& c : {Case{"sphere", true}, Case{"box", false}}) {
    SCOPED_TRACE(c.name);
    GameObject& post = engine.CreateObject("Post");
    if (c.sphere)
      post.AddComponent<SphereCollider>();
    else
      post.AddComponent<BoxCollider>();
    GameObject& ball = Ball({0, 5, 0}, 0.5f, {.useGravity = false});
    auto touchAt = [&](float gap) {
      ball.transform().SetPosition({1 + gap, 0, 0});
      Body(ball).SetVelocity({});
      Steps(1);
    };
    for (int i = 0; i < 50; ++i) touchAt(i % 2 ? -3e-4f : 3e-4f);  // a resting top's jitter
    EXPECT_THAT(Log(ball).contacts, SizeIs(1));
    for (int i = 0; i < 5; ++i) touchAt(0.1f);
    touchAt(-3e-4f);
    EXPECT_THAT(Log(ball).contacts, SizeIs(2));
    engine.Destroy(post);
    engine.Destroy(ball);
    Steps(1);
  }
}

TEST_F(PhysicsTest, TwoTopsMeetingReportOneContactToEachWithTheOtherNamed) {
  Floor();
  GameObject& a = Ball({-1, 0.5f, 0}, 0.5f, {}, "A");
  GameObject& b = Ball({1, 0.5f, 0}, 0.5f, {}, "B");
  Steps(5);
  Body(a).AddForce({2, 0, 0}, ForceMode::Impulse);
  Body(b).AddForce({-2, 0, 0}, ForceMode::Impulse);
  Steps(60);
  auto others = [](Recorder& r) {
    std::vector<std::string> names;
    for (auto& h : r.contacts) names.push_back(h.other);
    return names;
  };
  EXPECT_THAT(others(Log(a)), ElementsAre("Floor", "B"));
  EXPECT_THAT(others(Log(b)), ElementsAre("Floor", "A"));
  // A head-on meeting of equal tops: the point is midway, at centre height, so "own position − point" pushes
  // each away from the other.
  Vec3 p = Log(a).contacts[1].points[0];
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.y, 0.5f, 0.01f);
  EXPECT_EQ(Log(b).contacts[1].points[0], p);
}

// The segment of an 8-sided ring wall at `index`, built as a separate box collider.
GameObject& WallPiece(Engine& engine, const RingWallColliderDef& def, int index) {
  float a = 2 * kPi * static_cast<float>(index) / static_cast<float>(def.segments);
  float halfLength = (def.innerRadius + def.thickness) * std::tan(kPi / static_cast<float>(def.segments));
  float mid = def.innerRadius + def.thickness / 2;
  GameObject& g = engine.CreateObject("Piece");
  g.transform().SetPosition({mid * std::cos(a), def.height / 2, mid * std::sin(a)});
  g.transform().SetRotation(Quat::AngleAxis(-a * kRad2Deg, Vec3::Up()));
  g.AddComponent<BoxCollider>(BoxColliderDef{.size = {def.thickness, def.height, 2 * halfLength}});
  g.AddComponent<Recorder>();
  return g;
}

TEST_F(PhysicsTest, ATopPushedAlongAgainstAnotherStartsOneContact) {
  Floor();
  GameObject& pushed = Ball({0, 0.5f, 0}, 0.5f, {}, "Pushed");
  GameObject& pusher = Ball({-1.2f, 0.5f, 0}, 0.5f, {}, "Pusher");
  Steps(5);
  // A move tween sets the pusher's position each frame; the pushed top slides ahead of it on the floor.
  for (int i = 0; i < 200; ++i) {
    pusher.transform().Translate({0.004f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_GT(Pos(pushed).x, 0.2f);
  ASSERT_THAT(Log(pusher).contacts, SizeIs(2));
  EXPECT_EQ(Log(pusher).contacts[1].other, "Pushed");
  EXPECT_THAT(Log(pushed).contacts, SizeIs(2));
}

TEST_F(PhysicsTest, ATopPressingIntoTheJointOfTwoWallSegmentsStartsOneContact) {
  RingWallColliderDef def{.innerRadius = 2, .thickness = 0.2f, .height = 0.5f, .segments = 8};
  struct Case {
    const char* name;
    bool asOneRing;
    std::size_t wallContacts;
  };
  for (const Case& c : {Case{"ring wall", true, 1}, Case{"two separate boxes", false, 2}}) {
    SCOPED_TRACE(c.name);
    std::vector<GameObject*> wall;
    if (c.asOneRing) {
      wall.push_back(&engine.CreateObject("Wall"));
      wall[0]->AddComponent<RingWallCollider>(def);
      wall[0]->AddComponent<Recorder>();
    } else {
      wall.push_back(&WallPiece(engine, def, 0));
      wall.push_back(&WallPiece(engine, def, 1));
    }
    // Straight at the corner between segments 0 and 1, so both faces are reached in the same step.
    Vec3 dir = {std::cos(kPi / 8), 0, std::sin(kPi / 8)};
    GameObject& top = Ball(dir * 1.5f + Vec3{0, 0.25f, 0}, 0.3f, {.useGravity = false});
    Body(top).SetVelocity(dir * 2);
    Steps(40);
    std::size_t total = 0;
    for (GameObject* w : wall) total += Log(*w).contacts.size();
    EXPECT_EQ(Log(top).contacts.size(), c.wallContacts);
    EXPECT_EQ(total, c.wallContacts);
    EXPECT_LT(Pos(top).Length(), 2.0f);  // held by the wall
    engine.Destroy(top);
    for (GameObject* w : wall) engine.Destroy(*w);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ATriggerVolumeReportsEntryOnceToBothAndStopsNothing) {
  GameObject& volume = engine.CreateObject("Volume");
  volume.transform().SetPosition({0, -2, 0});
  volume.AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 1, 4}, .isTrigger = true});
  volume.AddComponent<Recorder>();
  GameObject& ball = Ball({0, 0, 0});
  Steps(80);
  EXPECT_THAT(Log(ball).triggers, ElementsAre("Volume"));
  EXPECT_THAT(Log(volume).triggers, ElementsAre("Ball"));
  EXPECT_THAT(Log(ball).contacts, IsEmpty());
  EXPECT_LT(Pos(ball).y, -10);  // fell straight through
}

TEST_F(PhysicsTest, ADisabledColliderFallsThroughTheFloorAndTouchesNothing) {
  GameObject& floor = Floor();
  GameObject& ball = Ball({0, 1, 0});
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(100);
  EXPECT_LT(Pos(ball).y, -10);
  EXPECT_THAT(Log(ball).contacts, IsEmpty());
  EXPECT_THAT(Log(floor).contacts, IsEmpty());
  EXPECT_TRUE(Body(ball).isInWorld());
  EXPECT_FALSE(ball.GetComponent<SphereCollider>()->isInWorld());
}

TEST_F(PhysicsTest, ADeactivatedObjectLeavesTheWorldUntilItIsActivatedAgain) {
  GameObject& floor = Floor();
  GameObject& resting = Ball({0, 0.5f, 0}, 0.5f, {}, "Resting");
  Steps(5);
  ASSERT_EQ(world->objectCount(), 2u);
  Body(resting).SetVelocity({1, 0, 0});
  resting.SetActive(false);
  EXPECT_EQ(world->objectCount(), 1u);
  EXPECT_FALSE(Body(resting).isInWorld());

  // Something dropped onto where it was passes through to the floor and hears nothing of it.
  GameObject& dropped = Ball({0, 3, 0}, 0.5f, {}, "Dropped");
  Steps(100);
  EXPECT_THAT(Log(dropped).contacts, SizeIs(1));
  EXPECT_EQ(Log(dropped).contacts[0].other, "Floor");
  EXPECT_NEAR(Pos(dropped).y, 0.5f, 0.01f);
  EXPECT_THAT(Log(resting).contacts, SizeIs(1));  // only its first landing

  engine.Destroy(dropped);
  Steps(1);
  resting.SetActive(true);
  EXPECT_TRUE(Body(resting).isInWorld());
  Steps(5);
  EXPECT_THAT(Log(resting).contacts, SizeIs(2));        // it is back, and touching the floor anew
  EXPECT_LT(Body(resting).velocity().Length(), 0.05f);  // its old motion did not come back with it
  EXPECT_THAT(Log(floor).contacts, SizeIs(3));
}

TEST_F(PhysicsTest, AGrowingOrShrinkingTopKeepsRestingOnTheFloorWithoutNewContacts) {
  Floor();
  // Shaped as the game's tops: collider centre (0, 0.1, 0), radius 0.1, so the bottom is the object's origin.
  GameObject& top = engine.CreateObject("Top");
  top.AddComponent<RigidBody>().FreezeAllRotation();
  top.AddComponent<SphereCollider>(SphereColliderDef{.center = {0, 0.1f, 0}, .radius = 0.1f});
  top.AddComponent<Recorder>();
  top.transform().SetLocalScale(Vec3::One() * 1.5f);
  // A small ball balanced on the top shows the size the top really has in the world.
  GameObject& probe = Ball({0, 5, 0}, 0.1f, {}, "Probe");
  for (float scale : {1.5f, 1.85f, 2.2f, 2.55f, 4.3f, 1.0f}) {
    SCOPED_TRACE(scale);
    top.transform().SetLocalScale(Vec3::One() * scale);
    probe.transform().SetPosition({0, 0.2f * scale + 0.1f + 0.02f, 0});
    Body(probe).SetVelocity({});
    Steps(30);
    auto* sphere = top.GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->worldRadius(), 0.1f * scale);
    EXPECT_NEAR(Pos(top).y, 0, 0.01f);
    EXPECT_NEAR(Pos(probe).y, 0.2f * scale + 0.1f, 0.01f);
    EXPECT_LT(Body(top).velocity().Length(), 0.05f);
  }
  int floorContacts = 0;
  for (auto& h : Log(top).contacts) floorContacts += h.other == "Floor";
  EXPECT_EQ(floorContacts, 1);
}

// ---- handlers that change the scene while contacts are being sent ----

// A ball dropped on the seam of two boxes lands on both in the same step: two contact starts in one dispatch.
class ContactHandlerTest : public PhysicsTest {
 protected:
  ContactHandlerTest() : left(Box("Left", -1)), right(Box("Right", 1)), ball(Ball({0, 1, 0})) {}

  GameObject& Box(const char* name, float x) {
    GameObject& g = engine.CreateObject(name);
    g.transform().SetPosition({x, -0.5f, 0});
    g.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 2}});
    g.AddComponent<Recorder>();
    return g;
  }

  GameObject& left;
  GameObject& right;
  GameObject& ball;
};

TEST_F(ContactHandlerTest, WithoutInterferenceBothLandingsAreReported) {
  Steps(60);
  EXPECT_THAT(Log(ball).contacts, SizeIs(2));
  EXPECT_THAT(Log(left).contacts, SizeIs(1));
  EXPECT_THAT(Log(right).contacts, SizeIs(1));
}

TEST_F(ContactHandlerTest, AHandlerThatDeactivatesItsObjectStopsEveryLaterNotificationForIt) {
  Log(ball).onContact = [](Recorder& self, const Contact&) { self.gameObject().SetActive(false); };
  auto& second = ball.AddComponent<Recorder>();  // after the deactivating one on the same object
  Steps(60);
  EXPECT_THAT(Log(ball).contacts, SizeIs(1));
  EXPECT_THAT(second.contacts, IsEmpty());
  EXPECT_THAT(Log(left).contacts, SizeIs(1));  // told before the ball's own handler ran
  EXPECT_THAT(Log(right).contacts, IsEmpty());
  EXPECT_FALSE(Body(ball).isInWorld());
}

TEST_F(ContactHandlerTest, AHandlerThatDisablesItsColliderAndFlingsItselfPassesThroughEverything) {
  Log(ball).onContact = [](Recorder& self, const Contact&) {
    self.gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    self.gameObject().GetComponent<RigidBody>()->AddForce({3, 1, 0}, ForceMode::Impulse);
  };
  Steps(100);
  EXPECT_THAT(Log(ball).contacts, SizeIs(1));
  EXPECT_THAT(Log(right).contacts, IsEmpty());
  EXPECT_LT(Pos(ball).y, -5);  // flung, then down through the boxes
  EXPECT_GT(Pos(ball).x, 2);
}

TEST_F(ContactHandlerTest, AHandlerMayDestroyObjectsAndCreateNewBodies) {
  GameObject* spawned = nullptr;
  bool rightTold = false;
  Log(right).onContact = [&](Recorder&, const Contact&) { rightTold = true; };
  Log(ball).onContact = [&](Recorder& self, const Contact&) {
    if (spawned) return;
    self.engine().Destroy(right);                         // its own landing is next in this dispatch
    spawned = &Ball({-1.5f, 2, 0}, 0.2f, {}, "Spawned");  // a body made inside a handler
  };
  Steps(100);
  ASSERT_NE(spawned, nullptr);
  EXPECT_THAT(Log(ball).contacts, SizeIs(1));
  EXPECT_FALSE(rightTold);
  EXPECT_EQ(engine.FindByName("Right"), nullptr);
  ASSERT_THAT(Log(*spawned).contacts, SizeIs(1));
  EXPECT_EQ(Log(*spawned).contacts[0].other, "Left");
  EXPECT_NEAR(Pos(*spawned).y, 0.2f, 0.01f);
}

TEST_F(PhysicsTest, ARigidBodyAndItsColliderMakeOneBodyInEitherOrder) {
  Floor();
  GameObject& bodyFirst = engine.CreateObject("BodyFirst");
  bodyFirst.transform().SetPosition({-2, 1, 0});
  bodyFirst.AddComponent<RigidBody>();
  bodyFirst.AddComponent<SphereCollider>();
  GameObject& colliderFirst = engine.CreateObject("ColliderFirst");
  colliderFirst.transform().SetPosition({2, 1, 0});
  colliderFirst.AddComponent<SphereCollider>();
  Steps(30);
  EXPECT_EQ(Pos(colliderFirst).y, 1);  // a collider alone is static
  colliderFirst.AddComponent<RigidBody>();
  Steps(60);
  EXPECT_EQ(world->objectCount(), 3u);  // the floor and two bodies: the static collider became the body
  EXPECT_NEAR(Pos(bodyFirst).y, 0.5f, 0.01f);
  EXPECT_NEAR(Pos(colliderFirst).y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, ChildCollidersFollowAParentThatIsMovedAndScaledAtRunTime) {
  GameObject& arena = engine.CreateObject("Arena");
  GameObject& floor = engine.CreateObject("Floor", &arena);
  floor.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, -0.1f, 0}, .size = {2, 0.2f, 2}});
  Steps(1);
  arena.transform().SetLocalScale(Vec3::One() * 2.5f);
  arena.transform().SetPosition({0, -1, 0});
  // Outside the floor as built, inside it once scaled: it lands only if the collider followed.
  GameObject& ball = Ball({2, 0, 0});
  Steps(60);
  EXPECT_NEAR(Pos(ball).y, -0.5f, 0.01f);
  EXPECT_NEAR(Pos(ball).x, 2, 1e-3f);
}

}  // namespace
}  // namespace duv::testing
