// The SDL haptic device on native platforms; the browser build vibrates through WebHaptics.cpp.
#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include "platform/core/LibraryLock.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

namespace duv {

namespace {

constexpr float kStrength = 0.75f;  // of the device's maximum
constexpr Uint32 kLengthMs = 120;   // a short bump, like a phone's default vibration

class SdlHaptics : public Haptics {
 public:
  explicit SdlHaptics(SDL_Haptic* device) : device_(device) {}
  ~SdlHaptics() override {
    std::lock_guard lock(LibraryLock());
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  bool hasDevice() const override { return true; }
  std::string name() const override {
    const char* n = SDL_HapticName(SDL_HapticIndex(device_));
    return std::string("SDL haptic (") + (n ? n : "unnamed") + ")";
  }

 protected:
  void DoPrepare() override {
    // A failed start leaves ready_ false, so the next call tries again; after a success this does
    // nothing.
    if (!ready_) ready_ = SDL_HapticRumbleInit(device_) == 0;
  }
  void DoVibrate() override {
    // Lets Vibrate work without an earlier Prepare, and leaves prepareCount unchanged because it
    // bypasses the counting wrapper.
    DoPrepare();
    if (ready_) SDL_HapticRumblePlay(device_, kStrength, kLengthMs);
  }

 private:
  SDL_Haptic* device_;
  bool ready_ = false;
};

}  // namespace

std::unique_ptr<Haptics> MakeHaptics(Log& log) {
  std::lock_guard lock(LibraryLock());
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE) {
        auto haptics = std::make_unique<SdlHaptics>(h);
        log.Info("haptics: " + haptics->name());
        return haptics;
      }
      SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  log.Info("haptics: no vibration device; vibrations are only counted");
  return std::make_unique<RecordingHaptics>();
}

}  // namespace duv
#endif  // __EMSCRIPTEN__
