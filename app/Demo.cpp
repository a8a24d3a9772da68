/*
 * Runs a small scene without a window until the game clock reaches 5 s, printing events with their
 * time. Three tops spin, report from a repeating timer and hop forward from a routine, while timed
 * calls set up beforehand remove one top and slow the clock for a while. The seed sets the spin
 * speeds, so a run can be repeated.
 */
#include "app/Demo.h"

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"

namespace app {

namespace {

std::string Line(duv::Engine& e, const std::string& what) {
  char t[32];
  std::snprintf(t, sizeof t, "  t=%.2f s  ", e.time().time());
  return t + what + "\n";
}

// A top that spins on the spot, reports once a second from a repeat, and runs a routine of three hops.
class Spinner : public duv::Cloneable<Spinner> {
 public:
  std::ostream* out = nullptr;
  float degreesPerSecond = 90;
  void OnStart() override {
    *out << Line(engine(), gameObject().name() + " starts spinning");
    auto& routines = engine().Get<duv::Routines>();
    routines.Repeat(*this, "Report", 1.0, 1.0, [this] {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s faces %.0f degrees", gameObject().name().c_str(),
                    transform().eulerAngles().y);
      *out << Line(engine(), buf);
    });
    routines.Start(*this, Hops());
  }
  void OnUpdate() override { transform().Rotate({0, degreesPerSecond * engine().time().deltaTime(), 0}); }
  void OnDestroy() override { *out << Line(engine(), gameObject().name() + " is gone"); }

 private:
  duv::Routine Hops() {
    for (int i = 1; i <= 3; ++i) {
      co_await duv::WaitSeconds{1.2};
      duv::Vec3 p = transform().position();
      // The 0.3 s move ends well inside the next 1.2 s wait, so each hop starts from where the
      // last one landed, 0.5 further along z.
      engine().Get<duv::Tweens>().Move(gameObject(), p + duv::Vec3{0, 0, 0.5f}, 0.3);
      *out << Line(engine(), gameObject().name() + " hops forward (hop " + std::to_string(i) + ")");
    }
  }
};

}  // namespace

int RunDemo(std::uint64_t seed, std::ostream& out) {
  duv::RuntimeDef def;
  def.seed = seed;
  def.adOverrides = {{"worker_thread", "false"}};
  auto engine = duv::CreateEngine(def);
  duv::Engine& e = *engine;
  out << "DuvUve engine demo: 5 s of game time at 60 frames a second (seed " << seed << ")\n";
  e.AddScene({"demo", [&](duv::Engine& s) {
                for (int i = 0; i < 3; ++i) {
                  auto& top = s.CreateObject("top" + std::to_string(i + 1));
                  top.transform().SetPosition({static_cast<float>(i) - 1.0f, 0, 0});
                  auto& spinner = top.AddComponent<Spinner>();
                  // OnStart already prints through this pointer, so it has to be set before the
                  // top starts.
                  spinner.out = &out;
                  spinner.degreesPerSecond = s.random().Range(45.0f, 135.0f);
                }
              }});
  // The tops must exist before the next line looks one up.
  e.LoadSceneNow(0);
  // Falls between top3's second hop at about 2.4 s and its third at about 3.6 s.
  e.Destroy(*e.FindByName("top3"), 2.5);
  // Half speed for a second of real time: game time, routines and tweens all slow down together.
  e.Get<duv::Tweens>().DelayedCall(
      3.0,
      [&] {
        e.time().SetTimeScale(0.5f);
        out << Line(e, "time scale 0.5");
      },
      true);
  e.Get<duv::Tweens>().DelayedCall(
      4.0,
      [&] {
        e.time().SetTimeScale(1);
        out << Line(e, "time scale 1");
      },
      true);
  while (e.time().time() < 5.0 - 1e-9) e.Step(1.0 / 60);
  // One real second at half speed adds only 0.5 s of game time, so the 5 s take about 5.5 s real,
  // some 330 frames.
  char end[96];
  std::snprintf(end, sizeof end, "done after %lld frames, %.2f s of game time, %.2f s real\n",
                static_cast<long long>(e.time().frameCount()), e.time().time(), e.time().realTime());
  out << end;
  auto* top1 = e.FindByName("top1");
  if (top1) out << "top1 ends at " << duv::ToString(top1->transform().position()) << "\n";
  return 0;
}

}  // namespace app
