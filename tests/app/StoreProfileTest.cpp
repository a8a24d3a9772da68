// What the balance simulator's player owns and uses at a level, for each store profile, read against the
// shipped tops table (so a table that grows is covered without an edit here).
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "app/balance/BattleRun.h"
#include "game/data/InitData.h"
#include "platform/prefs/Preferences.h"

namespace {

TEST(StoreProfileTest, EachProfileOwnsAndUsesWhatItSays) {
  struct Case {
    app::StoreProfile profile;
    int level;
  };
  const Case cases[] = {
      {app::StoreProfile::buys, 1},     {app::StoreProfile::buys, 60},     {app::StoreProfile::buys, 400},
      {app::StoreProfile::firstTop, 1}, {app::StoreProfile::firstTop, 60}, {app::StoreProfile::bestTop, 1},
      {app::StoreProfile::bestTop, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(app::Name(c.profile)) + " at level " + std::to_string(c.level));
    app::GameDef def;
    def.adOverrides = {{"worker_thread", "false"}};
    app::GameApp game(def);
    app::PrepareStoreForLevel(game.engine(), c.level, c.profile);
    auto& prefs = game.engine().Get<duv::Preferences>();
    const game::InitData& tables = game::InitData::Of(game.engine());
    const auto& tops = tables.cfg_duvuvebase_list;
    ASSERT_GE(tops.size(), 2u);
    const int first = tops.begin()->first, last = tops.rbegin()->first;
    long long earned = 0;
    for (int l = 1; l < c.level; ++l) earned += 100LL * (l > 53 ? 20 : l / 3 + 2);

    const int used = prefs.GetInt("DuvUveSelect");
    long long spent = 0;
    int owned = 0;
    for (const auto& [id, row] : tops) {
      if (id == first || prefs.GetInt("DuvUveShopId_" + std::to_string(id)) != 1) continue;
      ++owned;
      spent += row.Gold;
    }
    switch (c.profile) {
      case app::StoreProfile::buys:
        // Bought in order while the gold lasted: the newest bought is used, and the next is out of reach.
        EXPECT_EQ(owned, used - first);
        EXPECT_EQ(prefs.GetInt("Player_total_gold"), earned - spent);
        if (used != last) {
          EXPECT_GT(tops.at(used + 1).Gold, earned - spent);
        }
        break;
      case app::StoreProfile::firstTop:
        EXPECT_EQ(used, first);
        EXPECT_EQ(owned, 0);
        EXPECT_EQ(prefs.GetInt("Player_total_gold"), earned);
        break;
      case app::StoreProfile::bestTop:
        EXPECT_EQ(used, last);
        EXPECT_EQ(owned, static_cast<int>(tops.size()) - 1);
        break;
    }
    // The second arena comes with a top good enough to unlock it.
    const int lock = tables.cfg_scenebase_list.at(2).Lock;
    EXPECT_EQ(prefs.GetInt("SceneSelect") == 2, used >= lock);
  }
  EXPECT_EQ(app::ParseStoreProfile("first-top"), app::StoreProfile::firstTop);
  EXPECT_EQ(app::ParseReviveMode("never"), app::ReviveMode::never);
  EXPECT_FALSE(app::ParseStoreProfile("cheapest"));
}

}  // namespace
