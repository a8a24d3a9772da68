// The built-in player: holds a drag towards the nearest bot, coming at it from the middle's side so that
// the knock sends it outwards, and bends back to the middle near the wall. It looks again every tenth of
// a second and lifts the finger every 50 frames for the release push.
#include "app/policies/Aim.h"
#include "app/policies/Policies.h"
#include "app/policies/Stick.h"

namespace app {

namespace {

class ExpertPolicy : public PlayerPolicy {
 public:
  void Step(const ScreenView& view, InputSink& finger) override {
    if (!view.fighting) return;
    if (!stick_.held()) {
      stick_.Press(finger);
      holdFrames_ = 0;
      return;
    }
    if (++holdFrames_ > 50) {
      stick_.Release(finger);
      return;
    }
    if (holdFrames_ % 6 != 1) return;  // the finger stays where it was
    std::optional<duv::Vec2> target = NearestBot(view);
    duv::Vec2 p = view.player;
    if (!target) {
      stick_.Point(finger, LookAround(view) * (1 - WallDanger(view)) - Unit(p) * (WallDanger(view) * 1.5f));
      return;
    }
    duv::Vec2 bot = *target;
    // Aim a little behind the bot as seen from the middle; once there, the straight line runs through it.
    // A bot in the very middle has no outer side: any knock sends it outwards, so charge it.
    duv::Vec2 behind = bot - Unit(bot) * 0.35f;
    bool charge = p.Length() + 0.1f < bot.Length() || bot.Length() < 0.6f || (behind - p).Length() < 0.15f;
    duv::Vec2 aim = charge ? bot - p : behind - p;
    // Right on top of a bot (the tops can stack): slide off sideways first, as a thumb would wiggle.
    if ((bot - p).Length() < 0.15f) aim = {1, 0};
    float danger = WallDanger(view);
    duv::Vec2 dir = Unit(aim) * (1 - danger) - Unit(p) * (danger * 1.5f);
    stick_.Point(finger, dir);
  }

 private:
  Stick stick_;
  int holdFrames_ = 0;
};

}  // namespace

std::unique_ptr<PlayerPolicy> MakeExpertPolicy(std::uint64_t /*seed*/) {
  return std::make_unique<ExpertPolicy>();
}

}  // namespace app
