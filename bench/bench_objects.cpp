// Making and destroying many objects in one frame: the cost must grow with their number, not its square.
// Root objects each with a component that has a per-frame hook (as bots and effects have), destroyed in
// the order they were made, which is the order that hurts a list that closes up behind each one.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"

namespace {

class Ticker : public duv::Cloneable<Ticker> {
 public:
  int ticks = 0;
  void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_DestroyRoots(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    duv::Engine engine;
    std::vector<duv::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      duv::GameObject& g = engine.CreateObject("object");
      g.AddComponent<Ticker>();
      objects.push_back(&g);
    }
    engine.Step(1.0 / 60);
    state.ResumeTiming();
    for (duv::GameObject* g : objects) engine.Destroy(*g);
    engine.Step(1.0 / 60);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyRoots)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
BENCHMARK_MAIN();
