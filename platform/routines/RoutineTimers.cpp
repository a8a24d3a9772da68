// The Routines service's timers: repeats and one-shot calls by operation name.
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Check.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/routines/Routines.h"

namespace duv {

namespace {
// Rounds to the nearest nanosecond, so 0.25 becomes 250000000. Zero, negative, infinite and NaN
// input all give 0, which means no wait as a delay and once per frame as an interval.
std::int64_t SecondsToNs(double s) {
  return s > 0 && std::isfinite(s) ? std::llround(s * 1e9) : 0;
}
}  // namespace

bool TimerHandle::IsActive() const {
  return owner_ && owner_->IsActive(*this);
}

void TimerHandle::Cancel() const {
  if (owner_) owner_->Cancel(*this);
}

TimerHandle Routines::AddTimer(Component& owner, std::string name, double delay, double interval,
                               bool repeats, std::function<void()> fn) {
  DUV_CHECK(std::isfinite(delay), "a timer's delay is not a number of seconds: \"" + name + "\"");
  // A repeat of no interval would run again in the same frame for ever.
  DUV_CHECK(!repeats || (std::isfinite(interval) && interval > 0),
            "a repeat needs an interval above 0 seconds: \"" + name + "\"");
  auto t = std::make_unique<Timer>();
  t->id = ++lastId_;
  t->owner = Ref<Component>(owner);
  t->name = std::move(name);
  t->dueNs = engine_.time().scaledNanoseconds() + SecondsToNs(delay);
  t->intervalNs = SecondsToNs(interval);
  t->repeats = repeats;
  t->ended = false;
  t->fn = std::move(fn);
  timers_.push_back(std::move(t));
  return TimerHandle(this, lastId_);
}

TimerHandle Routines::Repeat(Component& owner, std::string name, double firstDelay, double interval,
                             std::function<void()> fn) {
  return AddTimer(owner, std::move(name), firstDelay, interval, true, std::move(fn));
}

TimerHandle Routines::Invoke(Component& owner, std::string name, double delay, std::function<void()> fn) {
  return AddTimer(owner, std::move(name), delay, 0, false, std::move(fn));
}

// Only marks the matches. The entries stay until Sweep, so a function can cancel its own timer
// while RunTimers still holds a pointer to it.
void Routines::Cancel(const Component& owner, std::string_view name) {
  for (auto& t : timers_)
    if (!t->ended && t->owner.get() == &owner && t->name == name) t->ended = true;
}

void Routines::Cancel(TimerHandle handle) {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a timer handle of another engine");
  // A default handle has a null owner: it passes the check above and leaves here without effect.
  if (handle.owner_ != this) return;
  for (auto& t : timers_)
    if (t->id == handle.id_) t->ended = true;
}

void Routines::CancelAll(const Component& owner) {
  for (auto& t : timers_)
    if (t->owner.get() == &owner) t->ended = true;
}

bool Routines::IsInvoking(const Component& owner, std::string_view name) const {
  for (auto& t : timers_)
    if (!t->ended && t->owner.get() == &owner && t->name == name) return true;
  return false;
}

bool Routines::IsActive(TimerHandle handle) const {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a timer handle of another engine");
  if (handle.owner_ != this) return false;
  // A timer that has ended but is not yet swept, or whose owner is gone, reads as inactive; an id
  // already swept falls through to false.
  for (auto& t : timers_)
    if (t->id == handle.id_) return !t->ended && t->owner.IsValid();
  return false;
}

// Fires due timers one at a time, earliest due first, so that a long frame replays the calls in the order
// shorter frames would have made them. Timers made during this stage (ids above `lastBefore`) wait.
void Routines::RunTimers(std::uint64_t lastBefore) {
  const std::int64_t now = engine_.time().scaledNanoseconds();
  for (;;) {
    Timer* next = nullptr;
    // The scan starts over after each call, since the function may have cancelled timers or
    // destroyed owners.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      Timer* t = timers_[i].get();
      if (t->ended || t->id > lastBefore) continue;
      if (!t->owner.IsValid()) {
        t->ended = true;
        continue;
      }
      // The strict comparison keeps the earlier-made timer when two are due at the same
      // nanosecond.
      if (t->dueNs <= now && (!next || t->dueNs < next->dueNs)) next = t;
    }
    if (!next) return;
    // The timer is ended or given its next due time before its function runs, so a one-shot
    // already reads as inactive inside its own call. With a 100 ms interval, first due at 100 and
    // now at 350, the loop calls it for 100, 200 and 300, then leaves it due at 400.
    if (!next->repeats)
      next->ended = true;
    else if (next->intervalNs > 0)
      next->dueNs += next->intervalNs;
    else
      next->dueNs = now + 1;  // once per frame: the next frame is at least a nanosecond later
    RunGuarded(
        engine_.log(), [&] { next->fn(); }, [&] { return "timer \"" + next->name + "\""; });
  }
}

}  // namespace duv
