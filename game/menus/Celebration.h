// Short celebrations of a purchase and of a payout: a flash and a burst of stars, a scale punch of the new
// top's picture, coins flying to the gold counter. Looks only: they change nothing the game keeps, take no
// taps, and leave nothing behind once they end or are stopped.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiTimers.h"

namespace duv {
class UiRoot;
class UiObject;
}  // namespace duv

namespace game {

class Celebration {
 public:
  // How long a celebration plays, in scaled game time.
  static constexpr double kSeconds = 1.2;
  // The overlay's name among the root's children, so tests and scripts can find it.
  static constexpr const char* kLayerName = "celebration";

  Celebration() = default;
  Celebration(const Celebration&) = delete;
  Celebration& operator=(const Celebration&) = delete;
  // A celebration outlives its owner and ends by itself: the root's tween holds it.
  ~Celebration() = default;

  // A bought top: the flash and the burst over `picture`, its scale punch, and coins flying from the gold
  // counter `gold` (nullptr: none) into it. A celebration still playing is stopped first.
  void PlayPurchase(duv::UiRoot& ui, duv::UiObject& picture, duv::UiObject* gold);
  // A payout: the flash at `from` (root pixels) and coins from there to `gold` (nullptr: the flash alone).
  // A multiplied payout (`multiplier` above 1) is stamped "xN" at `from` and throws more coins and sparks.
  // When `gold` is a text and `countTo` is above `countFrom`, a ticker over it counts from one to the other
  // as the coins land; the counter itself is hidden meanwhile and keeps the text it is given.
  void PlayPayout(duv::UiRoot& ui, duv::Vec2 from, duv::UiObject* gold, int multiplier = 1,
                  long long countFrom = 0, long long countTo = 0);
  // A victory: confetti falls over the whole screen, in front of every window.
  void PlayConfetti(duv::UiRoot& ui);
  // Ends it now: the overlay goes, every punched picture gets its own scale back.
  void Stop();
  bool playing() const;
  // The overlay while it plays (tests).
  duv::UiComponent* layer() const;

  struct State;

 private:
  void Play(duv::UiRoot& ui, duv::UiObject* picture, duv::Vec2 from, duv::UiObject* gold, bool coinsToPicture,
            int multiplier = 1, long long countFrom = 0, long long countTo = 0);
  std::shared_ptr<State> state_;
};

// The centre of an object's box in root pixels.
duv::Vec2 RootCentre(const duv::UiObject& object);

}  // namespace game
