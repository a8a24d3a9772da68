/*
 * Records for each wait which clock it runs on and when it ends, then suspends the routine;
 * resuming it is the caller's part. A Routine destroys the frame it still holds.
 */
#include "platform/routines/Routine.h"

#include <cmath>

#include "platform/core/Time.h"

namespace duv {

namespace {
std::int64_t SecondsToNs(double s) {
  // Negative, infinite and NaN waits count as zero; 0.5 gives 500,000,000.
  return s > 0 && std::isfinite(s) ? std::llround(s * 1e9) : 0;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) noexcept {
  clock = Clock::Scaled;
  due = time->scaledNanoseconds() + SecondsToNs(wait.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds wait) noexcept {
  clock = Clock::Real;
  due = time->realNanoseconds() + SecondsToNs(wait.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
  clock = Clock::Frames;
  due = time->frameCount() + 1;
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The old frame must go before its only handle here is overwritten.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace duv
