// Hook order within a frame and across an object's life.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {

using duv::Engine;
using duv::GameObject;

struct Journal {
  std::vector<std::string> lines;
};

class Recorder : public duv::Cloneable<Recorder> {
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
  Journal* journal = nullptr;
  std::string tag;
  int updates = 0;
  void Note(const char* what) { journal->lines.push_back(tag + "." + what); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    ++updates;
    Note("update");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

// Runs `action` from its OnDestroy, as game code that takes others down with it does.
class OnDestroyDo : public duv::Cloneable<OnDestroyDo> {
 public:
  std::function<void()> action;
  void OnDestroy() override { action(); }
};

TEST(HookOrder, SceneCreationHooksAllRunBeforeAnyFirstFrame) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.AddScene({"main", [&](Engine& e) {
                     e.CreateObject("a").AddComponent<Recorder>(&j, "a");
                     e.CreateObject("b").AddComponent<Recorder>(&j, "b");
                   }});
  engine.LoadSceneNow(0);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  j.lines.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST(HookOrder, ComponentMadeDuringUpdateStartsNextFrame) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  struct Spawner : duv::Cloneable<Spawner> {
    Journal* j = nullptr;
    bool done = false;
    void OnUpdate() override {
      if (done) return;
      done = true;
      engine().CreateObject("late").AddComponent<Recorder>(j, "late");
    }
  };
  engine.CreateObject("s").AddComponent<Spawner>().j = &j;
  engine.Step(0.01);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"late.create", "late.enable"}));
  engine.Step(0.01);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.update"}));
}

TEST(HookOrder, DeactivateStopsUpdatesAndReactivateResumes) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c", &parent);
  auto& rec = child.AddComponent<Recorder>(&j, "c");
  engine.Step(0.01);
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.Step(0.01);
  EXPECT_EQ(rec.updates, 1);
  parent.SetActive(true);
  engine.Step(0.01);
  EXPECT_EQ(rec.updates, 2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.create", "c.enable", "c.start", "c.update", "c.disable",
                                               "c.enable", "c.update"}));
}

// Components with nothing to do each frame leave the frame loop after their first frame; the others keep
// their order, through the update list's compaction, and the quiet ones still get their other hooks.
TEST(HookOrder, ComponentsWithoutAFrameHookLeaveTheLoopAndTheRestKeepTheirOrder) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  struct Quiet : duv::Cloneable<Quiet> {
    Journal* j = nullptr;
    void OnDisable() override { j->lines.push_back("quiet.disable"); }
  };
  engine.CreateObject("a").AddComponent<Recorder>(&j, "a");
  std::vector<GameObject*> quiet;
  for (int i = 0; i < 300; ++i) {
    quiet.push_back(&engine.CreateObject("q"));
    quiet.back()->AddComponent<Quiet>().j = &j;
  }
  engine.CreateObject("b").AddComponent<Recorder>(&j, "b");
  for (int f = 0; f < 3; ++f) engine.Step(0.01);
  // Enough of them destroyed that the engine closes up its update list.
  for (int i = 0; i < 299; ++i) engine.Destroy(*quiet[i]);
  j.lines.clear();
  engine.Step(0.01);
  engine.Step(0.01);
  // Destruction waits for the end of the frame.
  std::vector<std::string> want{"a.update", "b.update"};
  want.insert(want.end(), 299, "quiet.disable");
  for (const char* line : {"a.update", "b.update"}) want.push_back(line);
  EXPECT_EQ(j.lines, want);
  j.lines.clear();
  quiet.back()->SetActive(false);
  quiet.back()->SetActive(true);
  engine.Step(0.01);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"quiet.disable", "a.update", "b.update"}));
}

TEST(HookOrder, ComponentOnInactiveObjectIsCreatedWhenActivated) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject& g = engine.CreateObject("g");
  g.SetActive(false);
  g.AddComponent<Recorder>(&j, "g");
  engine.Step(0.01);
  EXPECT_TRUE(j.lines.empty());
  g.SetActive(true);
  engine.Step(0.01);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"g.create", "g.enable", "g.start", "g.update"}));
}

TEST(HookOrder, DestructionIsDeferredToEndOfFrameAndRunsDisableThenDestroy) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject& g = engine.CreateObject("g");
  g.AddComponent<Recorder>(&j, "g");
  engine.Step(0.01);
  duv::Ref<GameObject> ref(g);
  engine.Destroy(g);
  EXPECT_TRUE(ref.IsValid()) << "still there until the frame ends";
  j.lines.clear();
  engine.Step(0.01);
  EXPECT_FALSE(ref.IsValid());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"g.disable", "g.destroy"}));
}

TEST(HookOrder, DestroyHooksThatDestroyOthersAreSeenThroughInTheSameFrame) {
  Journal j;
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  GameObject& c = engine.CreateObject("c", &b);
  GameObject& d = engine.CreateObject("d");
  GameObject& e = engine.CreateObject("e");
  for (GameObject* g : {&a, &b, &c, &e}) g->AddComponent<Recorder>(&j, g->name());
  Recorder& dRecorder = d.AddComponent<Recorder>(&j, "d");
  // a takes d's recorder down with it and asks again for b and for itself; b takes e.
  a.AddComponent<OnDestroyDo>().action = [&] {
    engine.Destroy(dRecorder);
    engine.Destroy(b);
    engine.Destroy(a);
  };
  b.AddComponent<OnDestroyDo>().action = [&] { engine.Destroy(e); };
  engine.Step(0.01);
  duv::Ref<GameObject> refs[] = {a, b, c, e};
  duv::Ref<GameObject> dRef(d);
  j.lines.clear();

  // Marked objects and their children get no more hooks this frame; what the hooks of the pass destroy
  // goes in the same frame, components first.
  engine.Destroy(a);
  engine.Destroy(b);
  engine.Step(0.01);
  for (auto& r : refs) EXPECT_FALSE(r.IsValid());
  ASSERT_TRUE(dRef.IsValid());
  EXPECT_EQ(dRef->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"e.update", "d.update", "a.disable", "a.destroy", "b.disable",
                                               "c.disable", "b.destroy", "c.destroy", "d.disable",
                                               "d.destroy", "e.disable", "e.destroy"}));
}

TEST(HookOrder, DelayedDestructionsDueTogetherGoInTheOrderAskedAndTheRestWait) {
  Journal j;
  Engine engine;
  std::vector<duv::Ref<GameObject>> refs;
  for (const char* name : {"x", "y", "z", "w"}) {
    GameObject& g = engine.CreateObject(name);
    g.AddComponent<Recorder>(&j, name);
    refs.emplace_back(g);
  }
  engine.Step(0.01);
  engine.Destroy(*refs[2], 0.1);
  engine.Destroy(*refs[1], 0.5);
  engine.Destroy(*refs[0], 0.1);
  engine.Destroy(*refs[3], 0.3);
  j.lines.clear();
  engine.Step(0.1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"x.update", "y.update", "z.update", "w.update", "z.disable",
                                               "z.destroy", "x.disable", "x.destroy"}));
  engine.Step(0.25);
  EXPECT_TRUE(refs[1].IsValid());
  EXPECT_FALSE(refs[3].IsValid());
  engine.Step(0.2);
  EXPECT_FALSE(refs[1].IsValid());
}

// Counts the frame hooks of every live ticker together, so a destroyed one still called shows.
class Ticker : public duv::Cloneable<Ticker> {
 public:
  int* updates = nullptr;
  void OnUpdate() override { ++*updates; }
};

std::vector<std::string> RootNames(const Engine& engine) {
  std::vector<std::string> names;
  for (const auto& r : engine.roots()) names.push_back(r->name());
  return names;
}

TEST(HookOrder, ManyDestroyedTogetherLeaveTheRestInOrderAndOutOfTheFrame) {
  Engine engine;
  int updates = 0;
  std::vector<GameObject*> roots;
  for (int i = 0; i < 700; ++i) {
    roots.push_back(&engine.CreateObject("r" + std::to_string(i)));
    roots.back()->AddComponent<Ticker>().updates = &updates;
  }
  GameObject& parent = *roots[1];
  std::vector<GameObject*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(&engine.CreateObject("k" + std::to_string(i), &parent));
  // While the pass runs, a destroy hook finds the others by name, makes a root and moves one under another.
  GameObject* found = nullptr;
  GameObject* gone = roots[0];
  std::size_t foundAt = 0;
  roots[3]->AddComponent<OnDestroyDo>().action = [&] {
    found = engine.FindByName("r7");
    foundAt = found ? found->siblingIndex() : 0;
    gone = engine.FindByName("r0");
    engine.CreateObject("late");
    roots[4]->SetParent(&parent);
  };
  engine.Step(0.01);
  // Two of every three roots go (the update order closes up), and two of the children.
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (i % 3 != 1) engine.Destroy(*roots[i]);
  engine.Destroy(*kids[1]);
  engine.Destroy(*kids[3]);
  updates = 0;
  engine.Step(0.01);
  EXPECT_EQ(updates, 233);  // those marked got no more hooks
  EXPECT_EQ(found, roots[7]);
  EXPECT_EQ(foundAt, 5u);  // after r1, r3 (going now), r4, r5 and r6: r0 and r2 are gone
  EXPECT_EQ(gone, nullptr);

  std::vector<std::string> expected;
  for (std::size_t i = 1; i < roots.size(); i += 3)
    if (i != 4) expected.push_back("r" + std::to_string(i));
  expected.push_back("late");
  ASSERT_EQ(RootNames(engine), expected);
  for (std::size_t i = 0; i < engine.roots().size(); ++i) EXPECT_EQ(engine.roots()[i]->siblingIndex(), i);
  ASSERT_EQ(parent.childCount(), 4u);
  for (std::size_t i = 0; i < parent.childCount(); ++i) EXPECT_EQ(parent.child(i).siblingIndex(), i);
  EXPECT_EQ(parent.child(3).name(), "r4");

  // Those left, destroyed later, leave the frame too: their places in the closed-up lists were kept true.
  engine.Destroy(*roots[7]);
  engine.Destroy(*roots[697]);
  engine.Destroy(*kids[2]);
  engine.Step(0.01);
  updates = 0;
  engine.Step(0.01);
  EXPECT_EQ(updates, 233 - 2);
  EXPECT_EQ(RootNames(engine).size(), 233u - 2);
  EXPECT_EQ(parent.child(2).siblingIndex(), 2u);
}

TEST(HookOrder, EngineTeardownRunsDestroyHooks) {
  Journal j;
  {
    Engine engine;
    engine.CreateObject("g").AddComponent<Recorder>(&j, "g");
    engine.Step(0.01);
    j.lines.clear();
  }
  EXPECT_EQ(j.lines, (std::vector<std::string>{"g.disable", "g.destroy"}));
}

}  // namespace
