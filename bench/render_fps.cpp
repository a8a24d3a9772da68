// Whole frames of a 20-top battle drawn offscreen: lit lathed tops with trails, ground shadows and head
// bars over an arena, a looping effect and a HUD line. With --frames it times that many frames and prints
// fps, median and p99 frame times (bench/render_fps.sh runs it at two sizes); without, it is a Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Ui.h"

namespace {

using duv::Vec3;
using duv::Vec4;

constexpr const char* kPackage = R"({
  "package": "Bench",
  "items": [
    {"name": "Font", "kind": "font", "size": 30, "color": "#FFFFFF"},
    {"name": "HeadBar", "kind": "component", "width": 300, "height": 60, "opaque": false,
     "children": [{"kind": "text", "name": "title", "x": 0, "y": 0, "width": 300, "height": 60,
                   "autoSize": "none", "align": "center", "valign": "middle", "fontSize": 40, "text": "玩家"}]},
    {"name": "Hud", "kind": "component", "width": 1080, "height": 1920, "opaque": false,
     "children": [
       {"kind": "image", "name": "bar", "x": 40, "y": 60, "width": 1000, "height": 120, "url": "ui://Bench/round",
        "tint": "#202840"},
       {"kind": "text", "name": "count", "x": 80, "y": 90, "fontSize": 56, "color": "#FFFFFF",
        "text": "剩余 [color=#FFCC00]20[/color] 人"}
     ]},
    {"name": "round", "kind": "image", "picture": "rounded/40"}
  ]})";

// A top running laps of its own circle; its model (the first child) spins, as a top's model does while
// its body keeps its rotation frozen.
class Lap : public duv::Cloneable<Lap> {
 public:
  float radius = 1, speed = 1, phase = 0;
  void OnUpdate() override {
    float t = static_cast<float>(engine().time().time()) * speed + phase;
    transform().SetLocalPosition({radius * std::cos(t), 0.0f, radius * std::sin(t)});
    gameObject().child(0).transform().SetLocalEulerAngles({0, t * 900.0f, 0});
  }
};

duv::Mesh TopMesh(Vec4 body) {
  Vec4 dark{body.x * 0.4f, body.y * 0.4f, body.z * 0.4f, 1}, metal{0.82f, 0.84f, 0.88f, 1};
  return duv::MakeLathe({{0.0f, 0.0f, metal},
                         {0.012f, 0.012f, metal},
                         {0.018f, 0.024f, body, true},
                         {0.1f, 0.064f, body},
                         {0.104f, 0.08f, body, true},
                         {0.104f, 0.08f, dark},
                         {0.08f, 0.092f, dark, true},
                         {0.028f, 0.1f, body, true},
                         {0.024f, 0.144f, metal, true},
                         {0.0f, 0.148f, metal}},
                        96);
}

// `menuView`: the main screen's camera on the player's top, else the battle view over the arena.
void BuildScene(duv::Engine& engine, duv::UiRoot& ui, bool menuView) {
  auto& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<duv::Camera>();
  camera.fieldOfView = 34;
  camera.clearColor = {0.52f, 0.68f, 0.86f, 1};
  cam.transform().SetLocalPosition(menuView ? Vec3{0, 1.73f, -5.09f} : Vec3{0.07f, 10, -5.6f});
  cam.transform().SetLocalEulerAngles({menuView ? 13.2f : 60.808f, 0, 0});

  auto& outside = engine.CreateObject("plane");
  outside.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakePlane(60, 60, {0.36f, 0.62f, 0.42f, 1})));
  outside.transform().SetLocalPosition({0, -0.3f, 0});
  auto& arena = engine.CreateObject("arena");
  arena.transform().SetLocalScale({2.5f, 2.5f, 2.5f});
  auto floor = duv::MakeDisc(1.6f, 96, {0.9f, 0.86f, 0.78f, 1});
  floor.Append(duv::MakeRing(1.0f, 1.08f, 96, {0.85f, 0.45f, 0.3f, 1}), duv::Mat4::Translate({0, 0.002f, 0}));
  floor.Append(duv::MakeRing(0.3f, 0.36f, 96, {0.85f, 0.45f, 0.3f, 1}), duv::Mat4::Translate({0, 0.002f, 0}));
  auto& floorObj = engine.CreateObject("floor", &arena);
  floorObj.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(floor)));
  auto& wall = engine.CreateObject("weiqiang", &arena);
  wall.AddComponent<duv::MeshRenderer>(
      duv::ShareMesh(duv::MakeTorus(1.66f, 0.07f, 96, 16, {0.3f, 0.35f, 0.5f, 1})));
  wall.transform().SetLocalPosition({0, 0.04f, 0});

  const Vec4 colors[5] = {{0.92f, 0.26f, 0.2f, 1},
                          {0.2f, 0.55f, 0.95f, 1},
                          {0.98f, 0.78f, 0.2f, 1},
                          {0.45f, 0.85f, 0.35f, 1},
                          {0.7f, 0.4f, 0.9f, 1}};
  std::shared_ptr<const duv::Mesh> meshes[5];
  for (int i = 0; i < 5; ++i) meshes[i] = duv::ShareMesh(TopMesh(colors[i]));
  for (int i = 0; i < 20; ++i) {
    auto& top = engine.CreateObject(i == 0 ? "player" : "bot");
    top.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    auto& model = engine.CreateObject("model", &top);
    model.AddComponent<duv::MeshRenderer>(meshes[i % 5]);
    if (menuView && i == 0) {
      top.transform().SetLocalPosition({0, 1, -1.4f});
      top.transform().SetLocalScale({3, 3, 3});
    } else {
      auto& lap = top.AddComponent<Lap>();
      lap.radius = 0.6f + 0.17f * static_cast<float>(i % 17);
      lap.speed = 0.6f + 0.05f * static_cast<float>(i % 7);
      lap.phase = static_cast<float>(i) * 1.7f;
    }
    auto& shadow = top.AddComponent<duv::BlobShadow>();
    shadow.radius = 0.13f;
    auto& trailObj = engine.CreateObject("tuowei", &top);
    trailObj.transform().SetLocalPosition({0, 0.047f, 0});
    auto& trail = trailObj.AddComponent<duv::TrailRenderer>();
    trail.time = 0.4f;
    trail.startWidth = 0.12f;
    trail.startColor = {colors[i % 5].x, colors[i % 5].y, colors[i % 5].z, 0.7f};
    trail.endColor = {colors[i % 5].x, colors[i % 5].y, colors[i % 5].z, 0};
    auto& head = engine.CreateObject("HeadBar", &top);
    head.transform().SetLocalPosition({0, 0.15f, 0});
    head.transform().SetLocalEulerAngles({menuView && i == 0 ? 0.0f : 90.0f, 0, 0});
    duv::UiPanel3DDef def;
    def.packageName = "Bench";
    def.componentName = "HeadBar";
    head.AddComponent<duv::UiPanel3D>(def);
  }
  auto& fx = engine.CreateObject("shengli");
  fx.transform().SetLocalPosition({0, 0.2f, 0});
  auto& ps = fx.AddComponent<duv::ParticleSystem>();
  ps.loop = true;
  ps.ratePerSecond = 60;
  ps.lifetime = 1.2f;
  ps.startSpeed = 2.5f;
  ps.gravity = 0.5f;
  ps.startColor = {1, 0.85f, 0.3f, 1};
  ps.endColor = {1, 0.3f, 0.1f, 0};

  auto& hud = ui.CreateComponent("Bench", "Hud");
  ui.AddChild(hud);
  hud.MakeFullScreen();
}

// The window, the engine with a UI root and the renderer, and the scene.
struct World {
  std::unique_ptr<duv::Window> window;
  std::unique_ptr<duv::Engine> engine;
  duv::Renderer* renderer = nullptr;

  bool Open(int width, int height, int msaa, bool menuView, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    duv::WindowDef wd;
    wd.width = width;
    wd.height = height;
    wd.hidden = true;
    wd.vsync = false;
    window = duv::Window::Create(wd, error);
    if (!window) return false;
    duv::RenderDef rd;
    rd.msaaSamples = msaa;
    rd.waitForGpu = true;
    auto backend = duv::MakeGlRenderBackend(*window, rd, error);
    if (!backend) return false;
    engine = std::make_unique<duv::Engine>();
    engine->log().SetStderr(false);
    auto& ui = engine->AddSystem<duv::UiRoot>(*engine);
    ui.AddPackageFromText(kPackage, "render_fps package");
    ui.SetContentScaleFactor(1080, 1920);
    renderer = &engine->AddSystem<duv::Renderer>(*engine, std::move(backend));
    BuildScene(*engine, ui, menuView);
    engine->Run(30, 1.0 / 60);  // trails grown, glyphs in the atlas
    return true;
  }
  ~World() {
    engine.reset();
    window.reset();
  }
};

int TimeFrames(int width, int height, int frames, int msaa, bool menuView, const char* screenshot) {
  World world;
  std::string error;
  if (!world.Open(width, height, msaa, menuView, &error)) {
    std::fprintf(stderr, "render_fps: no offscreen GL: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    world.engine->Step(1.0 / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (screenshot && !world.renderer->SaveScreenshot(screenshot)) return 1;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
  };
  duv::RenderStats st = world.renderer->stats();
  std::printf(
      "%dx%d msaa %d: %d frames, %.1f fps, median %.2f ms, p99 %.2f ms (%zu triangles, %d draw calls)\n",
      st.targetWidth, st.targetHeight, st.msaaSamples, frames, frames / total, pct(0.5), pct(0.99),
      st.triangles, st.drawCalls);
  return 0;
}

void BM_RenderFrame(benchmark::State& state) {
  World world;
  std::string error;
  if (!world.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), -1, false, &error)) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  for (auto _ : state) world.engine->Step(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  int frames = 0, width = 540, height = 960, msaa = -1;
  const char* screenshot = nullptr;
  bool menuView = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--menu-view")) menuView = true;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames"))
      frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--width"))
      width = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--height"))
      height = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--msaa"))
      msaa = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--screenshot"))
      screenshot = argv[++i];
  }
  if (frames > 0) return TimeFrames(width, height, frames, msaa, menuView, screenshot);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
