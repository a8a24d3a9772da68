#include "app/Demo.h"

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"

namespace app {

namespace {

// A top that spins on the spot and reports once a second.
class Spinner : public duv::Cloneable<Spinner> {
 public:
  std::ostream* out = nullptr;
  float degreesPerSecond = 90;
  double nextReport = 1.0;
  void OnStart() override { *out << "  " << gameObject().name() << " starts spinning\n"; }
  void OnUpdate() override {
    transform().Rotate({0, degreesPerSecond * engine().time().deltaTime(), 0});
    if (engine().time().time() + 1e-9 >= nextReport) {
      char line[128];
      std::snprintf(line, sizeof line, "  t=%.2f s  %s faces %.0f degrees\n", engine().time().time(),
                    gameObject().name().c_str(), transform().eulerAngles().y);
      *out << line;
      nextReport += 1.0;
    }
  }
  void OnDestroy() override { *out << "  " << gameObject().name() << " is gone\n"; }
};

}  // namespace

int RunDemo(std::uint64_t seed, std::ostream& out) {
  duv::Engine engine({.seed = seed});
  engine.log().SetQuiet(true);
  out << "DuvUve engine demo: 5 s of game time at 60 frames a second (seed " << seed << ")\n";
  engine.AddScene({"demo", [&](duv::Engine& e) {
                     for (int i = 0; i < 3; ++i) {
                       auto& top = e.CreateObject("top" + std::to_string(i + 1));
                       top.transform().SetPosition({static_cast<float>(i) - 1.0f, 0, 0});
                       auto& s = top.AddComponent<Spinner>();
                       s.out = &out;
                       s.degreesPerSecond = e.random().Range(45.0f, 135.0f);
                     }
                   }});
  engine.LoadSceneNow(0);
  engine.Destroy(*engine.FindByName("top3"), 2.5);
  engine.Run(300);
  out << "done after " << engine.time().frameCount() << " frames, " << engine.time().time() << " s\n";
  return 0;
}

}  // namespace app
