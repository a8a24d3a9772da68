// Scene objects: references, transforms, templates, scenes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

using duv::Engine;
using duv::GameObject;
using duv::Quat;
using duv::Ref;
using duv::Vec3;

// Compares each axis on its own with an absolute tolerance, so large coordinates may need a wider
// eps than the default.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The smallest useful component: one plain value that shows whether a component was found, cloned
// or destroyed with its object.
struct Counter : duv::Cloneable<Counter> {
  int value = 0;
};

TEST(Refs, ReadEmptyOnceTheObjectOrItsParentIsGone) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c", &parent);
  Ref<GameObject> childRef(child);
  Ref<Counter> compRef(child.AddComponent<Counter>());
  Ref<GameObject> empty;
  EXPECT_FALSE(empty.IsValid());
  engine.Destroy(parent);
  // Destroy only marks the parent; the end of this frame removes it together with the child and
  // the child's component, which is when both references turn empty.
  engine.Step(0.01);
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_FALSE(compRef.IsValid());
  EXPECT_EQ(childRef.get(), nullptr);
}

TEST(Refs, DelayedDestructionUsesScaledTime) {
  Engine engine;
  GameObject& g = engine.CreateObject("g");
  Ref<GameObject> ref(g);
  engine.time().SetTimeScale(0.5f);
  engine.Destroy(g, 1.0);
  engine.Run(119, 1.0 / 60);  // 119 real frames = 0.99 s of game time
  EXPECT_TRUE(ref.IsValid());
  // The 120th frame brings game time to 120 / 60 * 0.5 = 1.0 s. That equals the delay, and
  // reaching it is enough.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(ref.IsValid());
}

TEST(Transforms, ReparentingKeepsWorldPlacement) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  a.transform().SetLocalPosition({1, 2, 3});
  a.transform().SetLocalEulerAngles({0, 90, 0});
  a.transform().SetLocalScale({2, 2, 2});
  GameObject& b = engine.CreateObject("b");
  b.transform().SetPosition({5, 0, 0});
  b.transform().SetEulerAngles({0, 45, 0});
  // SetParent keeps the world placement unless told otherwise, so b's local values are recomputed.
  // Under a's scale of 2, b needs a local scale of 0.5 to stay at 1. The parent's scale is the
  // same on all axes; an uneven one combined with the 45° difference in rotation would shear b,
  // which a plain scale cannot undo.
  b.SetParent(&a);
  ExpectNear(b.transform().position(), {5, 0, 0});
  EXPECT_LT(duv::Angle(b.transform().rotation(), Quat::Euler(0, 45, 0)), 0.01f);
  ExpectNear(b.transform().lossyScale(), {1, 1, 1});
  b.SetParent(nullptr);
  ExpectNear(b.transform().position(), {5, 0, 0});
  // Without keeping, local values stay and the world placement follows the new parent.
  GameObject& c = engine.CreateObject("c");
  c.transform().SetLocalPosition({0, 0, 1});
  c.SetParent(&a, false);
  ExpectNear(c.transform().localPosition(), {0, 0, 1});
  ExpectNear(c.transform().position(), {1 + 2, 2, 3}, 1e-3f);  // +z turned 90° about y is +x, scaled by 2
}

TEST(Transforms, ChildFollowsParentMovesAndTranslateUsesOwnAxes) {
  Engine engine;
  GameObject& p = engine.CreateObject("p");
  GameObject& c = engine.CreateObject("c", &p);
  c.transform().SetLocalPosition({0, 1, 0});
  p.transform().SetPosition({3, 0, 0});
  ExpectNear(c.transform().position(), {3, 1, 0});
  // The child sits at (0, 1, 0) from its parent, on the axis of this turn, so the turn alone does
  // not move it. Only the Translate that follows shifts it, from x = 3 to x = 4.
  p.transform().SetLocalEulerAngles({0, 90, 0});
  p.transform().Translate({0, 0, 1});  // forward is +x after the turn
  ExpectNear(p.transform().position(), {4, 0, 0});
  ExpectNear(c.transform().position(), {4, 1, 0});
}

TEST(Transforms, EulerRoundTripAndDownwardPitch) {
  // The pitch stays well away from ±90°, where different angle triples describe the same rotation
  // and the round trip would have no single answer.
  Quat q = Quat::Euler(13.2f, 30, 0);
  Vec3 e = q.EulerAngles();
  EXPECT_NEAR(e.x, 13.2f, 1e-3f);
  EXPECT_NEAR(e.y, 30, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  // A positive pitch about x looks down.
  EXPECT_LT((Quat::Euler(60, 0, 0) * Vec3::Forward()).y, -0.8f);
}

TEST(Templates, InstancesAreDeepCopiesAndPrototypesRunNoHooks) {
  Engine engine;
  int creates = 0;
  struct Probe : duv::Cloneable<Probe> {
    // Cloning copies the pointer, so all instances count into the same integer, while each gets
    // its own copy of value.
    int* creates = nullptr;
    int value = 0;
    void OnCreate() override { ++*creates; }
  };
  engine.assets().RegisterTemplate("Things/box", [&](GameObject& root) {
    root.SetTag("enemy");
    root.transform().SetLocalPosition({1, 0, 0});
    auto& p = root.AddComponent<Probe>();
    p.creates = &creates;
    p.value = 7;
    // An object created under root while the template is being built belongs to the template, so
    // every instance gets its own copy of it.
    engine.CreateObject("HeadBar", &root).AddComponent<Counter>().value = 3;
  });
  GameObject* a = engine.Instantiate("Things/box");
  GameObject* b = engine.Instantiate("Things/box");
  ASSERT_TRUE(a && b);
  // One call for each of the two instances; a third would mean that the prototype's component had
  // run its hook as well.
  EXPECT_EQ(creates, 2);
  // An instance is named after the last part of the template path.
  EXPECT_EQ(a->name(), "box");
  EXPECT_EQ(a->tag(), "enemy");
  ExpectNear(a->transform().position(), {1, 0, 0});
  a->GetComponent<Probe>()->value = 9;
  EXPECT_EQ(b->GetComponent<Probe>()->value, 7);
  ASSERT_NE(a->Find("HeadBar"), nullptr);
  EXPECT_EQ(a->Find("HeadBar")->GetComponent<Counter>()->value, 3);
  EXPECT_NE(a->Find("HeadBar"), b->Find("HeadBar"));
  EXPECT_EQ(engine.Instantiate("Things/none"), nullptr);
}

TEST(Scenes, LoadReplacesObjectsButKeepsSurvivors) {
  Engine engine;
  engine.AddScene({"launch", [](Engine& e) { e.CreateObject("ads"); }});
  engine.AddScene({"main", [](Engine& e) { e.CreateObject("hub"); }});
  engine.LoadSceneNow(0);
  GameObject* ads = engine.FindByName("ads");
  ASSERT_NE(ads, nullptr);
  engine.DontDestroyOnLoad(*ads);
  // Made outside any scene's function, yet the load still removes it: only objects passed to
  // DontDestroyOnLoad stay.
  GameObject& stray = engine.CreateObject("stray");
  Ref<GameObject> strayRef(stray);
  EXPECT_TRUE(engine.LoadScene("main"));
  EXPECT_EQ(engine.activeSceneIndex(), 0) << "the load happens at the end of the frame";
  engine.Step(0.01);
  EXPECT_EQ(engine.activeSceneName(), "main");
  EXPECT_NE(engine.FindByName("ads"), nullptr);
  EXPECT_NE(engine.FindByName("hub"), nullptr);
  EXPECT_FALSE(strayRef.IsValid());
  // Two scenes were added, so index 5 is out of range and the request is refused.
  EXPECT_FALSE(engine.LoadScene(5));
}

TEST(Scenes, MainCameraIsTheTaggedEnabledCamera) {
  Engine engine;
  EXPECT_EQ(engine.mainCamera(), nullptr);
  GameObject& other = engine.CreateObject("other");
  // An untagged camera, created first, must not be picked merely because it exists.
  other.AddComponent<duv::Camera>();
  GameObject& main = engine.CreateObject("Main Camera");
  main.SetTag("MainCamera");
  auto& cam = main.AddComponent<duv::Camera>();
  cam.fieldOfView = 34;
  EXPECT_EQ(engine.mainCamera(), &cam);
  main.SetActive(false);
  // With the tagged camera's object inactive the result is null; there is no fallback to the
  // untagged camera, which is still active.
  EXPECT_EQ(engine.mainCamera(), nullptr);
}

TEST(Registry, ContentAddsBehavioursByTypeName) {
  Engine engine;
  // The string given here is the key for later lookups, and an unregistered one makes AddComponent
  // return null.
  engine.components().Register<Counter>("Counter");
  GameObject& g = engine.CreateObject("g");
  EXPECT_NE(g.AddComponent("Counter"), nullptr);
  EXPECT_NE(g.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(g.AddComponent("Missing"), nullptr);
}

TEST(Assets, TextPathsStayInsideTheAssetFolder) {
  Engine engine;
  engine.assets().RegisterText("DataConfigs/X", "{}");
  EXPECT_EQ(engine.assets().LoadText("DataConfigs/X").value_or(""), "{}");
  // A path that climbs out with "..", an absolute path and an unknown name all give an empty
  // optional, so callers handle them alike.
  EXPECT_FALSE(engine.assets().LoadText("../CMakeLists.txt").has_value());
  EXPECT_FALSE(engine.assets().LoadText("/etc/passwd").has_value());
  EXPECT_FALSE(engine.assets().LoadText("nothing/here").has_value());
}

}  // namespace
