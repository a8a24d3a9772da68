// Vibration for collision feedback: a preparation call and one default vibration. Every back-end counts its
// calls, so tests and scripts can check what the game asked for whether or not a device exists.
#pragma once

#include <memory>
#include <string>

namespace duv {

class Log;

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Gets the device ready (opens it, loads the effect). Safe to call more than once.
  void Prepare() {
    ++prepares_;
    DoPrepare();
  }
  // One short default vibration.
  void Vibrate() {
    ++vibrations_;
    DoVibrate();
  }
  int prepareCount() const { return prepares_; }
  int vibrateCount() const { return vibrations_; }
  void ResetCounts() { prepares_ = vibrations_ = 0; }
  // True when a real device receives the vibrations.
  virtual bool hasDevice() const { return false; }
  virtual std::string name() const = 0;

 protected:
  virtual void DoPrepare() {}
  virtual void DoVibrate() {}

 private:
  int prepares_ = 0;
  int vibrations_ = 0;
};

// Counts calls and vibrates nothing: for tests, scripts and machines without a device.
class RecordingHaptics : public Haptics {
 public:
  std::string name() const override { return "recording"; }
};

// The SDL haptic (rumble) device when there is one, else the recording back-end. Logs which it chose.
std::unique_ptr<Haptics> MakeHaptics(Log& log);

}  // namespace duv
