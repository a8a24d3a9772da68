// Whole frames of a 20-top battle drawn offscreen with the game's own arena, tops and effects: lit tops
// with trails, ground shadows and head bars, the player's ring and shield, collision sparks, knock-outs and
// a HUD line. With --frames it times that many frames and prints fps, median and p99 frame times and the
// CPU time a frame (bench/render_fps.sh runs it at two sizes); without, it is a Benchmark.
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

#include <sys/resource.h>

#include "content/Content.h"
#include "content/arenas/ArenaTemplates.h"
#include "content/tops/TopTemplates.h"
#include "game/Registration.h"
#include "platform/core/Engine.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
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

// --scene-rows: the 3D scene's rows at most (0 full size; default the renderer's own choice).
int gSceneRows = -1;

// A top running laps of its own circle, as the battle's tops run round the arena.
class Lap : public duv::Cloneable<Lap> {
 public:
  float radius = 1, speed = 1, phase = 0;
  void OnUpdate() override {
    float t = static_cast<float>(engine().time().time()) * speed + phase;
    transform().SetLocalPosition({radius * std::cos(t), 0.0f, radius * std::sin(t)});
  }
};

// Collision sparks at one top after another, four times a second (a busy battle), each removed after a
// second, as the game does with the sparks of a contact.
class Sparker : public duv::Cloneable<Sparker> {
 public:
  std::vector<duv::GameObject*> tops;
  void OnUpdate() override {
    next_ -= engine().time().deltaTime();
    if (next_ > 0 || tops.empty()) return;
    next_ += 0.25f;
    duv::GameObject* at = tops[count_++ % tops.size()];
    if (duv::GameObject* sparks = engine().Instantiate("Effect/pengzhuang_huohua")) {
      sparks->transform().SetPosition(at->transform().position() + Vec3{0, 0.1f, 0});
      engine().Destroy(*sparks, 1.0);
    }
  }

 private:
  float next_ = 0;
  std::size_t count_ = 0;
};

// A knock-out every second and a half, at one bot after another: the flung copy, the burst, the ring and
// the camera shake the game plays (the bench's bot stays, where the game's is hidden).
class KnockOuts : public duv::Cloneable<KnockOuts> {
 public:
  std::vector<duv::GameObject*> bots;
  void OnUpdate() override {
    next_ -= engine().time().deltaTime();
    if (next_ > 0 || bots.empty()) return;
    next_ += 1.5f;
    engine().Instantiate("Effect/jifei", bots[count_++ % bots.size()]);
  }

 private:
  float next_ = 0.5f;
  std::size_t count_ = 0;
};

// The game's own content: the first arena at its large scale, the thirteen tops in turn at battle scale with
// the bots' trail and a head bar over each, the player's shield, collision sparks, and the battle camera, and
// the knock-outs. `menuView`: the main screen's camera on the player's top, else the battle view over the
// arena.
void BuildScene(duv::Engine& engine, duv::UiRoot& ui, bool menuView) {
  auto& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<duv::Camera>();
  camera.fieldOfView = 34;
  camera.clearColor = {0.09f, 0.11f, 0.18f, 1};
  cam.transform().SetLocalPosition(menuView ? Vec3{0, 1.73f, -5.09f} : Vec3{0.07f, 9, -5});
  cam.transform().SetLocalEulerAngles({menuView ? 13.2f : 60.808f, 0, 0});

  duv::GameObject* arena = engine.Instantiate(content::ArenaTemplatePath(1));
  if (arena) arena->transform().SetLocalScale(Vec3::One() * (menuView ? 2.0f : 2.5f));

  auto& sparker = engine.CreateObject("Sparks").AddComponent<Sparker>();
  auto& knockOuts = engine.CreateObject("KnockOuts").AddComponent<KnockOuts>();
  for (int i = 0; i < 20; ++i) {
    auto& top = engine.CreateObject(i == 0 ? "player" : "bot");
    // Tagged as the game tags them in battle: the player's ring shows while bots are about.
    if (!menuView) top.SetTag(i == 0 ? "Player" : "enemy");
    sparker.tops.push_back(&top);
    if (i > 0 && !menuView) knockOuts.bots.push_back(&top);
    engine.Instantiate(content::TopTemplatePath(1 + i % 13), &top);
    top.transform().SetLocalScale(Vec3::One() * 1.5f);
    if (menuView && i == 0) {
      top.transform().SetLocalPosition({0, 1, -1.4f});
      top.transform().SetLocalScale({3, 3, 3});
    } else {
      auto& lap = top.AddComponent<Lap>();
      lap.radius = 0.5f + 0.19f * static_cast<float>(i % 17);
      lap.speed = 0.6f + 0.05f * static_cast<float>(i % 7);
      lap.phase = static_cast<float>(i) * 1.7f;
    }
    engine.Instantiate(i == 0 ? "Effect/wofang_tuowei" : "Effect/difang_tuowei", &top);
    auto& head = engine.CreateObject("HeadBar", &top);
    head.transform().SetLocalPosition({0, 0.15f, 0});
    head.transform().SetLocalEulerAngles({menuView && i == 0 ? 0.0f : 100.0f, 0, 0});
    duv::UiPanel3DDef def;
    def.packageName = "Bench";
    def.componentName = "HeadBar";
    def.displayScale = {0.0016f, 0.0016f};
    def.worldSpace = true;
    def.faceCamera = true;
    head.AddComponent<duv::UiPanel3D>(def);
  }
  if (duv::GameObject* shield = engine.Instantiate("Effect/hudun", sparker.tops[0]))
    shield->transform().SetLocalScale(Vec3::One() * 0.8f);

  auto& hud = ui.CreateComponent("Bench", "Hud");
  ui.AddChild(hud);
  hud.MakeFullScreen();
}

// Processor time of the whole process, the rasteriser's threads included: the work a frame takes, which
// a busy machine does not inflate the way it does wall-clock time.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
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
    rd.sceneRows = gSceneRows;
    rd.msaaSamples = msaa;
    rd.waitForGpu = true;
    auto backend = duv::MakeGlRenderBackend(*window, rd, error);
    if (!backend) return false;
    engine = duv::CreateEngine({});
    engine->log().SetStderr(false);
    renderer = &engine->AddSystem<duv::Renderer>(*engine, std::move(backend));
    game::RegisterBehaviours(*engine);
    content::RegisterContent(*engine);
    auto& ui = engine->Get<duv::UiRoot>();
    ui.AddPackageFromText(kPackage, "render_fps package");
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
  double cpuStart = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    world.engine->Step(1.0 / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpuMs = (CpuSeconds() - cpuStart) * 1000.0 / frames;
  if (screenshot && !world.renderer->SaveScreenshot(screenshot)) return 1;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
  };
  duv::RenderStats st = world.renderer->stats();
  std::printf(
      "%dx%d msaa %d, scene %dx%d: %d frames, %.1f fps, median %.2f ms, p99 %.2f ms, %.1f CPU ms a frame "
      "over "
      "all threads (%zu triangles, %d draw calls)\n",
      st.targetWidth, st.targetHeight, st.msaaSamples, st.sceneWidth, st.sceneHeight, frames, frames / total,
      pct(0.5), pct(0.99), cpuMs, st.triangles, st.drawCalls);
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
    else if (!std::strcmp(argv[i], "--scene-rows"))
      gSceneRows = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--screenshot"))
      screenshot = argv[++i];
  }
  if (frames > 0) return TimeFrames(width, height, frames, msaa, menuView, screenshot);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
