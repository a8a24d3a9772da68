// The script command that lets a policy of the built-in player end a battle: the asked-for end, the other
// end and bad words.
#include <gtest/gtest.h>

#include "app/AutoplayCommand.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "platform/input/Input.h"

#include <sstream>

namespace {

struct Case {
  const char* command;
  bool ok;
  const char* why;  // part of the reason when it fails
};

}  // namespace

TEST(AutoplayCommand, EndsTheBattleAsAskedOrSaysWhyNot) {
  const Case cases[] = {
      {"until victory", true, ""},
      {"novice until victory", true, ""},
      {"expert until knockout", true, ""},
      {"expert until defeat", false, "autoplay expert ended the battle in victory"},
      {"sideways until victory", false, "no autoplay policy named 'sideways'"},
      {"until lunch", false,
       "wants [POLICY] until knockout|victory|defeat (policies: expert, casual, novice)"},
  };
  for (const Case& c : cases) {
    const bool knockout = std::string(c.command).find("knockout") != std::string::npos;
    SCOPED_TRACE(c.command);
    app::GameDef def;
    def.seed = 7;
    def.adOverrides = {{"worker_thread", "false"}};
    app::GameApp game(def);
    app::GameScriptHost host(game);
    std::ostringstream out;
    ASSERT_EQ(app::RunScript(
                  "wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\ntap MainUI/btn_game\nwait 5\n",
                  "start", host, out)
                  .exitCode,
              0)
        << out.str();
    duv::Result<void> played = app::AutoplayUntil(game, c.command);
    std::string why = played.error();
    EXPECT_EQ(played.ok(), c.ok) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // Stopped where the first bot (knockout) or the last went out, before the victory window.
    if (c.ok) {
      EXPECT_EQ(host.Query("state", "enemy_total_number", &why), knockout ? "1" : "0");
      EXPECT_EQ(host.Query("visible", "SuccessUI", &why), "false");
    }
  }
}
