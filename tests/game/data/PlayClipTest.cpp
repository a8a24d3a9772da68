// MoneyDataChange::OnPlayClip: one new object plays the clip once and is gone when the clip has played.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/MoneyDataChange.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

namespace game {
namespace {

class PlayClipTest : public ::testing::Test {
 protected:
  PlayClipTest() {
    engine.log().SetStderr(false);
    engine.log().SetCapture(true);
    engine.AddService<duv::Preferences>(std::make_unique<duv::MemoryPreferences>())
        .SetInt("data_audio_state", 0);
  }
  std::vector<duv::AudioSource*> Sources() const { return engine.FindAll<duv::AudioSource>(true); }

  duv::Engine engine;
};

TEST_F(PlayClipTest, PlaysTheClipOnANewObjectUntilItsLengthHasPassed) {
  auto clip = duv::AudioClip::FromFloat("battle", std::vector<float>(22050, 0.1f), 44100);  // 0.5 s
  engine.assets().Register<duv::AudioClip>("Audio/battle", clip);

  MoneyDataChange::OnPlayClip(engine, "Audio/battle");

  // The sound switch is off, and the one-shot plays all the same.
  ASSERT_EQ(Sources().size(), 1u);
  EXPECT_EQ(Sources()[0]->clip(), clip);
  EXPECT_TRUE(Sources()[0]->isPlaying());
  EXPECT_EQ(engine.roots().size(), 1u);

  engine.Run(24, 1.0 / 60.0);  // 0.4 s
  EXPECT_EQ(Sources().size(), 1u);
  engine.Run(12, 1.0 / 60.0);  // 0.6 s
  EXPECT_TRUE(Sources().empty());
  EXPECT_TRUE(engine.roots().empty());
}

TEST_F(PlayClipTest, AMissingClipLeavesNoObjectBehind) {
  MoneyDataChange::OnPlayClip(engine, "Audio/none");
  engine.Step(1.0 / 60.0);
  EXPECT_TRUE(engine.roots().empty());
  EXPECT_TRUE(engine.log().Contains("Audio/none"));
}

}  // namespace
}  // namespace game
