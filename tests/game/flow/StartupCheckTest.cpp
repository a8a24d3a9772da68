// Designer data the run would meet only later is checked at start: one line, and nothing stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/ConfigError.h"
#include "platform/ui/UiError.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

using ::testing::HasSubstr;

// Damages one piece of the game's data, starts the main scene and checks the error that stops it.
// Each test changes the assets first, because StartError runs the start-up that reads them, then
// compares the returned message and looks for the Player_level key. A missing key shows that
// start-up failed before it wrote that preference.
class StartupCheckTest : public FlowFixture {
 protected:
  // What start-up said, or "" when it started.
  std::string StartError() {
    try {
      StartMain();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  void RemovePackageItem(const std::string& item) {
    nlohmann::json pkg = nlohmann::json::parse(*engine->assets().LoadText("UI/DuvUve"));
    auto& items = pkg["items"];
    const auto before = items.size();
    for (auto it = items.begin(); it != items.end(); ++it)
      if ((*it)["name"] == item) {
        // erase invalidates the iterator, so the loop must leave at once; the size check below
        // catches a name that matched nothing.
        items.erase(it);
        break;
      }
    ASSERT_EQ(items.size(), before - 1) << item;
    engine->assets().RegisterText("UI/DuvUve", pkg.dump());
  }
};

TEST_F(StartupCheckTest, EveryWindowTheGameBuildsMustBeInThePackage) {
  for (const char* window : {"BattleUI", "FailedUI", "SelectUI", "TipBoxUI"}) {
    SCOPED_TRACE(window);
    // gtest has already called SetUp and will call TearDown at the end, so this order keeps the
    // calls paired while each window gets a fresh fixture.
    TearDown();
    SetUp();
    RemovePackageItem(window);
    const std::string error = StartError();
    EXPECT_THAT(error, HasSubstr("UI/DuvUve"));
    EXPECT_THAT(error, HasSubstr(std::string("has no component \"") + window + "\""));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_FALSE(prefs().HasKey("Player_level")) << "nothing is stored before the check";
  }
}

TEST_F(StartupCheckTest, AnItemErrorInAJoinedPackageNamesTheFileThatGaveIt) {
  EditPackageItem("SetUI", [](nlohmann::json& item) { item["witdh"] = 5; });
  const std::string error = StartError();
  EXPECT_THAT(error, HasSubstr("UI/DuvUve/SetUI.json: item 'SetUI': unknown member 'witdh'"));
  EXPECT_FALSE(prefs().HasKey("Player_level"));
}

TEST_F(StartupCheckTest, ABadPlayerDataStopsStartUpBeforeAnythingIsStored) {
  // 1e309 is well-formed JSON but beyond the largest double, about 1.8e308, so the parser fails on
  // range.
  engine->assets().RegisterText("PlayerData", R"({"player_level": 1e309})");
  const std::string error = StartError();
  EXPECT_THAT(error, HasSubstr("PlayerData: not valid JSON: number overflow parsing '1e309'"));
  EXPECT_THAT(error, HasSubstr("(member player_level)"));
  EXPECT_FALSE(prefs().HasKey("Player_level"));
}

}  // namespace
}  // namespace game::testing
