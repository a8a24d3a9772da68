/*
 * Plays keyframe tracks on a component and its children, and can return them to where they were.
 * Starting a play captures the targets' values unless a capture is still held, stores the timing
 * and registers with the root, which then advances it each frame. Advancing turns the elapsed time
 * into a position within the current pass and writes each track's value for it. Captured values
 * outlive a forward play, so a later backward play can end on them.
 */
#include "platform/ui/UiTransition.h"

#include <cmath>

#include "platform/ui/UiComponent.h"
#include "platform/ui/UiRoot.h"

namespace duv {

namespace {
std::int64_t ToNs(double seconds) {
  return std::llround(seconds * 1e9);
}
}  // namespace

UiTransition::UiTransition(UiComponent& owner, const UiTransitionDef& def)
    : owner_(&owner), name_(def.name), duration_(def.duration) {
  for (const UiTrackDef& t : def.tracks) {
    Track track;
    track.def = t;
    // An empty target name means the owner itself. A track whose reference is empty is skipped
    // wherever targets are read or written.
    track.target = t.target.empty() ? Ref<UiObject>(&owner) : Ref<UiObject>(owner.GetChild(t.target));
    tracks_.push_back(std::move(track));
  }
}

void UiTransition::Capture() {
  for (Track& t : tracks_) {
    UiObject* o = t.target.get();
    if (!o) continue;
    switch (t.def.property) {
      case UiTrackProperty::Position:
        t.origin.value = o->position();
        break;
      case UiTrackProperty::Scale:
        t.origin.value = o->scale();
        break;
      case UiTrackProperty::Alpha:
        // Alpha travels in x, so it shares the Vec2 interpolation in ApplyAt.
        t.origin.value = {o->alpha(), 0};
        break;
      case UiTrackProperty::Visible:
        t.origin.flag = o->visible();
        break;
    }
  }
  captured_ = true;
}

void UiTransition::Restore() {
  for (Track& t : tracks_) {
    UiObject* o = t.target.get();
    if (!o) continue;
    switch (t.def.property) {
      case UiTrackProperty::Position:
        o->SetPosition(t.origin.value.x, t.origin.value.y);
        break;
      case UiTrackProperty::Scale:
        o->SetScale(t.origin.value.x, t.origin.value.y);
        break;
      case UiTrackProperty::Alpha:
        o->SetAlpha(t.origin.value.x);
        break;
      case UiTrackProperty::Visible:
        o->SetVisible(t.origin.flag);
        break;
    }
  }
}

void UiTransition::ApplyAt(double seconds) {
  for (Track& t : tracks_) {
    UiObject* o = t.target.get();
    const auto& keys = t.def.keys;
    if (!o || keys.empty()) continue;
    Vec2 v;
    bool flag;
    if (seconds < keys.front().time) {
      // Before its first key a track leaves its target where the play found it.
      v = t.origin.value;
      flag = t.origin.flag;
    } else {
      // Finds the last key at or before this time, which relies on the keys being in time order.
      // Of several keys at the same time, the last one wins.
      std::size_t k = 0;
      while (k + 1 < keys.size() && keys[k + 1].time <= seconds) ++k;
      v = keys[k].value;
      // A flag is not interpolated; it holds until the next key's time is reached.
      flag = keys[k].flag;
      if (k + 1 < keys.size()) {
        const UiKeyDef& next = keys[k + 1];
        double span = next.time - keys[k].time;
        // The ease is that of the key being approached. Halfway between x = 0 and x = 100, a
        // linear ease gives 50.
        float e = EaseValue(next.ease, span > 0 ? static_cast<float>((seconds - keys[k].time) / span) : 1.f);
        v = {Lerp(keys[k].value.x, next.value.x, e), Lerp(keys[k].value.y, next.value.y, e)};
      }
    }
    switch (t.def.property) {
      case UiTrackProperty::Position:
        o->SetPosition(v.x, v.y);
        break;
      case UiTrackProperty::Scale:
        o->SetScale(v.x, v.y);
        break;
      case UiTrackProperty::Alpha:
        o->SetAlpha(v.x);
        break;
      case UiTrackProperty::Visible:
        o->SetVisible(flag);
        break;
    }
  }
}

void UiTransition::Start(std::function<void()> onComplete, int times, double delay, bool reverse) {
  if (owner_->isDisposed()) return;
  // A restart drops the earlier play's completion without running it.
  playing_ = false;
  onComplete_ = nullptr;
  // The state found at rest is what a backward play returns to; a restart keeps the first capture.
  if (!captured_) Capture();
  reverse_ = reverse;
  times_ = times;
  onComplete_ = std::move(onComplete);
  UiRoot& root = owner_->root();
  startNs_ = root.nowNs();
  delayNs_ = delay > 0 ? ToNs(delay) : 0;
  playing_ = true;
  // Without a delay the first pose is set at once, not on the next frame. With one, the targets
  // stay as they are until it has passed.
  if (delayNs_ == 0) ApplyAt(reverse_ ? duration_ : 0);
  root.TrackTransition(*this);
}

void UiTransition::Play(std::function<void()> onComplete, int times, double delay) {
  Start(std::move(onComplete), times, delay, false);
}

void UiTransition::PlayReverse(std::function<void()> onComplete, int times, double delay) {
  Start(std::move(onComplete), times, delay, true);
}

void UiTransition::Finish(bool runCallback) {
  playing_ = false;
  ApplyAt(reverse_ ? 0 : duration_);
  // Time 0 need not match the state at rest, as the first keys may hold other values, so the
  // captured state is written over it. Clearing captured_ makes the next play capture afresh.
  if (reverse_ && captured_) {
    Restore();
    captured_ = false;
  }
  // Moved out first because the completion may play this transition again and store a new one in
  // onComplete_.
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (runCallback && cb) {
    UiRoot::DispatchScope scope(owner_->root());
    owner_->root().RunHandler(cb, [name = name_] { return "completion of transition \"" + name + "\""; });
  }
}

void UiTransition::Stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  if (setToComplete) {
    Finish(processCallback);
    return;
  }
  // The targets keep the pose they have now, and the capture is kept, so a later backward play
  // still returns to the state at rest.
  playing_ = false;
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (processCallback && cb) {
    UiRoot::DispatchScope scope(owner_->root());
    owner_->root().RunHandler(cb, [name = name_] { return "completion of transition \"" + name + "\""; });
  }
}

void UiTransition::Abandon() {
  // With playing_ off, the root drops the transition at its next pass over the list.
  playing_ = false;
  onComplete_ = nullptr;
}

void UiTransition::Advance(std::int64_t nowNs) {
  if (!playing_) return;
  std::int64_t elapsed = nowNs - startNs_ - delayNs_;
  if (elapsed < 0) return;
  std::int64_t dur = ToNs(duration_);
  // All passes count together: 0.5 s played 3 times finishes once 1.5 s have elapsed.
  if (dur <= 0 || (times_ > 0 && elapsed >= dur * times_)) {
    if (dur <= 0 && times_ <= 0) {
      ApplyAt(0);  // an empty transition played forever has nothing to move
      return;
    }
    Finish(true);
    return;
  }
  // With a duration of 0.5 s, 1.2 s elapsed is 0.2 s into the third pass, or time 0.3 when playing
  // backwards.
  double local = static_cast<double>(elapsed % dur) * 1e-9;
  ApplyAt(reverse_ ? duration_ - local : local);
}

}  // namespace duv
