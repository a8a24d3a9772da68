#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/Check.h"

namespace duv {

void Input::Push(Event e) {
  if (tap_) tap_(e);
  queue_.push_back(std::move(e));
}

void Input::Feed(const InputEvent& event) {
  Push(event);
}
void Input::PressPointer(Vec2 p) {
  DUV_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "a pointer position that is not a number");
  Push({Kind::Press, p, {}});
}
void Input::MovePointer(Vec2 p) {
  DUV_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "a pointer position that is not a number");
  Push({Kind::Move, p, {}});
}
void Input::ReleasePointer(Vec2 p) {
  Push({Kind::Release, p, {}});
}
void Input::ReleasePointer() {
  Vec2 last = position_;
  for (auto& e : queue_)
    if (e.kind != Kind::Key) last = e.pos;
  ReleasePointer(last);
}

void Input::TouchDown(long long finger, Vec2 p) {
  // While one finger drives the pointer others are dropped, and they do not take over when it
  // lifts; they must touch down anew.
  if (finger_ >= 0) return;
  finger_ = finger;
  PressPointer(p);
}

void Input::TouchMove(long long finger, Vec2 p) {
  if (finger == finger_) MovePointer(p);
}

void Input::TouchUp(long long finger, Vec2 p) {
  if (finger != finger_) return;
  finger_ = -1;
  ReleasePointer(p);
}

void Input::PressKey(std::string_view name) {
  Push({Kind::Key, {}, std::string(name)});
}

void Input::OnStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  // These last one frame, while held_ and position_ carry over.
  wentDown_ = released_ = false;
  keysDown_.clear();
  // A press and a release queued for the same frame both count; a second press waits for the next frame.
  std::vector<Event> later;
  bool consumedPress = false, consumedRelease = false;
  for (auto& e : queue_) {
    // Once one event waits, everything behind it waits too, keys included. Press, release, press,
    // release thus becomes one full tap in each of two frames.
    if (!later.empty()) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Kind::Press:
        if (consumedPress || held_) {
          later.push_back(e);
          break;
        }
        consumedPress = true;
        wentDown_ = held_ = true;
        position_ = pressPos_ = e.pos;
        break;
      case Kind::Move:
        position_ = e.pos;
        break;
      case Kind::Release:
        if (!held_ || consumedRelease) {
          if (!held_ && !consumedPress) break;  // stray release
          later.push_back(e);
          break;
        }
        consumedRelease = true;
        released_ = true;
        held_ = false;
        position_ = releasePos_ = e.pos;
        break;
      case Kind::Key:
        keysDown_.insert(e.key);
        break;
    }
  }
  queue_ = std::move(later);
}

}  // namespace duv
