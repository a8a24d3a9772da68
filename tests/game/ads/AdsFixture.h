// The launch scene in a test: the runtime's engine with the game's ad behaviours, the real launch scene at
// build index 0 and a stand-in main scene at 1, ads delivered on the main thread unless a test asks
// otherwise.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/LaunchScene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPangleManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/events/Events.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LoggedErrors.h"

namespace game::testing {

class AdsFixture : public ::testing::Test {
 protected:
  using Overrides = std::vector<std::pair<std::string, std::string>>;

  // Builds the engine, opens the launch scene and runs its first frame. `overrides` are ad network settings.
  // A second Start in one test begins again with a fresh engine.
  void Start(Overrides overrides = {}, bool workerThread = false) {
    if (engine) loggedErrors.Verify(engine->log());
    engine.reset();
    fired.clear();
    mainBuilds = 0;
    duv::RuntimeDef def;
    def.adOverrides = {{"worker_thread", workerThread ? "true" : "false"}};
    def.adOverrides.insert(def.adOverrides.end(), overrides.begin(), overrides.end());
    engine = duv::CreateEngine(def);
    engine->log().SetStderr(false);
    engine->log().SetCapture(true);
    // The two ad behaviours alone, as RegisterBehaviours names them: this program needs no other subsystem.
    engine->components().Register<AdsManager>("AdsManager");
    engine->components().Register<AdsPangleManager>("AdsPangleManager");
    engine->AddScene({"launch", content::BuildLaunchScene});
    engine->AddScene({"main", [this](duv::Engine&) { ++mainBuilds; }});
    if (beforeLaunch) beforeLaunch();
    engine->LoadSceneNow(0);
    Frames(1);
  }
  void TearDown() override {
    if (engine) loggedErrors.Verify(engine->log());
    engine.reset();
  }
  // The test provokes an error containing `text` on purpose: it must be logged, and fails nothing.
  void ExpectLoggedError(std::string text) { loggedErrors.Expect(std::move(text)); }

  void Frames(int n) { engine->Run(n, 1.0 / 60); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  duv::SimulatedAdNetwork& network() { return engine->Get<duv::SimulatedAdNetwork>(); }
  const duv::AdSettings& settings() { return network().settings(); }
  AdsPangleManager& facade() { return *AdsPangleManager::Instance(*engine); }
  AdReadyFlags& adFlags() { return AdsManager::GetInstance(*engine)->flags(); }

  std::vector<duv::AdLoadRecord> Loads(duv::AdKind kind) {
    std::vector<duv::AdLoadRecord> out;
    for (auto& l : network().Loads())
      if (l.kind == kind) out.push_back(l);
    return out;
  }
  std::vector<duv::AdShowRecord> Shows(duv::AdKind kind) {
    std::vector<duv::AdShowRecord> out;
    for (auto& s : network().Shows())
      if (s.kind == kind) out.push_back(s);
    return out;
  }

  // Counts the broadcasts of `name` in fired[name] from now on.
  void Listen(const std::string& name) {
    engine->Get<duv::Events>().AddListener(name, this, "count", [this, name] { ++fired[name]; });
  }

  // Past the first preload (10 s after the first frame) and the load and cache delays of both videos.
  void UntilVideosCached() {
    Seconds(11.5);
    ASSERT_TRUE(adFlags().rewardVideoAdLoadSuccess);
    ASSERT_TRUE(adFlags().fullVideoAdLoadSuccess);
  }

  std::function<void()> beforeLaunch;  // runs once the engine exists, before the launch scene is built
  std::unique_ptr<duv::Engine> engine;
  duv::test::LoggedErrorCheck loggedErrors;
  std::map<std::string, int> fired;
  int mainBuilds = 0;
};

}  // namespace game::testing
