// Hook order within a frame and across an object's life.
#include <gtest/gtest.h>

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
