// The engine's own cost of a frame: 200 objects, each with a component whose per-frame hook does almost
// nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"
#include "platform/tween/Tweens.h"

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

}  // namespace

BENCHMARK_MAIN();
