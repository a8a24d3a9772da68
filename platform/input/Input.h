// Pointer, touch and keys for one frame: went down / held / released, positions in design pixels.
// Back-ends (the SDL window, scripts, tests) feed events; the Input stage turns them into this frame's state.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace duv {

// Design surface: 1080 × 1920, origin top left, y down. The window back-end maps its pixels onto it.
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;

// One fed event as the input stage will see it (touches already reduced to the primary pointer).
struct InputEvent {
  enum class Kind { Press, Move, Release, Key };
  Kind kind;
  Vec2 pos;
  std::string key;
};

class Input : public System {
 public:
  // ---- Feeding (any back-end; applied at the next Input stage, in order) ----
  void PressPointer(Vec2 designPos);
  void MovePointer(Vec2 designPos);
  void ReleasePointer(Vec2 designPos);
  void ReleasePointer();  // at the last known position
  // Touch: the first finger down drives the primary pointer; other fingers are ignored.
  void TouchDown(long long finger, Vec2 designPos);
  void TouchMove(long long finger, Vec2 designPos);
  void TouchUp(long long finger, Vec2 designPos);
  // Key names are lower-case words: "a".."z", "0".."9", "space", "escape", "return", "f1".. etc.
  void PressKey(std::string_view name);
  // Feeds an event as one of the calls above would (a recorded run played back).
  void Feed(const InputEvent& event);
  // Called with every event as it is fed, before the frame sees it; a recorder listens here.
  void SetEventTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }

  // ---- This frame ----
  bool pointerWentDown() const { return wentDown_; }
  bool pointerHeld() const { return held_ && !wentDown_; }  // down, and not the frame it went down
  bool pointerIsDown() const { return held_; }              // down this frame, including the press frame
  bool pointerReleased() const { return released_; }
  Vec2 pointerPosition() const { return position_; }  // design pixels, top-left origin
  // The same point with the origin at the bottom left and y up (what steering offsets are measured in).
  Vec2 pointerScreenPosition() const { return {position_.x, kDesignHeight - position_.y}; }
  // Press and release positions of this frame (the UI kit's hit testing needs both when both happen at once).
  Vec2 pressPosition() const { return pressPos_; }
  Vec2 releasePosition() const { return releasePos_; }
  bool keyWentDown(std::string_view name) const { return keysDown_.count(std::string(name)) > 0; }

  void OnStage(FrameStage stage) override;

 private:
  using Kind = InputEvent::Kind;
  using Event = InputEvent;
  void Push(Event e);
  std::vector<Event> queue_;
  std::function<void(const InputEvent&)> tap_;
  bool wentDown_ = false, held_ = false, released_ = false;
  Vec2 position_{}, pressPos_{}, releasePos_{};
  std::set<std::string> keysDown_;
  long long finger_ = -1;
};

}  // namespace duv
