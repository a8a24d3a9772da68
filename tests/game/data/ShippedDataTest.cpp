// The configuration texts and the "PlayerData" record that ship in assets/: they load, and their curves
// make sense for the shop and the fights.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>

#include "game/data/InitData.h"
#include "game/data/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

namespace game {
namespace {

using ::testing::HasSubstr;

class ShippedDataTest : public ::testing::Test {
 protected:
  ShippedDataTest() {
    engine.AddService<duv::Preferences>(std::make_unique<duv::MemoryPreferences>());
    InitData::OnInitData(engine);
  }

  duv::Engine engine;  // the default asset root is the source tree's assets/
};

template <class Map>
void ExpectIdsFromOneWithoutGaps(const Map& rows) {
  int expected = 1;
  for (const auto& [id, row] : rows) {
    EXPECT_EQ(id, expected);
    EXPECT_EQ(row.ID, id);
    ++expected;
  }
}

TEST_F(ShippedDataTest, NamesRunFromOneWithoutGapsAndAreDistinct) {
  const auto& names = InitData::Of(engine).cfg_nameBase_list;
  // The draw uses IDs 1 to count - 2, so 42 rows give 40 usable names.
  EXPECT_GE(names.size(), 42u);
  ExpectIdsFromOneWithoutGaps(names);
  std::set<std::string> seen;
  for (const auto& [id, row] : names) {
    EXPECT_FALSE(row.Name_zh.empty()) << id;
    EXPECT_TRUE(seen.insert(row.Name_zh).second) << "name repeated: " << row.Name_zh;
  }
}

TEST_F(ShippedDataTest, ThirteenTopsWithRisingPricesStarsAndForces) {
  const auto& tops = InitData::Of(engine).cfg_duvuvebase_list;
  ASSERT_EQ(tops.size(), 13u);
  ExpectIdsFromOneWithoutGaps(tops);
  EXPECT_EQ(tops.at(1).Gold, 0);
  // The first top must end a battle of 20 bots in the enlarged arena for a player who keeps it: with the
  // game's default knock of 3.12 (and still with 4.5) most such battles never ended (docs/balance.md).
  EXPECT_GE(tops.at(1).PlayerForce, 5.0f);
  EXPECT_FLOAT_EQ(tops.at(1).EnemyForce, 2.6f);
  EXPECT_THAT(tops.at(7).Name, HasSubstr("白金"));  // the shop's arena hint names the platinum top

  std::set<std::string> colours;
  for (const auto& [id, top] : tops) {
    SCOPED_TRACE("top " + std::to_string(id));
    EXPECT_FALSE(top.Name.empty());
    EXPECT_GE(top.Start, 1);
    EXPECT_LE(top.Start, 5);
    EXPECT_LE(top.PlayerForce, 8.5f);
    EXPECT_GE(top.EnemyForce, 1.2f);
    for (float star : {top.Star1, top.Star2}) {
      EXPECT_GE(star, 0.0f);
      EXPECT_LE(star, 5.0f);
    }
    ASSERT_EQ(top.Color.size(), 6u);
    for (char ch : top.Color) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << top.Color;
    EXPECT_TRUE(colours.insert(top.Color).second) << "colour repeated";
    if (id == 1) continue;
    const DuvUveBase& prev = tops.at(id - 1);
    EXPECT_GT(top.Gold, prev.Gold);
    EXPECT_GE(top.Start, prev.Start);
    EXPECT_GT(top.PlayerForce, prev.PlayerForce);
    EXPECT_LT(top.EnemyForce, prev.EnemyForce);
    EXPECT_GT(top.Star1, prev.Star1);
    EXPECT_GT(top.Star2, prev.Star2);
  }
  EXPECT_EQ(tops.at(1).Start, 1);
  EXPECT_EQ(tops.at(13).Start, 5);
  // A victory pays 50 to 150 gold a kill: top 2 within a couple of battles, top 13 only after many.
  EXPECT_LE(tops.at(2).Gold, 600);
  EXPECT_GE(tops.at(13).Gold, 20000);
}

TEST_F(ShippedDataTest, TwoArenasTheSecondLockedBehindThePlatinumTop) {
  const auto& arenas = InitData::Of(engine).cfg_scenebase_list;
  ASSERT_EQ(arenas.size(), 2u);
  ExpectIdsFromOneWithoutGaps(arenas);
  EXPECT_LE(arenas.at(1).Lock, 1);
  EXPECT_EQ(arenas.at(2).Lock, 7);
}

TEST_F(ShippedDataTest, PlayerDataNamesItsFourEffectTemplates) {
  PlayerData data = PlayerData::Load(engine);
  EXPECT_EQ(data.player_level, 1);
  EXPECT_EQ(data.difang_tuowei, "Effect/difang_tuowei");
  EXPECT_EQ(data.pengzhuang_huohua, "Effect/pengzhuang_huohua");
  EXPECT_EQ(data.wofang_tuowei, "Effect/wofang_tuowei");
  EXPECT_EQ(data.shengli, "Effect/shengli");
}

}  // namespace
}  // namespace game
