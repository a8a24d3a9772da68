// Timed routines: the coroutine type a component's routine returns, and the three waits it may co_await.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace duv {

class Time;

struct WaitSeconds {  // seconds of scaled game time
  double seconds = 0;
};
struct WaitRealSeconds {  // seconds of real time, ignoring the time scale
  double seconds = 0;
};
struct NextFrame {};  // until the Routines stage of the next frame

// A routine written as a coroutine: `duv::Routine Spawn() { ...; co_await duv::WaitSeconds{0.5}; ... }`.
// Calling it only builds it; Routines::Start runs it. It owns its coroutine frame until Start takes it, and
// destroys a frame that was never started.
class Routine {
 public:
  enum class Clock : std::uint8_t { Scaled, Real, Frames };

  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Only these three can be awaited; each records when the routine is due again.
    std::suspend_always await_transform(WaitSeconds wait) noexcept;
    std::suspend_always await_transform(WaitRealSeconds wait) noexcept;
    std::suspend_always await_transform(NextFrame) noexcept;

    const Time* time = nullptr;  // the engine's clocks, set by Routines::Start before the first step
    Clock clock = Clock::Frames;
    std::int64_t due = 0;  // nanoseconds on `clock`, or a frame count
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the frame over to the caller, who then destroys it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace duv
