// The SDL2_mixer back-end: plays through the dummy driver, and falls back to silence without a device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace duv {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(MixerBackendTest, DummyDriverMixesSeveralSourcesSilently) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  engine.log().SetStderr(false);
  engine.log().SetCapture(true);
  auto backend = MakeMixerAudioBackend(engine.log());
  if (backend->isNull()) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy driver here";
  auto& audio = engine.AddSystem<Audio>(engine, std::move(backend));
  EXPECT_FALSE(audio.isSilent());
  EXPECT_NE(audio.backendName().find("dummy"), std::string::npos) << audio.backendName();

  auto clip = AudioClip::FromFloat("beep", std::vector<float>(4410, 0.1f), 44100);
  auto stereo = AudioClip::FromFloat("wide", std::vector<float>(2 * 11025, 0.1f), 11025, 2);
  auto& a = engine.CreateObject("a").AddComponent<AudioSource>();
  auto& b = engine.CreateObject("b").AddComponent<AudioSource>();
  a.SetClip(clip);
  b.SetClip(stereo);
  b.loop = true;
  a.Play();
  b.Play();
  engine.Step(1.0 / 60);
  EXPECT_EQ(audio.voiceCount(), 2u);
  engine.Run(10, 1.0 / 60);  // past the 0.1 s beep
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 1u);
  EXPECT_TRUE(engine.log().Captured().empty());
}

// A clip in another format than the mixer's is converted when a voice starts it and dropped when none plays
// it; one in the mixer's own format plays from its samples. Stopping one of two voices of a clip must leave
// the other sounding on the device (freeing a chunk halts every channel that plays it), and a clip started
// again after all its voices stopped plays afresh.
TEST(MixerBackendTest, AClipStaysWhileAnyVoicePlaysIt) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  engine.log().SetStderr(false);
  engine.log().SetCapture(true);
  auto backend = MakeMixerAudioBackend(engine.log(), {.sampleRate = 22050, .channels = 1});
  if (backend->isNull()) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy driver here";
  auto& audio = engine.AddSystem<Audio>(engine, std::move(backend));

  struct Case {
    const char* what;
    int rate, channels;
  };
  for (const Case& c : {Case{"converted", 44100, 2}, Case{"own format", 22050, 1}}) {
    SCOPED_TRACE(c.what);
    auto clip =
        AudioClip::FromFloat(c.what, std::vector<float>(c.rate * c.channels, 0.2f), c.rate, c.channels);
    auto& a = engine.CreateObject("a").AddComponent<AudioSource>();
    auto& b = engine.CreateObject("b").AddComponent<AudioSource>();
    for (AudioSource* s : {&a, &b}) {
      s->SetClip(clip);
      s->loop = true;
      s->Play();
    }
    engine.Step(1.0 / 60);
    ASSERT_EQ(audio.voiceCount(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.Stop();
    engine.Step(1.0 / 60);
    EXPECT_EQ(audio.voiceCount(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the mixer thread reads b's sound meanwhile
    EXPECT_EQ(Mix_Playing(-1), 1);
    b.Stop();
    engine.Step(1.0 / 60);
    EXPECT_EQ(Mix_Playing(-1), 0);
    b.Play();
    engine.Step(1.0 / 60);
    EXPECT_EQ(Mix_Playing(-1), 1);
    b.Stop();
    engine.Step(1.0 / 60);
  }
  EXPECT_TRUE(engine.log().Captured().empty());
}

TEST(MixerBackendTest, NoDeviceMeansSilentWithOneLogLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine;
  engine.log().SetStderr(false);
  engine.log().SetCapture(true);
  auto& audio = engine.AddSystem<Audio>(engine, MakeMixerAudioBackend(engine.log()));
  EXPECT_TRUE(audio.isSilent());
  ASSERT_EQ(engine.log().Captured().size(), 1u);
  EXPECT_NE(engine.log().Captured()[0].find("silent"), std::string::npos);

  // The game goes on: sources still play, pause and end.
  auto& src = engine.CreateObject("music").AddComponent<AudioSource>();
  src.SetClip(AudioClip::FromFloat("m", std::vector<float>(800, 0), 8000));
  src.Play();
  engine.Run(3, 0.06);
  EXPECT_FALSE(src.isPlaying());
}

}  // namespace
}  // namespace duv
