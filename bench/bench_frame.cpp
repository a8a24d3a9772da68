// The cost of a frame: the engine's own (200 objects, each with a component whose per-frame hook does almost
// nothing), and a headless frame of the game's own 20-bot battle (the whole game as the executable runs it,
// without a window) with its heap allocations and the share of it that its fixed steps take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "app/GameApp.h"
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"
#include "support/CountingAllocator.h"

// Heap allocations are counted so the benchmarks can show what a frame allocates.
using bench::gAllocations;

namespace {

constexpr int kObjects = 200;
constexpr double kFrame = 1.0 / 60;

class Ticker : public duv::Cloneable<Ticker> {
 public:
  std::int64_t ticks = 0;
  void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

void Populate(duv::Engine& engine) {
  engine.log().SetStderr(false);
  for (int i = 0; i < kObjects; ++i) engine.CreateObject("object").AddComponent<Ticker>();
  engine.Step(kFrame);  // first-frame hooks out of the way
}

// The core alone: component hooks and the frame's stages with no services.
void BM_Frame200Hooks(benchmark::State& state) {
  duv::Engine engine;
  Populate(engine);
  for (auto _ : state) engine.Step(kFrame);
  state.counters["per_object"] = benchmark::Counter(
      kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame200Hooks);

// The same with the routine and tween services in the frame, holding what 20 idle bots hold between moves:
// two repeats each (aiming and the watchdog), none of them due.
void BM_Frame200HooksWithServices(benchmark::State& state) {
  duv::Engine engine;
  auto& routines = engine.AddSystem<duv::Routines>(engine);
  engine.AddSystem<duv::Tweens>(engine);
  Populate(engine);
  auto tickers = engine.FindAll<Ticker>();
  for (int b = 0; b < 20; ++b) {
    routines.Repeat(*tickers[static_cast<std::size_t>(b)], "OnAddForce", 1e6, 3, [] {});
    routines.Repeat(*tickers[static_cast<std::size_t>(b)], "OnCheckMove", 1e6, 2, [] {});
  }
  for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_Frame200HooksWithServices);

constexpr int kLevel = 60;  // from level 54 on a battle holds 20 bots

// Times the frame's fixed steps (physics, its contacts and what the game does about them). Added last, it is
// the last system of the input stage, so the clock starts right before the first fixed step, and the last of
// each fixed step, so each lap ends when the step is over.
class FixedStepClock : public duv::System {
 public:
  using Clock = std::chrono::steady_clock;
  void OnStage(duv::FrameStage stage) override {
    if (stage == duv::FrameStage::Input) lap_ = Clock::now();
  }
  void OnFixedStep(double) override {
    Clock::time_point now = Clock::now();
    total += now - lap_;
    lap_ = now;
  }
  Clock::duration total{};

 private:
  Clock::time_point lap_;
};

// Runs frames until `done` or `seconds` of game time have gone; false when it timed out.
template <class Pred>
bool RunUntil(app::GameApp& game, double seconds, Pred done) {
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    if (done()) return true;
    game.Step(kFrame);
  }
  return done();
}

void BM_BattleFrame20Bots(benchmark::State& state) {
  app::GameDef def;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  if (!RunUntil(game, 10, [&] { return game::GameMainUI::GetInstance(game.engine()) != nullptr; })) {
    state.SkipWithError("no main screen");
    return;
  }
  // As a player would: close the ads, take the start screen and turn down offers, then press start.
  auto& ui = game.engine().Get<duv::UiRoot>();
  auto& ads = game.engine().Get<duv::SimulatedAdNetwork>();
  auto inBattle = [&] {
    auto* steering = game::InputManager::GetInstance(game.engine());
    return steering && steering->isBattle;
  };
  bool started = RunUntil(game, 60, [&] {
    if (ads.Screen().shown) ads.CloseShownAd();
    if (auto* hub = game::GameMainUI::GetInstance(game.engine()); hub && !inBattle())
      hub->playerDatas.player_level = kLevel;
    for (const char* path : {"MainUI/Startui/btn_fire", "MainUI/teshu_ui/btn_not", "MainUI/btn_game"})
      if (ui.Click(path).clicked) break;
    return inBattle();
  });
  if (!started) {
    state.SkipWithError("the battle did not start");
    return;
  }
  const std::size_t bots = game::GameMainUI::GetInstance(game.engine())->enemy_list.size();
  auto& fixedSteps = game.engine().AddSystem<FixedStepClock>();
  for (int f = 0; f < 60; ++f) game.Step(kFrame);  // the first second: every bot on its way
  fixedSteps.total = {};
  std::uint64_t allocBefore = gAllocations.load();
  const auto start = FixedStepClock::Clock::now();
  for (auto _ : state) game.Step(kFrame);
  const auto frames = FixedStepClock::Clock::now() - start;
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
  // The whole frame against its fixed steps: 1.0 would be a frame that is all physics.
  using Us = std::chrono::duration<double, std::micro>;
  state.counters["fixed_steps_us"] =
      benchmark::Counter(Us(fixedSteps.total).count(), benchmark::Counter::kAvgIterations);
  state.counters["frame_per_fixed_steps"] = Us(frames).count() / std::max(Us(fixedSteps.total).count(), 1e-9);
  state.counters["bots"] = static_cast<double>(bots);
  state.counters["still_in_battle"] = inBattle() ? 1 : 0;
}
// Ten seconds of battle: long enough to sample, short enough that the bots are still fighting.
BENCHMARK(BM_BattleFrame20Bots)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
