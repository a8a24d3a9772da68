// Reading the "PlayerData" record: its members by name, and a clear stop when the text is bad.
#include "game/data/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "game/data/ConfigError.h"
#include "platform/core/Engine.h"

namespace game {
namespace {

using ::testing::StartsWith;

// Gives each test an engine whose asset root does not exist, so PlayerData::Load can only find
// text that the test registered in memory. Good text must fill members by name, and bad or absent
// text must end in a ConfigError with a predictable start.
duv::EngineDef NoFiles() {
  return duv::EngineDef{.assetRoot = "/nonexistent-duv-assets"};
}

TEST(PlayerDataTest, ReadsMembersByName) {
  duv::Engine engine(NoFiles());
  // Player_Level differs in case from the field and still matches; the unknown member is skipped.
  engine.assets().RegisterText("PlayerData", R"({"Player_Level": 4, "shengli": "Effect/x", "unused": 1})");
  PlayerData data = PlayerData::Load(engine);
  EXPECT_EQ(data.player_level, 4);
  EXPECT_EQ(data.shengli, "Effect/x");
  EXPECT_EQ(data.wofang_tuowei, "");
}

struct BadText {
  const char* content;  // nullptr: no text at all
  const char* expected;
};
void PrintTo(const BadText& c, std::ostream* os) {
  *os << (c.content ? c.content : "(no text)");
}

class PlayerDataBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(PlayerDataBadTextTest, StopsWithALineNamingTheTextAndTheFault) {
  duv::Engine engine(NoFiles());
  // With null content nothing is registered, which leads the load to the missing file.
  if (GetParam().content) engine.assets().RegisterText("PlayerData", GetParam().content);
  try {
    PlayerData::Load(engine);
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_THAT(e.what(), StartsWith(GetParam().expected));
  }
}

// The file path appears in the message only for the missing file; registered texts are labelled by
// name alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataBadTextTest,
    ::testing::Values(BadText{nullptr,
                              "PlayerData (/nonexistent-duv-assets/PlayerData.json): the file is missing"},
                      BadText{R"({"player_level": 1)", "PlayerData: not valid JSON: "},
                      BadText{R"({"player_level": "one"})",
                              R"(PlayerData: player_level: expected an integer, found "one")"}));

}  // namespace
}  // namespace game
