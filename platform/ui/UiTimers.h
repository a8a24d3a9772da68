// The UI kit's own delayed calls and value tweens, in scaled game time. They belong to the root and are
// apart from the tweening library: its stop-all never touches them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEase.h"

namespace duv {

class UiRoot;

// Root only: the state of one delayed call.
struct UiTimerEntry : RefTarget {
  std::int64_t dueNs = 0;
  std::function<void()> fn;
  bool done = false;
};

// Root only: the state of one value tween.
struct UiTweenEntry : RefTarget {
  Vec2 from, to, value;
  std::int64_t startNs = 0, delayNs = 0, durationNs = 0;
  Ease ease = Ease::OutQuad;
  std::function<void(Vec2)> onUpdate;
  std::function<void()> onComplete;
  bool done = false;
  UiRoot* root = nullptr;
};

// Handle of a delayed call. Like every handle of the platform, IsValid says it was made by a call and
// IsActive that what it names is still to come.
class UiTimer {
 public:
  UiTimer() = default;
  explicit UiTimer(UiTimerEntry& e) : entry_(&e), made_(true) {}
  // Made by DelayedCall (the call may have run or been cancelled since).
  bool IsValid() const { return made_; }
  // Waiting to run.
  bool IsActive() const { return entry_ && !entry_->done; }
  void Cancel() {
    if (entry_) entry_->done = true;
  }

 private:
  Ref<UiTimerEntry> entry_;
  bool made_ = false;
};

struct UiTweenDef {
  Vec2 from, to;
  double seconds = 0;  // scaled game time
  Ease ease = Ease::OutQuad;
  double delay = 0;
  std::function<void(Vec2)> onUpdate;  // every frame step, with the current value; the last step gets `to`
  std::function<void()> onComplete;    // once, after the last step
};

// Handle of a value tween. The setters return the handle, so a tween reads as one line:
//   ui.TweenValue({1, 1}, {0, 0}, 0.4).OnUpdate([&](Vec2 v) { … }).OnComplete([&] { … });
class UiTween {
 public:
  UiTween() = default;
  explicit UiTween(UiTweenEntry& e) : entry_(&e), made_(true) {}
  UiTween& OnUpdate(std::function<void(Vec2)> fn) {
    if (entry_) entry_->onUpdate = std::move(fn);
    return *this;
  }
  UiTween& OnComplete(std::function<void()> fn) {
    if (entry_) entry_->onComplete = std::move(fn);
    return *this;
  }
  UiTween& SetEase(Ease ease) {
    if (entry_) entry_->ease = ease;
    return *this;
  }
  // Made by TweenValue (it may have completed or been killed since).
  bool IsValid() const { return made_; }
  // Waiting out its delay or running: not yet completed or killed.
  bool IsActive() const { return entry_ && !entry_->done; }
  // The latest value given to the per-step callback (`from` before the first step).
  Vec2 value() const { return entry_ ? entry_->value : Vec2{}; }
  // Stops; with `complete` it first jumps to the end value and runs the completion.
  void Kill(bool complete = false);

 private:
  Ref<UiTweenEntry> entry_;
  bool made_ = false;
};

}  // namespace duv
