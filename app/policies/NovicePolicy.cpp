// A newcomer: acts on what was on screen half a second ago and steers straight at the nearest bot, with
// no thought for the wall; keeps the finger down, lifting it only when a bot is reached.
#include "app/policies/Aim.h"
#include "app/policies/Policies.h"
#include "app/policies/Stick.h"

namespace app {

namespace {

class NovicePolicy : public PlayerPolicy {
 public:
  void Step(const ScreenView& view, InputSink& finger) override {
    const ScreenView* seen = eye_.Seen(view);
    if (!view.fighting || !seen || !seen->fighting) return;
    if (!stick_.held()) {
      stick_.Press(finger);
      return;
    }
    std::optional<duv::Vec2> target = NearestBot(*seen);
    if (!target) return;
    duv::Vec2 aim = *target - seen->player;
    if (aim.Length() < 0.3f) {  // there: let go, as if to throw
      stick_.Release(finger);
      return;
    }
    if (++lookFrames_ % 12 == 0) stick_.Point(finger, aim);
  }

 private:
  LateEye eye_{0.5};
  Stick stick_;
  int lookFrames_ = 0;
};

}  // namespace

std::unique_ptr<PlayerPolicy> MakeNovicePolicy(std::uint64_t /*seed*/) {
  return std::make_unique<NovicePolicy>();
}

}  // namespace app
