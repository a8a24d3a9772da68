// The player is told, once and on the main screen, when the disk refuses their progress for now.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menus/TipBoxUI.h"
#include "platform/prefs/MemoryPreferences.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

// A store whose disk refuses writes while `refusing` is set; the values stay in memory as the real one does.
class RefusingPreferences final : public duv::Preferences {
 public:
  bool HasKey(std::string_view k) const override { return values_.HasKey(k); }
  int32_t GetInt(std::string_view k) const override { return values_.GetInt(k); }
  float GetFloat(std::string_view k) const override { return values_.GetFloat(k); }
  std::string GetString(std::string_view k) const override { return values_.GetString(k); }
  void SetInt(std::string_view k, int32_t v) override { Wrote(), values_.SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { Wrote(), values_.SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { Wrote(), values_.SetString(k, v); }
  bool HasUnsavedValues() const override { return unsaved_; }
  duv::SaveRecovery recovery() const override { return recovered; }

  bool refusing = false;
  duv::SaveRecovery recovered = duv::SaveRecovery::None;

 private:
  void Wrote() { unsaved_ = unsaved_ || refusing; }
  duv::MemoryPreferences values_;
  bool unsaved_ = false;
};

class SavingNoticeTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    auto owned = std::make_unique<RefusingPreferences>();
    store = owned.get();
    engine->AddService<duv::Preferences>(std::move(owned));
  }
  // Runs `seconds` of frames, noting every tip box that shows meanwhile.
  void Watch(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      for (std::size_t c = 0; c < ui().numChildren(); ++c)
        if (auto* tip = dynamic_cast<TipBoxUI*>(&ui().GetChildAt(c)))
          if (auto* title = tip->GetChild<duv::UiText>("title"); title && seen.insert(tip).second)
            tips.push_back(title->text());
    }
  }
  std::set<const void*> seen;
  std::vector<std::string> tips;
  RefusingPreferences* store = nullptr;
};

TEST_F(SavingNoticeTest, SavedProgressShowsNoNotice) {
  StartReturning();
  Watch(1);
  EXPECT_TRUE(tips.empty());
}

TEST_F(SavingNoticeTest, RefusedProgressIsToldOnceOnTheMainScreenAndNotInBattle) {
  StartReturning();
  EnterBattle();
  store->refusing = true;
  prefs().SetInt("Player_total_gold", 50);
  Watch(6);
  ASSERT_TRUE(IsBattle());
  EXPECT_TRUE(tips.empty()) << "not over the matchmaking panel, not in battle";

  hub().OnFailBackHome();
  Watch(4);
  EXPECT_EQ(tips, std::vector<std::string>{"进度暂时无法保存"});
  EnterBattle();
  Watch(6);
  hub().OnFailBackHome();
  Watch(4);
  EXPECT_EQ(tips.size(), 1u) << "told once a run";
}

// A full-screen advertisement sits above the tip boxes; the notice waits until it is gone.
TEST_F(SavingNoticeTest, TheNoticeWaitsForACoveringAdvertisement) {
  StartReturning();
  store->refusing = true;
  duv::UiComponent& ad = ui().CreateComponent("DuvUve", "SetUI");
  ui().AddChild(ad);
  ad.MakeFullScreen();
  ad.SetSortingOrder(1000);
  prefs().SetInt("Player_total_gold", 50);
  Watch(2);
  EXPECT_TRUE(tips.empty());
  ad.SetVisible(false);
  Watch(1);
  EXPECT_EQ(tips.size(), 1u);
}

// A save the start found damaged is told once, on the main screen, in words for what could be kept.
class RecoveryNoticeTest : public SavingNoticeTest,
                           public ::testing::WithParamInterface<std::pair<duv::SaveRecovery, const char*>> {};

TEST_P(RecoveryNoticeTest, IsToldOnceOnTheMainScreen) {
  store->recovered = GetParam().first;
  StartReturning();
  Watch(1);
  EnterBattle();
  Watch(6);
  hub().OnFailBackHome();
  Watch(4);
  EXPECT_EQ(tips, std::vector<std::string>{GetParam().second});
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecoveryNoticeTest,
                         ::testing::Values(std::pair{duv::SaveRecovery::FromBackup, "存档已从备份恢复"},
                                           std::pair{duv::SaveRecovery::Partly, "存档损坏，已找回部分进度"},
                                           std::pair{duv::SaveRecovery::Afresh, "存档损坏，已重新开始"}));

}  // namespace
}  // namespace game::testing
