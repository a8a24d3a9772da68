// A casual player: acts on what was on screen a quarter of a second ago, aims with a shaky hand, minds
// the wall only when it is in the picture, and lifts the finger now and then without meaning to.
#include <random>

#include "app/policies/Aim.h"
#include "app/policies/Policies.h"
#include "app/policies/Stick.h"

namespace app {

namespace {

class CasualPolicy : public PlayerPolicy {
 public:
  explicit CasualPolicy(std::uint64_t seed) : random_(seed) {}

  void Step(const ScreenView& view, InputSink& finger) override {
    const ScreenView* seen = eye_.Seen(view);
    if (!view.fighting || !seen || !seen->fighting) return;
    if (!stick_.held()) {
      if (--restFrames_ > 0) return;
      stick_.Press(finger);
      holdFrames_ = std::uniform_int_distribution<int>(40, 150)(random_);
      return;
    }
    if (--holdFrames_ <= 0) {
      stick_.Release(finger);
      restFrames_ = std::uniform_int_distribution<int>(4, 30)(random_);
      return;
    }
    if (++lookFrames_ % 9 != 0) return;  // a look every 0.15 s
    std::optional<duv::Vec2> target = NearestBot(*seen);
    duv::Vec2 aim = target ? *target - seen->player : LookAround(*seen);
    // A shaky hand: up to about 25 degrees off, most often less.
    float angle = std::normal_distribution<float>(0.0f, 0.22f)(random_);
    float c = std::cos(angle), s = std::sin(angle);
    aim = {aim.x * c - aim.y * s, aim.x * s + aim.y * c};
    float danger = seen->wallOnScreen ? WallDanger(*seen) : 0.0f;
    duv::Vec2 dir = Unit(aim) * (1 - danger) - Unit(seen->player) * (danger * 1.5f);
    stick_.Point(finger, dir);
  }

 private:
  std::mt19937_64 random_;
  LateEye eye_{0.25};
  Stick stick_;
  int holdFrames_ = 0, restFrames_ = 0, lookFrames_ = 0;
};

}  // namespace

std::unique_ptr<PlayerPolicy> MakeCasualPolicy(std::uint64_t seed) {
  return std::make_unique<CasualPolicy>(seed);
}

}  // namespace app
