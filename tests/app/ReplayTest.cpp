// Replays against the real game: a recorded run plays back to the same results and state hashes, a file cut
// short still plays, a damaged or foreign file is refused with one line, a disturbed simulation is caught at
// the first second that differs, and the result windows keep the newest ten for --replay last.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BuildVersion.h"
#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "app/TempDataDir.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayRun.h"
#include "app/replay/ReplayStore.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"
#include "tests/app/support/RecordedScripts.h"

namespace fs = std::filesystem;
using namespace app::replay;
using namespace app::testing;

namespace {

struct Replayed {
  int exit = -1;
  std::string out;
  std::string failure;
};

Replayed Replay(const Recording& r, std::function<void(duv::Engine&, std::int64_t)> disturb = {}) {
  app::GameApp game(ReplayGameDef(r));
  std::ostringstream out;
  Playback playback(game, r, out);
  if (disturb) playback.afterFrame = [&game, &disturb](std::int64_t frame) { disturb(game.engine(), frame); };
  while (playback.StepFrame()) {
  }
  Replayed result;
  result.failure = playback.failure();
  result.exit = playback.Finish(out);
  result.out = out.str();
  return result;
}

}  // namespace

// Each way a battle ends, from the whole-game scenarios: the replay shows the same results and every
// second's state hash agrees.
TEST(Replay, EachResultPathPlaysBackAsRecorded) {
  struct Case {
    const char* scenario;
    std::vector<std::string> results;  // the words of the results, in order
  };
  for (const Case& c : {Case{"win_continue", {"won"}}, Case{"arena_lose", {"lost"}},
                        Case{"lose_revive_win", {"lost", "won"}}}) {
    SCOPED_TRACE(c.scenario);
    app::TempDataDir dir;
    Recorded rec = RecordScript(Scenario(c.scenario), dir);
    ASSERT_EQ(rec.scriptExit, 0);
    Recording r = Load(rec.path);
    ASSERT_EQ(r.outcomes.size(), c.results.size());
    for (std::size_t i = 0; i < c.results.size(); ++i)
      EXPECT_NE(r.outcomes[i].line.find(": " + c.results[i] + ","), std::string::npos) << r.outcomes[i].line;
    ASSERT_TRUE(r.endFrame);
    EXPECT_EQ(static_cast<std::int64_t>(r.hashes.size()), *r.endFrame / 60);
    Replayed p = Replay(r);
    EXPECT_EQ(p.exit, 0) << p.out;
    for (const Outcome& o : r.outcomes) EXPECT_NE(p.out.find(o.line + "\n"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("matches the record"), std::string::npos);
  }
}

// The saved state the run started from travels in the file: a player at level 12 with gold meets the
// level's bots again in the replay, which starts from an empty store.
TEST(Replay, StartsFromTheRecordedSavedState) {
  app::TempDataDir dir;
  const std::string script =
      "wait 3\nads close\nframes 1\ntap MainUI/btn_game\nwait 6\nexpect state player_level 12\n";
  Recorded rec = RecordScript(script, dir, "", [](duv::Engine& e) {
    auto& prefs = e.Get<duv::Preferences>();
    prefs.SetInt("Player_level", 12);
    prefs.SetInt("Player_total_gold", 900);
    prefs.SetInt("OpenStartUI", 1);
  });
  ASSERT_EQ(rec.scriptExit, 0);
  Recording r = Load(rec.path);
  EXPECT_EQ(Replay(r).exit, 0);
}

// A disturbance too small to see (the player's top moved by a millimetre) is caught at the first second
// after it, and named.
TEST(Replay, ADisturbedSimulationFailsAtTheFirstSecondThatDiffers) {
  app::TempDataDir dir;
  Recorded rec = RecordScript(Scenario("win_continue"), dir);
  ASSERT_EQ(rec.scriptExit, 0);
  Recording r = Load(rec.path);
  Replayed p = Replay(r, [](duv::Engine& engine, std::int64_t frame) {
    if (frame != 13 * 60 + 20) return;
    game::GameMainUI* hub = game::GameMainUI::GetInstance(engine);
    duv::GameObject* top = hub ? hub->player.get() : nullptr;
    ASSERT_TRUE(top);
    top->transform().SetPosition(top->transform().position() + duv::Vec3{0.001f, 0, 0});
  });
  EXPECT_EQ(p.exit, 1);
  EXPECT_EQ(p.failure, "the simulation differs from the record at second 14 (its state hash)");
}

// A run killed while writing leaves a file that reads up to the last whole chunk and plays that far.
TEST(Replay, AFileCutShortReadsAndPlaysUpToItsLastWholeFrame) {
  app::TempDataDir dir;
  Recorded rec = RecordScript(Scenario("lose_revive_win"), dir);
  ASSERT_EQ(rec.scriptExit, 0);
  const std::string bytes = ReadText(rec.path);
  Recording whole = Load(rec.path);
  std::size_t readable = 0;
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    std::string error;
    auto r = Parse(bytes.substr(0, cut), "cut", app::BuildVersion(), &error);
    if (!r) {
      EXPECT_NE(error.find("header"), std::string::npos)
          << cut << ": " << error;  // only before the header ends
      EXPECT_EQ(readable, 0u) << "a cut after a readable one failed: " << error;
      continue;
    }
    ++readable;
    EXPECT_FALSE(r->endFrame);
    ASSERT_LE(r->events.size(), whole.events.size());
    EXPECT_TRUE(std::equal(r->events.begin(), r->events.end(), whole.events.begin())) << cut;
    // Whole frames only: the frame of the last input read has no more inputs in the whole file.
    const std::size_t n = r->events.size();
    if (n > 0 && n < whole.events.size()) {
      EXPECT_NE(whole.events[n].frame, whole.events[n - 1].frame) << cut;
    }
  }
  EXPECT_GT(readable, 0u);
  // Half the file: every result and hash in it is shown again.
  std::string error;
  auto half = Parse(bytes.substr(0, bytes.size() / 2), "half", app::BuildVersion(), &error);
  ASSERT_TRUE(half) << error;
  Replayed p = Replay(*half);
  EXPECT_EQ(p.exit, 0) << p.out;
  EXPECT_NE(p.out.find("cut short"), std::string::npos) << p.out;
}

// The recording stops where the disk stops taking it (the file size limit stands for a full disk here) or at
// its size limit: told once, and the file ends at a whole frame, so it reads and plays back to where it
// ends.
TEST(Replay, ARecordingTheDiskRefusesOrThatReachesItsLimitEndsAtAWholeFrame) {
  struct Case {
    const char* what;
    bool diskRefuses;  // else: the recording's own size limit
    const char* told;
  };
  const Case cases[] = {
      {"the disk refuses", true, "the recording ends at"},
      {"its size limit", false, "reached its size limit of 6 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::TempDataDir dir;
    app::GameDef def;
    def.seed = 7;
    def.adOverrides = {{"worker_thread", "false"}};
    def.recordPath = dir.path() + "/run.duvr";
    if (!c.diskRefuses) def.recordLimitBytes = 6 * 1024;
    app::GameApp game(def);
    game.engine().log().SetStderr(false);
    game.engine().log().SetCapture(true);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto& input = game.engine().Get<duv::Input>();
    for (int f = 0; f < 60 * 20; ++f) {
      if (c.diskRefuses && f == 60 * 5) {
        // From here on no file of this process may grow past what the recording holds now.
        signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved;
        full.rlim_cur = fs::file_size(def.recordPath) + 100;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
      }
      // A finger moving every frame: a record each frame.
      input.Feed({duv::InputEvent::Kind::Move, {300.0f + static_cast<float>(f % 200), 900.0f}, {}});
      game.Step(1.0 / 60);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    int told = 0;
    for (const auto& line : game.engine().log().Captured())
      if (line.find(c.told) != std::string::npos) ++told;
    EXPECT_EQ(told, 1) << ::testing::PrintToString(game.engine().log().Captured());

    Recording r = Load(def.recordPath);
    EXPECT_GT(r.LastFrame(), 60);
    EXPECT_LT(r.LastFrame(), 60 * 20);
    EXPECT_EQ(r.endFrame.has_value(), !c.diskRefuses) << "a limit ends the file with its end chunk";
    if (!c.diskRefuses) {
      EXPECT_LE(fs::file_size(def.recordPath), 6u * 1024 + 256);
    }
    Replayed p = Replay(r);
    EXPECT_EQ(p.exit, 0) << p.out;
  }
}

// What game code feeds during a frame is a consequence of the recorded inputs, not an input: a recording
// keeps only what came between frames.
TEST(Replay, InputsFedDuringAFrameAreNotRecorded) {
  // Presses a key and sets the ad fill rate in the middle of every frame, as game code could.
  class Meddler final : public duv::System {
   public:
    explicit Meddler(duv::Engine& e) : e_(e) {}
    void OnStage(duv::FrameStage stage) override {
      if (stage != duv::FrameStage::Routines) return;
      e_.Get<duv::Input>().PressKey("m");
      e_.Get<duv::SimulatedAdNetwork>().SetFillRate(1);
    }

   private:
    duv::Engine& e_;
  };
  app::TempDataDir dir;
  const std::string path = dir.path() + "/run.duvr";
  {
    app::GameDef def;
    def.recordPath = path;
    app::GameApp game(def);
    game.engine().AddSystem<Meddler>(game.engine());
    game.engine().Get<duv::Input>().PressKey("k");  // between frames: an input
    for (int i = 0; i < 30; ++i) game.Step(1.0 / 60);
  }
  Recording r = Load(path);
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].kind, Event::Kind::Key);
  EXPECT_EQ(r.events[0].text, "k");
  EXPECT_EQ(r.events[0].frame, 0);
  EXPECT_EQ(r.endFrame, 30);
}

// The window's edges (a 20:9 phone) place the anchored buttons a recorded tap lands on: a change of them is
// recorded as an input, and the playback puts the recorded edges back at that frame.
TEST(Replay, TheWindowsEdgesAreRecordedAndPlayedBack) {
  app::TempDataDir dir;
  const std::string path = dir.path() + "/run.duvr";
  const duv::UiRect tall{0, -240, 1080, 2400};
  {
    app::GameDef def;
    def.recordPath = path;
    app::GameApp game(def);
    for (int i = 0; i < 10; ++i) game.Step(1.0 / 60);
    game.engine().Get<duv::UiRoot>().SetWindowExtent(tall);
    for (int i = 0; i < 10; ++i) game.Step(1.0 / 60);
  }
  Recording r = Load(path);
  ASSERT_EQ(r.events.size(), 1u) << "the design surface's own box at first is no change";
  EXPECT_EQ(r.events[0].kind, Event::Kind::WindowExtent);
  EXPECT_EQ(r.events[0].frame, 10);
  EXPECT_EQ((duv::UiRect{r.events[0].x, r.events[0].y, r.events[0].w, r.events[0].h}), tall);
  duv::UiRect before{}, after{};
  Replay(r, [&](duv::Engine& e, std::int64_t frame) {
    if (frame == 5) before = e.Get<duv::UiRoot>().windowExtent();
    if (frame == 15) after = e.Get<duv::UiRoot>().windowExtent();
  });
  EXPECT_EQ(before, (duv::UiRect{0, 0, 1080, 1920}));
  EXPECT_EQ(after, tall);
}

// Bad files are refused with one line that says why; nothing is played.
TEST(Replay, DamagedOrForeignFilesAreRefusedWithOneLine) {
  app::TempDataDir dir;
  Recorded rec = RecordScript(
      "wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\ntap MainUI/btn_game\nwait 2\n", dir);
  ASSERT_EQ(rec.scriptExit, 0);
  const std::string good = ReadText(rec.path);
  Recording r = Load(rec.path);
  ASSERT_GT(r.events.size(), 1u);

  std::string flipped = good;
  flipped[good.size() * 2 / 3] ^= 0x20;
  std::string otherFormat = good;
  otherFormat[9] = 7;
  struct Case {
    const char* what;
    std::string bytes;
    std::string buildVersion;
    const char* expected;
  };
  const Case cases[] = {
      {"a changed byte", flipped, app::BuildVersion(), "damaged at byte"},
      {"not a replay", "# a script\nwait 3\n", app::BuildVersion(), "not a DuvUve replay"},
      {"another format", otherFormat, app::BuildVersion(), "replay format 7"},
      {"another build", good, "0.0.1+0000000000", "cannot replay it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, "f.duvr", c.buildVersion, &error));
    EXPECT_EQ(error.rfind("f.duvr: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // The command line: one line on the error stream, exit 2.
  const std::string damaged = dir.path() + "/damaged.duvr";
  std::ofstream(damaged, std::ios::binary) << flipped;
  std::ostringstream out, err;
  ReplayRunDef def;
  def.file = damaged;
  def.headless = true;
  EXPECT_EQ(RunReplay(def, out, err), 2);
  EXPECT_EQ(out.str(), "");
  const std::string message = err.str();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// Each result window keeps a whole replay of the run so far; the newest ten stay and "last" plays the newest.
TEST(Replay, ResultWindowsKeepTheNewestTenForReplayLast) {
  app::TempDataDir data;
  const std::string kept = ReplayDir(data.path());
  // Older copies from earlier sessions, to be pushed out.
  fs::create_directories(kept);
  for (int i = 0; i < 10; ++i)
    std::ofstream(kept + "/replay-20000101-00000" + std::to_string(i) + "-0000000-won.duvr") << "old";
  Recorded rec = RecordScript(Scenario("lose_revive_win"), data, kept);
  ASSERT_EQ(rec.scriptExit, 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kept)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 10u);
  EXPECT_NE(names[8].find("-lost.duvr"), std::string::npos) << names[8];
  EXPECT_NE(names[9].find("-won.duvr"), std::string::npos) << names[9];
  EXPECT_EQ(names[0], "replay-20000101-000002-0000000-won.duvr");  // the two oldest went

  // The first kept copy ends at the defeat, whole, with only that result.
  Recording lost = Load(kept + "/" + names[8]);
  ASSERT_TRUE(lost.endFrame);
  EXPECT_EQ(lost.outcomes.size(), 1u);
  EXPECT_EQ(Replay(lost).exit, 0);

  std::ostringstream out, err;
  ReplayRunDef def;
  def.file = "last";
  def.dataDir = data.path();
  def.headless = true;
  EXPECT_EQ(RunReplay(def, out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find(names[9]), std::string::npos);
  EXPECT_NE(out.str().find("2 results"), std::string::npos) << out.str();
}

// The video path: a short clip cut from a replay comes out as the file type asked for. Needs Debian's
// ffmpeg (scripts/setup.sh installs it).
TEST(Replay, AClipOfAReplayIsEncodedByItsExtension) {
  if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
  app::TempDataDir dir;
  Recorded rec = RecordScript("wait 1\n", dir);
  ASSERT_EQ(rec.scriptExit, 0);
  struct Case {
    const char* name;
    std::string magic;
    std::size_t at;
  };
  for (const Case& c : {Case{"clip.gif", "GIF89a", 0}, Case{"clip.mp4", "ftyp", 4}}) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    ReplayRunDef def;
    def.file = rec.path;
    def.video = dir.path() + "/" + c.name;
    def.from = 0.5;
    def.to = 0.8;
    ASSERT_EQ(RunReplay(def, out, err), 0) << out.str() << err.str();
    EXPECT_NE(err.str().find("100%"), std::string::npos);  // the progress bar ran to its end
    EXPECT_EQ(ReadText(def.video).substr(c.at, c.magic.size()), c.magic);
  }
}
