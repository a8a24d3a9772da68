// Timed work of components: coroutine routines, repeats and one-shot timers by operation name. All of it runs
// in the Routines stage of the frame and ends with the component that owns it. Reached with
// engine.Get<duv::Routines>().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/routines/Routine.h"

namespace duv {

class Component;
class Engine;
class Routines;

// Names one started routine. It may outlive the routine; it then reads as not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsValid() const { return id_ != 0; }  // made by a Start call (the routine may have ended since)
  bool IsActive() const;                     // still running
  void Stop() const;

 private:
  friend class Routines;
  RoutineHandle(Routines* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  Routines* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

// Names one repeat or one-shot timer.
class TimerHandle {
 public:
  TimerHandle() = default;
  bool IsValid() const { return id_ != 0; }  // made by Repeat or Invoke (it may have ended since)
  bool IsActive() const;
  void Cancel() const;

 private:
  friend class Routines;
  TimerHandle(Routines* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  Routines* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

// Due work runs in the Routines stage: timers first, in order of their due times (earlier-made first on a
// tie), then routines in the order they were started. "Due" is now >= the deadline in the engine's
// nanoseconds. Work added during the stage waits for the next frame. Main thread only.
class Routines : public System {
 public:
  explicit Routines(Engine& engine);
  ~Routines() override;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // ---- Coroutine routines ----
  // Takes the routine and runs its first step at once, inside this call, up to its first co_await; later
  // steps run when their wait is due. It ends, its frame destroyed, when its body returns, when `owner` is
  // destroyed, or when owner's object is found inactive at a step (it does not come back on reactivation). An
  // exception escaping the body is logged and ends it. `owner` is observed, not owned; an inactive owner
  // starts nothing.
  RoutineHandle Start(Component& owner, Routine routine);
  // Ends the routine. From inside itself it ends at its next co_await.
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;

  // ---- Timers by operation name (scaled game time) ----
  // Calls `fn` after `firstDelay` seconds and then every `interval` seconds until cancelled or `owner` is
  // destroyed (deactivating the owner does not stop it). A frame that spans several intervals calls it once
  // per due interval, in order; an interval of 0 or less calls it once per frame. Several timers may share a
  // name.
  TimerHandle Repeat(Component& owner, std::string name, double firstDelay, double interval,
                     std::function<void()> fn);
  // Calls `fn` once after `delay` seconds.
  TimerHandle Invoke(Component& owner, std::string name, double delay, std::function<void()> fn);
  // Cancels every timer of `owner` with this name; safe inside a timer's own call.
  void Cancel(const Component& owner, std::string_view name);
  void Cancel(TimerHandle handle);
  void CancelAll(const Component& owner);
  // A timer of `owner` with this name is still to fire (a one-shot being called no longer counts).
  bool IsInvoking(const Component& owner, std::string_view name) const;
  bool IsActive(TimerHandle handle) const;

  void OnStage(FrameStage stage) override;

 private:
  struct Running {
    std::uint64_t id;
    Routine::Handle frame;  // null once ended; the entry goes at the end of the stage
    Ref<Component> owner;
    bool resuming;
    bool stopAsked;
  };
  struct Timer {
    std::uint64_t id;
    Ref<Component> owner;
    std::string name;
    std::int64_t dueNs;
    std::int64_t intervalNs;
    bool repeats;
    bool ended;  // kept until the end of the stage, as its function may be the one running
    std::function<void()> fn;
  };

  void Resume(std::size_t index);
  void End(Running& r);
  bool IsDue(const Routine::promise_type& p) const;
  Running* FindRoutine(std::uint64_t id);
  const Running* FindRoutine(std::uint64_t id) const;
  TimerHandle AddTimer(Component& owner, std::string name, double delay, double interval, bool repeats,
                       std::function<void()> fn);
  void RunRoutines();
  void RunTimers(std::uint64_t lastBefore);
  void Sweep();

  Engine& engine_;
  std::vector<Running> routines_;               // in start order
  std::vector<std::unique_ptr<Timer>> timers_;  // boxed so a running timer's function never moves
  std::uint64_t lastId_ = 0;
};

}  // namespace duv
