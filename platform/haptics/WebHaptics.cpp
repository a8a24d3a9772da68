// In the browser, vibration is the page's navigator.vibrate (phones' browsers mostly have it; desktop ones
// and node do not, and get the recording back-end).
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

// clang-format off
EM_JS(int, duv_web_can_vibrate, (), {
  return (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") ? 1 : 0;
});
EM_JS(void, duv_web_vibrate, (int ms), {
  try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

namespace duv {

namespace {

constexpr int kLengthMs = 120;  // a short bump, like a phone's default vibration

class WebHaptics : public Haptics {
 public:
  bool hasDevice() const override { return true; }
  std::string name() const override { return "navigator.vibrate"; }

 protected:
  void DoVibrate() override { duv_web_vibrate(kLengthMs); }
};

}  // namespace

std::unique_ptr<Haptics> MakeHaptics(Log& log) {
  if (duv_web_can_vibrate()) {
    log.Info("haptics: navigator.vibrate");
    return std::make_unique<WebHaptics>();
  }
  log.Info("haptics: no vibration device; vibrations are only counted");
  return std::make_unique<RecordingHaptics>();
}

}  // namespace duv
#endif  // __EMSCRIPTEN__
