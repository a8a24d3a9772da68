// The settings window: each toggle stores its switch (selected means off) and the sound one applies at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/PlayerDataInfo.h"
#include "game/menus/SetUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiButton.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {
namespace {

class SettingsTest : public GameFixture {
 protected:
  void Open() {
    prefs().SetInt("OpenStartUI", 1);
    if (!GameMainUI::GetInstance(*engine)) StartMain();
    Tap("MainUI/btn_set");
  }
  duv::UiButton& Toggle(const char* name) {
    return *ui().FindByPath(std::string("SetUI/") + name)->AsButton();
  }
  // A looping source of the scene that nothing has started yet.
  duv::AudioSource& AddSpeaker() {
    auto& source = engine->CreateObject("Speaker").AddComponent<duv::AudioSource>();
    source.loop = true;
    source.SetClip(duv::AudioClip::FromFloat("hum", std::vector<float>(4800, 0.1f), 48000));
    return source;
  }
};

TEST_F(SettingsTest, SoundToggleStoresTheSwitchAndPausesAndPlaysEverySource) {
  Open();
  duv::AudioSource& speaker = AddSpeaker();
  EXPECT_FALSE(Toggle("btn_shengying").selected());

  Tap("SetUI/btn_shengying");  // off
  ASSERT_TRUE(Toggle("btn_shengying").selected());
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_audio_state), 0);
  EXPECT_TRUE(engine->log().Contains("====True"));
  EXPECT_TRUE(engine->log().Contains("关闭声音："));
  EXPECT_FALSE(speaker.isPlaying());

  Tap("SetUI/btn_shengying");  // on again: even a source that was never started plays
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_audio_state), 1);
  EXPECT_TRUE(engine->log().Contains("开启声音："));
  EXPECT_TRUE(speaker.isPlaying());

  Tap("SetUI/btn_shengying");
  EXPECT_TRUE(speaker.isPaused());
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_vibration_state), 1);  // the other switch is untouched
}

TEST_F(SettingsTest, VibrationToggleOnlyStoresItsSwitch) {
  Open();
  duv::AudioSource& speaker = AddSpeaker();
  speaker.Play();
  Tap("SetUI/btn_zhengdong");
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_vibration_state), 0);
  EXPECT_TRUE(engine->log().Contains("震动关闭"));
  EXPECT_TRUE(speaker.isPlaying());
  Tap("SetUI/btn_zhengdong");
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_vibration_state), 1);
  EXPECT_TRUE(engine->log().Contains("震动开启"));
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_audio_state), 1);
}

// A switch turned off in an earlier run reads as off when the window opens.
TEST_F(SettingsTest, TogglesShowTheStoredSwitchesAndBackHidesTheWindow) {
  prefs().SetInt(PlayerDataInfo::data_audio_state, 0);
  prefs().SetInt(PlayerDataInfo::data_vibration_state, 1);
  Open();
  EXPECT_TRUE(Toggle("btn_shengying").selected());
  EXPECT_FALSE(Toggle("btn_zhengdong").selected());
  Tap("SetUI/btn_back");
  EXPECT_FALSE(hub().gcom_setui->isShowing());
  EXPECT_EQ(prefs().GetInt(PlayerDataInfo::data_audio_state), 0);  // closing changes nothing
}

}  // namespace
}  // namespace game::testing
