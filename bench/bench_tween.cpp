// The tweening library under the bots' load: every moving bot starts one move tween per frame and they pile
// up until the next contact, so a minute of battle with 20 bots holds 72,000 live move tweens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "support/CountingAllocator.h"

// Heap allocations are counted so the benchmarks can show what a frame allocates.
using bench::gAllocations;

namespace {

constexpr int kBots = 20;
constexpr int kFramesPerBot = 60 * 60;  // one minute at 60 frames a second
constexpr int kLiveTweens = kBots * kFramesPerBot;
constexpr double kFrame = 1.0 / 60;
constexpr double kSpeed = 0.2;  // the bots' speed, world units per second

struct Arena {
  Arena() {
    engine.log().SetStderr(false);
    for (int b = 0; b < kBots; ++b) {
      duv::GameObject& bot = engine.CreateObject("bot");
      bot.transform().SetPosition({static_cast<float>(b % 5), 0.5f, static_cast<float>(b / 5)});
      bots.push_back(&bot);
    }
  }
  // The bots' move: speed-based, default easing, re-aiming on completion, towards one of 16 points on a
  // circle of `radius` around the arena's centre.
  void StartMove(int b, int frame, float radius) {
    float a = static_cast<float>(frame % 16) * 0.3927f;
    duv::Vec3 target{radius * std::cos(a), 0.5f, radius * std::sin(a)};
    int* hits = &reaims;
    tweens.Move(*bots[static_cast<std::size_t>(b)], target, kSpeed,
                {.speedBased = true, .onComplete = [hits] { ++*hits; }});
  }

  duv::Engine engine;
  duv::Tweens& tweens = engine.AddSystem<duv::Tweens>(engine);
  std::vector<duv::GameObject*> bots;
  int reaims = 0;
};

// Targets this far away keep every tween running for days of game time, so the live count stays put.
constexpr float kFar = 1e5f;

// One frame (engine.Step) with 72,000 live move tweens on 20 objects, built up as the bots do: one tween per
// bot per frame for a minute.
void BM_TweenFrame72kMoves(benchmark::State& state) {
  Arena arena;
  for (int f = 0; f < kFramesPerBot; ++f) {
    for (int b = 0; b < kBots; ++b) arena.StartMove(b, f, kFar);
    arena.engine.Step(kFrame);
  }
  if (arena.tweens.activeCount() != static_cast<std::size_t>(kLiveTweens))
    state.SkipWithError("tweens ended");
  std::uint64_t allocBefore = gAllocations.load();
  for (auto _ : state) arena.engine.Step(kFrame);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
  state.counters["per_tween"] = benchmark::Counter(
      kLiveTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["live"] = static_cast<double>(arena.tweens.activeCount());
}
BENCHMARK(BM_TweenFrame72kMoves)->Unit(benchmark::kMicrosecond);

// The worst case for a store that keys its work by target: 72,000 objects, each with one running move tween,
// so every tween writes every frame.
void BM_TweenFrame72kMovesDistinct(benchmark::State& state) {
  duv::Engine engine;
  engine.log().SetStderr(false);
  auto& tweens = engine.AddSystem<duv::Tweens>(engine);
  int reaims = 0;
  int* hits = &reaims;
  std::vector<duv::GameObject*> objects;
  for (int i = 0; i < kLiveTweens; ++i) objects.push_back(&engine.CreateObject("mover"));
  // Started in a shuffled order, so neither the objects nor their life tokens lie in the store's order.
  std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
  for (int i = 0; i < kLiveTweens; ++i) {
    duv::GameObject& object = *objects[static_cast<std::size_t>(i)];
    float a = static_cast<float>(i % 16) * 0.3927f;
    tweens.Move(object, {kFar * std::cos(a), 0.5f, kFar * std::sin(a)}, kSpeed,
                {.speedBased = true, .onComplete = [hits] { ++*hits; }});
  }
  engine.Step(kFrame);  // every tween begins
  if (tweens.activeCount() != static_cast<std::size_t>(kLiveTweens)) state.SkipWithError("tweens ended");
  std::uint64_t allocBefore = gAllocations.load();
  for (auto _ : state) engine.Step(kFrame);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
  state.counters["per_tween"] = benchmark::Counter(
      kLiveTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame72kMovesDistinct)->Unit(benchmark::kMicrosecond);

// 72,000 running value tweens, each calling its own setter every frame (the UI's counters and fades).
void BM_TweenFrame72kValues(benchmark::State& state) {
  duv::Engine engine;
  engine.log().SetStderr(false);
  auto& tweens = engine.AddSystem<duv::Tweens>(engine);
  std::vector<float> values(kLiveTweens);
  for (int i = 0; i < kLiveTweens; ++i) {
    float* out = &values[static_cast<std::size_t>(i)];
    tweens.Value(0.f, 1.f, 1e6, [out](float v) { *out = v; });
  }
  engine.Step(kFrame);
  if (tweens.activeCount() != static_cast<std::size_t>(kLiveTweens)) state.SkipWithError("tweens ended");
  std::uint64_t allocBefore = gAllocations.load();
  for (auto _ : state) engine.Step(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
  state.counters["per_tween"] = benchmark::Counter(
      kLiveTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame72kValues)->Unit(benchmark::kMicrosecond);

// Starting one move tween in the steady state: the store has grown to the battle's size once already.
void BM_TweenStartMove(benchmark::State& state) {
  Arena arena;
  for (int i = 0; i < kLiveTweens; ++i) arena.StartMove(i % kBots, i, kFar);
  arena.tweens.StopAll();
  int started = 0;
  std::uint64_t allocBefore = gAllocations.load();
  for (auto _ : state) {
    arena.StartMove(started % kBots, started, kFar);
    if (++started == kLiveTweens) {
      state.PauseTiming();
      arena.tweens.StopAll();
      started = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_start"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenStartMove);

// A battle frame as the bots make it: each of the 20 bots starts its move tween, then the frame runs. The
// points lie 6 units out, so tweens keep ending (and re-aiming) while new ones start; after a minute of
// battle the live count has settled.
void BM_TweenBotFrame(benchmark::State& state) {
  Arena arena;
  int frame = 0;
  auto battleFrame = [&] {
    for (int b = 0; b < kBots; ++b) arena.StartMove(b, frame, 6);
    arena.engine.Step(kFrame);
    ++frame;
  };
  for (int f = 0; f < kFramesPerBot; ++f) battleFrame();
  int reaimsBefore = arena.reaims;
  std::uint64_t allocBefore = gAllocations.load();
  for (auto _ : state) battleFrame();
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - allocBefore), benchmark::Counter::kAvgIterations);
  state.counters["ends_per_frame"] =
      benchmark::Counter(arena.reaims - reaimsBefore, benchmark::Counter::kAvgIterations);
  state.counters["live"] = static_cast<double>(arena.tweens.activeCount());
}
BENCHMARK(BM_TweenBotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
