/*
 * Accepts the whole audio interface while playing nothing; Start ignores its arguments and hands
 * out voice numbers counting up from 0, so a caller gets distinct handles without a device.
 */
#include "platform/audio/AudioBackend.h"

namespace duv {

namespace {

class NullAudioBackend : public AudioBackend {
 public:
  bool isNull() const override { return true; }
  std::string name() const override { return "silent"; }
  int Start(const std::shared_ptr<AudioClip>&, bool, float) override { return next_++; }
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void Stop(int) override {}

 private:
  int next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() {
  return std::make_unique<NullAudioBackend>();
}

}  // namespace duv
