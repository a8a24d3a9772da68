// Audio sources and the Audio service: play / pause / stop semantics, real-time ends, and the voices the
// service keeps on the device in step with the sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace duv {
namespace {

std::shared_ptr<AudioClip> Tone(double seconds, int rate = 8000) {
  return AudioClip::FromFloat("tone", std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f),
                              rate);
}

// Records what the service asks of the device.
class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  std::string name() const override { return "recording"; }
  int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float) override {
    calls_.push_back("start " + clip->name + (loop ? " loop" : ""));
    return next_++;
  }
  void SetPaused(int v, bool p) override { calls_.push_back((p ? "pause " : "resume ") + std::to_string(v)); }
  void SetVolume(int v, float) override { calls_.push_back("volume " + std::to_string(v)); }
  void Stop(int v) override { calls_.push_back("stop " + std::to_string(v)); }

 private:
  std::vector<std::string>& calls_;
  int next_ = 0;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    engine.log().SetStderr(false);
    audio = &engine.AddSystem<Audio>(engine, std::make_unique<RecordingBackend>(calls));
  }
  AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, std::string name = "music") {
    auto& src = engine.CreateObject(name).AddComponent<AudioSource>();
    src.SetClip(std::move(clip));
    return src;
  }
  // Frames of real time; the time scale must not matter to sound.
  void Frames(int n, double dt = 0.1) { engine.Run(n, dt); }

  std::vector<std::string> calls;  // outlives the engine, whose Audio reports into it until the end
  Engine engine;
  Audio* audio = nullptr;
};

TEST_F(AudioTest, PlayPauseResumeAndStopFollowTheSourceState) {
  auto& src = MakeSource(Tone(1.0));
  EXPECT_FALSE(src.isPlaying());
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  Frames(3);  // the first frame only starts the voice; two more move it on by 0.2 s
  EXPECT_NEAR(src.time(), 0.2, 1e-6);

  src.Pause();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());
  Frames(3);
  EXPECT_NEAR(src.time(), 0.2, 1e-6) << "a paused source holds its place";

  src.Play();  // on a paused source: resume, not restart
  Frames(1);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.3, 1e-6);

  src.Stop();
  Frames(1);
  EXPECT_EQ(src.time(), 0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "pause 0", "resume 0", "stop 0"}));
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioTest, ANonLoopingClipEndsByItselfAndALoopingOneGoesOn) {
  engine.time().SetTimeScale(0.25f);  // sound runs in real time whatever the game's time scale
  auto& once = MakeSource(Tone(0.35), "once");
  auto& looped = MakeSource(Tone(0.35), "looped");
  looped.loop = true;
  once.Play();
  looped.Play();
  Frames(4);
  EXPECT_TRUE(once.isPlaying());
  Frames(1);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.05, 1e-6);
  EXPECT_EQ(audio->voiceCount(), 1u);
}

TEST_F(AudioTest, PlayWhilePlayingRestartsAndANewClipStopsTheSource) {
  auto& src = MakeSource(Tone(2.0));
  src.Play();
  Frames(3);
  src.Play();
  EXPECT_EQ(src.time(), 0.0);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "stop 0", "start tone"}));

  src.SetClip(Tone(1.0));
  EXPECT_FALSE(src.isPlaying());
  src.Pause();  // not playing: nothing to pause
  EXPECT_FALSE(src.isPaused());
  src.SetClip(nullptr);
  src.Play();
  EXPECT_FALSE(src.isPlaying()) << "no clip, nothing plays";
}

TEST_F(AudioTest, SeveralSourcesMixAndEachKeepsItsOwnVoice) {
  auto& a = MakeSource(Tone(1.0), "a");
  auto& b = MakeSource(Tone(1.0), "b");
  a.Play();
  b.Play();
  Frames(1);
  EXPECT_EQ(audio->voiceCount(), 2u);
  b.Pause();
  b.volume = 0.5f;
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "start tone", "pause 1", "volume 1"}));
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioTest, SwitchedOffOrDestroyedSourcesGoQuietAndPlayOnAwakeRestarts) {
  auto& src = MakeSource(Tone(5.0));
  src.playOnAwake = true;
  src.Play();
  Frames(1);
  src.gameObject().SetActive(false);
  EXPECT_FALSE(src.isPlaying());
  Frames(1);
  EXPECT_EQ(audio->voiceCount(), 0u);
  src.gameObject().SetActive(true);
  EXPECT_TRUE(src.isPlaying());
  Frames(1);
  engine.Destroy(src.gameObject());
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "stop 0", "start tone", "stop 1"}));
}

// The service keeps the sources that are enabled on active objects; leaving (in any order, by any way) stops
// that source's voice alone, and a copy of a playing source is a source of its own.
TEST_F(AudioTest, SourcesThatLeaveStopOnlyTheirOwnVoice) {
  auto& a = MakeSource(Tone(5.0), "a");
  auto& b = MakeSource(Tone(5.0), "b");
  auto& c = MakeSource(Tone(5.0), "c");
  for (AudioSource* s : {&a, &b, &c}) s->Play();
  Frames(1);
  a.SetEnabled(false);  // the first slot goes: the last source moves into it
  Frames(1);
  c.volume = 0.5f;
  Frames(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"start tone", "start tone", "start tone", "stop 0", "volume 2"}));

  calls.clear();
  GameObject& copy = engine.Instantiate(c.gameObject());
  copy.GetComponent<AudioSource>()->Play();
  engine.Destroy(c.gameObject());
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 2", "start tone"}));
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(audio->voiceCount(), 2u);
  a.SetEnabled(true);
  a.Play();
  Frames(1);
  EXPECT_EQ(audio->voiceCount(), 3u);
}

TEST_F(AudioTest, AllActiveSourcesAreFoundAndPlayedIncludingNeverStartedOnes) {
  // What switching the sound back on does: every active source in the scene plays.
  auto& music = MakeSource(Tone(3.0), "music");
  auto& idle = MakeSource(Tone(3.0), "idle");
  auto& hidden = MakeSource(Tone(3.0), "hidden");
  hidden.gameObject().SetActive(false);
  music.Play();
  music.Pause();
  for (AudioSource* s : engine.FindAll<AudioSource>()) s->Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(idle.isPlaying());
  EXPECT_FALSE(hidden.isPlaying());
}

TEST_F(AudioTest, OneShotObjectsAreReusedOnlyOnceTheirClipsTimeIsUp) {
  AudioSource* a = PlayOneShot(engine, Tone(0.25), 0.5f);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FLOAT_EQ(a->volume, 0.5f);
  Frames(1);
  // A second one while the first still sounds gets an object of its own.
  AudioSource* b = PlayOneShot(engine, Tone(0.25));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(&b->gameObject(), &a->gameObject());
  Frames(1);
  EXPECT_EQ(audio->voiceCount(), 2u);
  EXPECT_TRUE(a->gameObject().activeSelf());

  // At 0.3 s the first is done: put away and silent, where a destroyed object would have gone.
  Frames(1);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "start tone", "stop 0"}));

  // The next one takes the put-away object and starts as a new one would; the one still sounding is left
  // alone, and no object is made.
  AudioSource* c = PlayOneShot(engine, AudioClip::FromFloat("long", std::vector<float>(8000, 0.1f), 8000));
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->gameObject().activeSelf());
  EXPECT_TRUE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->volume, 1.0f);
  EXPECT_EQ(c->time(), 0.0);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(engine.roots().size(), 2u);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start tone", "start tone", "stop 0", "stop 1", "start long"}));
  EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 1u);

  EXPECT_EQ(PlayOneShot(engine, nullptr), nullptr);
}

TEST_F(AudioTest, AOneShotObjectDestroyedByOthersIsNotReused) {
  AudioSource* a = PlayOneShot(engine, Tone(0.1));
  Ref<GameObject> first(a->gameObject());
  Frames(2);
  ASSERT_FALSE(first->activeSelf());
  engine.Destroy(*first);
  AudioSource* b = PlayOneShot(engine, Tone(0.5));  // before the destruction lands: a new object
  ASSERT_NE(b, nullptr);
  EXPECT_NE(&b->gameObject(), first.get());
  Frames(1);
  EXPECT_FALSE(first.IsValid());
  EXPECT_EQ(engine.roots().size(), 1u);
  EXPECT_TRUE(b->isPlaying());
}

TEST(AudioClipTest, LengthFollowsFramesRateAndChannels) {
  auto stereo = AudioClip::FromS16("s", std::vector<std::int16_t>(44100, 16384), 22050, 2);
  EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
  EXPECT_FLOAT_EQ(stereo->samples[0], 0.5f);
  EXPECT_DOUBLE_EQ(AudioClip().length(), 0.0);
}

}  // namespace
}  // namespace duv
