// The two tuning panels: defaults on creation, the first frame, steps and their bounds, reset, apply with
// good and bad texts, and close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/arena/TestApply.h"
#include "game/arena/TestApplyScenePlayer.h"
#include "tests/game/devpanels/DevPanelsFixture.h"

namespace game::testing {
namespace {

TEST(TuningPanels, CreationWritesTheForceDefaultsOnlyWhereAKeyIsAbsent) {
  struct Case {
    bool seedEnemy, seedPlayer;
    float enemy, player;  // stored after creation
  };
  const Case cases[] = {
      {false, false, 3.12f, 2.1f},
      {true, false, 5.0f, 2.1f},
      {false, true, 3.12f, 0.0f},  // an existing key keeps its value, 0 included
      {true, true, 5.0f, 0.0f},
  };
  for (const Case& c : cases) {
    PanelWorld w;
    if (c.seedEnemy) w.prefs().SetFloat("player_enemy_li", 5.0f);
    if (c.seedPlayer) w.prefs().SetFloat("enemy_player_li", 0.0f);
    content::BuildDevPanels(*w.engine);  // creation alone, before any frame
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("player_enemy_li"), c.enemy) << c.seedEnemy << c.seedPlayer;
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("enemy_player_li"), c.player) << c.seedEnemy << c.seedPlayer;
    EXPECT_NE(TestApply::Instance(*w.engine), nullptr);
    EXPECT_NE(TestApplyScenePlayer::Instance(*w.engine), nullptr);
    // The arena panel writes nothing of its own: its first-run values come from elsewhere.
    EXPECT_FALSE(w.prefs().HasKey("enemy_number"));
    EXPECT_FALSE(w.prefs().HasKey("scene_size"));
  }
  // The panels went with their engine: a new one reaches none of them.
  PanelWorld fresh;
  EXPECT_EQ(TestApply::Instance(*fresh.engine), nullptr);
  EXPECT_EQ(TestApplyScenePlayer::Instance(*fresh.engine), nullptr);
}

// The arena keys are seeded with values that differ from its reset values, 1 and 2. The force keys
// are left absent, so those inputs must show the defaults written at creation.
TEST_F(DevPanelsTest, TheFirstFrameHidesBothPanelsAndFillsTheirInputsFromTheStore) {
  prefs().SetInt("enemy_number", 4);
  prefs().SetFloat("scene_size", 2.5f);
  Build();
  for (const char* panel : {kForces, kArena}) {
    EXPECT_FALSE(Open(panel)) << panel;
    // Click reports false while the panel is hidden, so a closed panel cannot apply its texts.
    EXPECT_FALSE(devui->Click(std::string(panel) + "/btn_apply")) << panel;
    OpenPanel(panel);
    EXPECT_TRUE(Open(panel)) << panel;
  }
  EXPECT_EQ(Text(kForces, "txt_diren"), "3.12");
  EXPECT_EQ(Text(kForces, "txt_player"), "2.1");
  EXPECT_EQ(Text(kArena, "txt_diren"), "4");
  EXPECT_EQ(Text(kArena, "txt_player"), "2.5");
}

TEST_F(DevPanelsTest, ForceStepsWriteTheStoreAtOnceAndRefreshTheInputs) {
  Build();
  OpenPanel(kForces);
  struct Case {
    const char* button;
    float enemy, player;  // stored after the click, cumulative
  };
  // One step is 0.01, and every row starts from the result of the row before it: the enemy value
  // goes 3.12, 3.13, 3.14, 3.13 and then stays, while the player value goes 2.1, 2.09, 2.1, 2.11.
  // Checking both keys after each click shows that a button moves only its own value.
  const Case cases[] = {
      {"btn_d_add", 3.13f, 2.1f},   {"btn_d_add", 3.14f, 2.1f}, {"btn_d_jian", 3.13f, 2.1f},
      {"btn_p_jian", 3.13f, 2.09f}, {"btn_p_add", 3.13f, 2.1f}, {"btn_p_add", 3.13f, 2.11f},
  };
  for (const Case& c : cases) {
    Click(kForces, c.button);
    // Repeated float additions of 0.01 pick up rounding error, hence the tolerance instead of an
    // exact match.
    EXPECT_NEAR(prefs().GetFloat("player_enemy_li"), c.enemy, 1e-5) << c.button;
    EXPECT_NEAR(prefs().GetFloat("enemy_player_li"), c.player, 1e-5) << c.button;
  }
  EXPECT_EQ(Text(kForces, "txt_diren"), "3.13");
  EXPECT_EQ(Text(kForces, "txt_player"), "2.11");
  EXPECT_TRUE(Open(kForces));  // steps do not close the panel
}

TEST_F(DevPanelsTest, SceneSizeMinusNeverGoesBelowTwo) {
  struct Case {
    float before;
    const char* button;
    float after;
    const char* shown;
  };
  // One step is 0.1 and the result is raised to at least 2: 2.05 - 0.1 = 1.95 is stored as 2. The
  // last row shows that plus keeps the same floor, since 0.5 + 0.1 = 0.6 also ends at 2.
  const Case cases[] = {
      {2.05f, "btn_p_jian", 2.0f, "2"}, {2.0f, "btn_p_jian", 2.0f, "2"}, {2.3f, "btn_p_jian", 2.2f, "2.2"},
      {2.0f, "btn_p_add", 2.1f, "2.1"}, {0.5f, "btn_p_add", 2.0f, "2"},
  };
  Build();
  OpenPanel(kArena);
  for (const Case& c : cases) {
    // The store is changed behind the open panel, so the input still shows the previous case. A
    // step must start from the stored value: in the third case the input reads "2" but the store
    // holds 2.3, and the result is 2.2.
    prefs().SetFloat("scene_size", c.before);
    Click(kArena, c.button);
    EXPECT_NEAR(prefs().GetFloat("scene_size"), c.after, 1e-5) << c.before << " " << c.button;
    EXPECT_EQ(Text(kArena, "txt_player"), c.shown) << c.before << " " << c.button;
  }
}

// Unlike the scene size, this count has no lower bound. It goes 1, 0, -1, and two plus clicks
// bring it back to 1, so negative values step like any others.
TEST_F(DevPanelsTest, EnemyNumberStepsToZeroAndBelow) {
  prefs().SetInt("enemy_number", 1);
  Build();
  OpenPanel(kArena);
  Click(kArena, "btn_d_jian");
  EXPECT_EQ(prefs().GetInt("enemy_number"), 0);
  Click(kArena, "btn_d_jian");
  EXPECT_EQ(prefs().GetInt("enemy_number"), -1);
  EXPECT_EQ(Text(kArena, "txt_diren"), "-1");
  Click(kArena, "btn_d_add");
  Click(kArena, "btn_d_add");
  EXPECT_EQ(prefs().GetInt("enemy_number"), 1);
}

// Reset writes 1 and 2 to the store but leaves "5" and "3.5" in the inputs. Apply reads only the
// inputs, so a click on it straight after a reset puts 5 and 3.5 back.
TEST_F(DevPanelsTest, ArenaResetChangesTheStoreButNotTheInputsSoApplyStoresTheOldNumbers) {
  prefs().SetInt("enemy_number", 5);
  prefs().SetFloat("scene_size", 3.5f);
  Build();
  OpenPanel(kArena);
  Click(kArena, "btn_reset");
  EXPECT_EQ(prefs().GetInt("enemy_number"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("scene_size"), 2.0f);
  EXPECT_EQ(Text(kArena, "txt_diren"), "5");
  EXPECT_EQ(Text(kArena, "txt_player"), "3.5");
  EXPECT_TRUE(Open(kArena));
  Click(kArena, "btn_apply");
  EXPECT_EQ(prefs().GetInt("enemy_number"), 5);
  EXPECT_FLOAT_EQ(prefs().GetFloat("scene_size"), 3.5f);
  EXPECT_FALSE(Open(kArena));
}

TEST_F(DevPanelsTest, ForceResetRestoresTheDefaultsAndShowsThem) {
  prefs().SetFloat("player_enemy_li", 7.0f);
  prefs().SetFloat("enemy_player_li", 6.0f);
  Build();
  OpenPanel(kForces);
  // The typed "9" differs from both the seeded 7 and the default 3.12, so the check below proves
  // that reset rewrites the input as well as the store, which the arena's reset does not do.
  Type(kForces, "txt_diren", "9");
  Click(kForces, "btn_reset");
  EXPECT_FLOAT_EQ(prefs().GetFloat("player_enemy_li"), 3.12f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("enemy_player_li"), 2.1f);
  EXPECT_EQ(Text(kForces, "txt_diren"), "3.12");
  EXPECT_EQ(Text(kForces, "txt_player"), "2.1");
  EXPECT_TRUE(Open(kForces));
}

TEST_F(DevPanelsTest, AStepOverwritesUnappliedEditsWithTheStoredValues) {
  prefs().SetInt("enemy_number", 3);
  prefs().SetFloat("scene_size", 2.5f);
  Build();
  for (const char* panel : {kForces, kArena}) {
    OpenPanel(panel);
    Type(panel, "txt_diren", "9");
    Type(panel, "txt_player", "8");
    // Only the second value is stepped, yet both inputs are refilled. The step ignores the typed
    // "8": the forces go from 2.1 to 2.11 and the scene size from 2.5 to 2.6, and the "9" in the
    // other input gives way to its stored value.
    Click(panel, "btn_p_add");
  }
  EXPECT_EQ(Text(kForces, "txt_diren"), "3.12");
  EXPECT_EQ(Text(kForces, "txt_player"), "2.11");
  EXPECT_EQ(Text(kArena, "txt_diren"), "3");
  EXPECT_EQ(Text(kArena, "txt_player"), "2.6");
  // Nothing typed was stored: apply now stores what the inputs show again.
  EXPECT_FLOAT_EQ(prefs().GetFloat("player_enemy_li"), 3.12f);
  EXPECT_EQ(prefs().GetInt("enemy_number"), 3);
  Click(kArena, "btn_apply");
  EXPECT_EQ(prefs().GetInt("enemy_number"), 3);
  EXPECT_NEAR(prefs().GetFloat("scene_size"), 2.6f, 1e-5);
}

// Apply handles the texts in order, storing the first before it looks at the second. A bad first
// text therefore changes nothing, while a bad second one leaves the first already stored: "4.5"
// with "1,25" ends at 4.5 and the old 2.1. The panel closes only when both are good.
TEST_F(DevPanelsTest, ApplyStoresBothTextsAndStopsAtTheFirstThatIsNotANumber) {
  prefs().SetInt("enemy_number", 1);
  prefs().SetFloat("scene_size", 2.0f);
  Build();
  struct Case {
    const char* panel;
    const char* first;
    const char* second;
    const char* firstKey;
    const char* secondKey;
    // The first value is a float even for the arena's integer key; the small counts used here
    // convert back exactly.
    float firstStored, secondStored;  // after apply; the store is reset to the seeds before each case
    bool closes;
  };
  // The arena's first text must be a whole int32, so "3.0" is refused although it is a number, and
  // so is 99999999999, which is out of range. Spaces around a number are accepted, as " -0.5 "
  // shows.
  const Case cases[] = {
      {kForces, "4.5", "1.25", "player_enemy_li", "enemy_player_li", 4.5f, 1.25f, true},
      {kForces, "abc", "1.25", "player_enemy_li", "enemy_player_li", 3.12f, 2.1f, false},
      {kForces, "4.5", "1,25", "player_enemy_li", "enemy_player_li", 4.5f, 2.1f, false},
      {kForces, "", "1.25", "player_enemy_li", "enemy_player_li", 3.12f, 2.1f, false},
      {kForces, " -0.5 ", "1e-2", "player_enemy_li", "enemy_player_li", -0.5f, 0.01f, true},
      {kForces, "4.5", "inf", "player_enemy_li", "enemy_player_li", 4.5f, 2.1f, false},
      {kArena, "7", "1.5", "enemy_number", "scene_size", 7, 1.5f, true},  // apply does not clamp
      {kArena, "3.0", "2.5", "enemy_number", "scene_size", 1, 2.0f, false},
      {kArena, "7", "2.5x", "enemy_number", "scene_size", 7, 2.0f, false},
      {kArena, "99999999999", "2.5", "enemy_number", "scene_size", 1, 2.0f, false},
  };
  for (const Case& c : cases) {
    prefs().SetFloat("player_enemy_li", 3.12f);
    prefs().SetFloat("enemy_player_li", 2.1f);
    prefs().SetInt("enemy_number", 1);
    prefs().SetFloat("scene_size", 2.0f);
    // Without this, the message logged by an earlier refused case would satisfy the log check of a
    // later one.
    engine->log().ClearCaptured();
    OpenPanel(c.panel);
    Type(c.panel, "txt_diren", c.first);
    Type(c.panel, "txt_player", c.second);
    Click(c.panel, "btn_apply");
    std::string what = std::string(c.panel) + " [" + c.first + "] [" + c.second + "]";
    // The enemy count is stored with SetInt and the other three values with SetFloat, so each key
    // is read back through the matching getter.
    if (std::string(c.firstKey) == "enemy_number")
      EXPECT_EQ(prefs().GetInt(c.firstKey), static_cast<int>(c.firstStored)) << what;
    else
      EXPECT_FLOAT_EQ(prefs().GetFloat(c.firstKey), c.firstStored) << what;
    EXPECT_FLOAT_EQ(prefs().GetFloat(c.secondKey), c.secondStored) << what;
    EXPECT_EQ(Open(c.panel), !c.closes) << what;
    EXPECT_EQ(engine->log().Contains("is not a number"), !c.closes) << what;
    // The texts stay as typed either way.
    EXPECT_EQ(Text(c.panel, "txt_diren"), c.first) << what;
  }
}

TEST_F(DevPanelsTest, CloseHidesOnlyTheArenaPanel) {
  Build();
  OpenPanel(kForces);
  OpenPanel(kArena);
  Click(kForces, "btn_close");
  Click(kArena, "btn_close");
  EXPECT_TRUE(Open(kForces));
  EXPECT_FALSE(Open(kArena));
}

TEST_F(DevPanelsTest, WidgetsSetBeforeTheFirstFrameAreKept) {
  content::BuildDevPanels(*engine);
  duv::DevSheet& mine = devui->AddSheet("Elsewhere");
  duv::DevTextInput& input = mine.AddTextInput("value");
  TestApply::Instance(*engine)->txt_diren = &input;
  engine->Run(1);
  EXPECT_EQ(input.text(), "3.12");
  EXPECT_EQ(Text(kForces, "txt_diren"), "");  // the panel's own input was never bound
  EXPECT_EQ(Text(kForces, "txt_player"), "2.1");
}

}  // namespace
}  // namespace game::testing
