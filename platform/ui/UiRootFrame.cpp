// UiRoot: the frame stage, delayed calls, value tweens and playing transitions.
#include <algorithm>
#include <cmath>

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWindow.h"

namespace duv {

namespace {
// Rounds to the nearest nanosecond, so 0.4 s gives 400000000. Zero and negative times give 0,
// which makes a negative delay the same as none.
std::int64_t ToNs(double seconds) {
  return seconds > 0 ? std::llround(seconds * 1e9) : 0;
}
}  // namespace

std::int64_t UiRoot::nowNs() const {
  return engine_->time().scaledNanoseconds();
}

// The order lets work flow forward within one frame: a tween made by a delayed call gets its first
// step in the same frame, because RunTweens takes its count only after RunTimers has finished.
void UiRoot::OnStage(FrameStage stage) {
  if (stage != FrameStage::Ui) return;
  DispatchScope scope(*this);
  HandlePointer();
  RunWindows();
  RunTimers();
  RunTweens();
  RunTransitions();
}

void UiRoot::RunWindows() {
  // Taken from the member for this call (a window's update may reach here again) and given back emptied, so a
  // frame allocates nothing.
  std::vector<Ref<UiWindow>> shown = std::move(shownScratch_);
  shown.clear();
  for (std::size_t i = 0; i < view_->numChildren(); ++i)
    if (UiWindow* w = view_->GetChildAt(i).AsWindow()) shown.emplace_back(w);
  // The windows were gathered first because an update may add or remove children of the view. Each
  // is tested again here, since an earlier update may have hidden it.
  for (auto& w : shown)
    if (UiWindow* win = w.get(); win && win->isShowing())
      RunHandler([win] { win->OnUpdate(); },
                 [&w] { return "OnUpdate of window \"" + (w ? w->name() : "") + "\""; });
  shown.clear();
  shownScratch_ = std::move(shown);
}

Log& UiRoot::handlerLog() const {
  return engine_->log();
}

// ---------------------------------------------------------------- delayed calls

UiTimer UiRoot::DelayedCall(double seconds, std::function<void()> fn) {
  DUV_CHECK(std::isfinite(seconds), "a UI delayed call's delay is not a number of seconds");
  auto e = std::make_unique<UiTimerEntry>();
  e->dueNs = nowNs() + ToNs(seconds);
  e->fn = std::move(fn);
  UiTimer handle(*e);
  timers_.push_back(std::move(e));
  return handle;
}

void UiRoot::RunTimers() {
  std::int64_t now = nowNs();
  // Calls added by a call wait for the next frame, even when already due.
  std::size_t n = timers_.size();
  // Goes by index because a call may add to timers_ and move its storage, which would break
  // iterators.
  for (std::size_t i = 0; i < n; ++i) {
    UiTimerEntry* e = timers_[i].get();
    if (e->done || e->dueNs > now) continue;
    // Marked before the call runs, so its own handle already reads as inactive inside it and a
    // Cancel there changes nothing.
    e->done = true;
    auto fn = std::move(e->fn);
    if (fn) RunHandler(fn, [] { return std::string("UI delayed call"); });
  }
  // Erasing waits until the loop is over so that the indices stay right. Cancelled calls leave the
  // list here too.
  std::erase_if(timers_, [](const std::unique_ptr<UiTimerEntry>& e) { return e->done; });
}

// ---------------------------------------------------------------- value tweens

UiTween UiRoot::TweenValue(Vec2 from, Vec2 to, double seconds) {
  UiTweenDef def;
  def.from = from;
  def.to = to;
  def.seconds = seconds;
  return TweenValue(std::move(def));
}

UiTween UiRoot::TweenValue(UiTweenDef def) {
  auto e = std::make_unique<UiTweenEntry>();
  e->from = def.from;
  e->to = def.to;
  e->value = def.from;
  // No step is taken here, so callbacks, ease and delay set on the returned handle are in place
  // before the first one.
  e->startNs = nowNs();
  e->delayNs = ToNs(def.delay);
  e->durationNs = ToNs(def.seconds);
  e->ease = def.ease;
  e->onUpdate = std::move(def.onUpdate);
  e->onComplete = std::move(def.onComplete);
  e->root = this;
  UiTween handle(*e);
  tweens_.push_back(std::move(e));
  return handle;
}

void UiTween::Kill(bool complete) {
  UiTweenEntry* e = entry_.get();
  // RunTween sets done before its callbacks, so a Kill from the last update or the completion ends
  // here and cannot run the completion twice.
  if (!e || e->done) return;
  if (complete && e->root)
    e->root->RunTween(*e, true);
  else
    e->done = true;
}

// One step of a tween: the value now (or the end value), its update, and at the end its completion.
void UiRoot::RunTween(UiTweenEntry& e, bool toEnd) {
  // Negative while the delay lasts. With a delay of 1 s and a duration of 0.4 s, 1.1 s after the
  // start gives 0.1 s elapsed and t = 0.25.
  std::int64_t elapsed = nowNs() - e.startNs - e.delayNs;
  if (!toEnd && elapsed < 0) return;
  float t =
      toEnd || e.durationNs <= 0 ? 1.f : static_cast<float>(std::min(1.0, double(elapsed) / e.durationNs));
  float k = EaseValue(e.ease, t);
  // The last step copies the end value instead of interpolating, so the tween lands on it exactly
  // whatever the ease returns.
  e.value = t >= 1 ? e.to : Vec2{Lerp(e.from.x, e.to.x, k), Lerp(e.from.y, e.to.y, k)};
  bool last = t >= 1;
  if (last) e.done = true;
  DispatchScope scope(*this);
  if (e.onUpdate) {
    // Runs a copy, since the callback may replace onUpdate through its handle and would otherwise
    // destroy the function being run.
    auto update = e.onUpdate;
    Vec2 value = e.value;
    RunHandler([&] { update(value); }, [] { return std::string("UI tween update"); });
  }
  // Read after the update has run, so a completion set or cleared by the last update still counts.
  if (last && e.onComplete) {
    auto complete = std::move(e.onComplete);
    e.onComplete = nullptr;
    RunHandler(complete, [] { return std::string("UI tween completion"); });
  }
}

void UiRoot::RunTweens() {
  // Tweens added during a step lie beyond this count and start on the next frame.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    UiTweenEntry* e = tweens_[i].get();
    if (!e->done) RunTween(*e, false);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<UiTweenEntry>& e) { return e->done; });
}

// ---------------------------------------------------------------- transitions

void UiRoot::TrackTransition(UiTransition& t) {
  // A transition restarted while still listed must not be added twice, or it would advance twice a
  // frame.
  for (auto& r : transitions_)
    if (r.get() == &t) return;
  transitions_.emplace_back(&t);
}

void UiRoot::RunTransitions() {
  std::int64_t now = nowNs();
  // Works on a copy because a completion may start another transition, which adds to transitions_
  // during the loop.
  std::vector<Ref<UiTransition>> running = transitions_;
  for (auto& r : running)
    if (UiTransition* t = r.get()) t->Advance(now);
  // Tests playing only now, so a transition that its own completion started again stays in the
  // list.
  std::erase_if(transitions_, [](const Ref<UiTransition>& r) { return !r || !r->playing(); });
}

}  // namespace duv
