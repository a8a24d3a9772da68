// Transitions: a component's named keyframe animations over its children (position, scale, alpha,
// visible), played forwards or backwards in scaled game time by the root.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UiPackage.h"

namespace duv {

class UiComponent;
class UiObject;

class UiTransition : public RefTarget {
 public:
  // Made by its component when it is built from the package; tracks find their targets by child name.
  UiTransition(UiComponent& owner, const UiTransitionDef& def);

  const std::string& name() const { return name_; }
  UiComponent& owner() const { return *owner_; }
  // Seconds from the first to the last key.
  double duration() const { return duration_; }
  bool playing() const { return playing_; }
  bool playingBackwards() const { return playing_ && reverse_; }

  // Plays from the start to the end `times` times (0 or less: until stopped), after `delay` seconds.
  // Playing again while playing starts over. `onComplete` runs once at the end, from the root's frame stage.
  // The first play from rest remembers where its targets were; a backward play ends by putting them back
  // there, so forward then backward leaves everything where it started.
  void Play(std::function<void()> onComplete = {}, int times = 1, double delay = 0);
  // Plays from the end to the start, ending at the values remembered at rest (or, when played from rest,
  // at the values it found when it began).
  void PlayReverse(std::function<void()> onComplete = {}, int times = 1, double delay = 0);
  // Stops. `setToComplete` jumps to where the play would end; `processCallback` runs its completion.
  void Stop(bool setToComplete = true, bool processCallback = false);

  // Root only: advances to the scaled game time `nowNs` (nanoseconds).
  void Advance(std::int64_t nowNs);
  // Owner only: stops without touching anything, for disposal.
  void Abandon();

 private:
  struct Origin {
    Vec2 value;
    bool flag = true;
  };
  struct Track {
    Ref<UiObject> target;
    UiTrackDef def;
    Origin origin;
  };
  void Start(std::function<void()> onComplete, int times, double delay, bool reverse);
  void Capture();
  void ApplyAt(double seconds);
  void Restore();
  void Finish(bool runCallback);

  UiComponent* owner_;
  std::string name_;
  double duration_ = 0;
  std::vector<Track> tracks_;
  bool playing_ = false;
  bool reverse_ = false;
  bool captured_ = false;  // origins hold the state found at rest, until a backward play restores it
  int times_ = 1;
  std::int64_t startNs_ = 0, delayNs_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace duv
