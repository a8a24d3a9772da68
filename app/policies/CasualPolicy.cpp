// A casual player: acts on what was on screen a quarter of a second ago, aims with a shaky hand, minds
// the wall only when it is in the picture, and lifts the finger now and then without meaning to.
#include "app/policies/Aim.h"
#include "app/policies/Policies.h"
#include "app/policies/Stick.h"
#include "platform/core/Random.h"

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
      holdFrames_ = random_.Range(40, 151);
      return;
    }
    if (--holdFrames_ <= 0) {
      stick_.Release(finger);
      restFrames_ = random_.Range(4, 31);
      return;
    }
    if (++lookFrames_ % 9 != 0) return;  // a look every 0.15 s
    std::optional<duv::Vec2> target = NearestBot(*seen);
    duv::Vec2 aim = target ? *target - seen->player : LookAround(*seen);
    // A shaky hand: up to about 25 degrees off, most often less.
    float angle = 0.22f * Wobble();
    float c = std::cos(angle), s = std::sin(angle);
    aim = {aim.x * c - aim.y * s, aim.x * s + aim.y * c};
    float danger = seen->wallOnScreen ? WallDanger(*seen) : 0.0f;
    duv::Vec2 dir = Unit(aim) * (1 - danger) - Unit(seen->player) * (danger * 1.5f);
    stick_.Point(finger, dir);
  }

 private:
  // Near a standard normal (mean 0, spread 1, never past 3): twice the sum of three uniform draws less
  // 3. Made from the engine's random source alone, so a seed shakes the hand alike under every C++ library.
  float Wobble() {
    float sum = random_.Value();  // one draw a statement: the order of a sum's operands is unspecified
    sum += random_.Value();
    sum += random_.Value();
    return 2.0f * sum - 3.0f;
  }

  duv::Random random_;
  LateEye eye_{0.25};
  Stick stick_;
  int holdFrames_ = 0, restFrames_ = 0, lookFrames_ = 0;
};

}  // namespace

std::unique_ptr<PlayerPolicy> MakeCasualPolicy(std::uint64_t seed) {
  return std::make_unique<CasualPolicy>(seed);
}

}  // namespace app
