// Two games in one process: recorded alone, each plays back to the same state hashes and results when the
// other runs before it, after it or beside it frame by frame. Anything of one game kept in the process (a
// single-instance pointer, a table, an ad flag) would make one of them go another way.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/TempDataDir.h"
#include "app/replay/Playback.h"
#include "tests/app/support/RecordedScripts.h"

using namespace app::replay;
using namespace app::testing;

namespace {

// One game playing its recording; `Step` runs one frame and says whether there is more.
struct PlayingGame {
  explicit PlayingGame(const Recording& r) : game(ReplayGameDef(r)), playback(game, r, out) {}
  bool Step() { return playback.StepFrame(); }
  // The failure line, else the summary with every result line shown again.
  std::string Outcome() {
    if (!playback.failure().empty()) return "failed: " + playback.failure();
    const int exit = playback.Finish(out);
    return "exit " + std::to_string(exit) + "\n" + out.str();
  }

  app::GameApp game;
  std::ostringstream out;
  Playback playback;
};

std::string PlayAlone(const Recording& r) {
  PlayingGame g(r);
  while (g.Step()) {
  }
  return g.Outcome();
}

}  // namespace

TEST(TwoGames, EachPlaysAsAloneOneAfterTheOtherAndInterleavedFrameByFrame) {
  // Two battles that go different ways: a victory, and a defeat, a revive and a victory.
  std::vector<Recording> recordings;
  for (const char* scenario : {"win_continue", "lose_revive_win"}) {
    app::TempDataDir dir;
    Recorded rec = RecordScript(Scenario(scenario), dir);
    ASSERT_EQ(rec.scriptExit, 0) << scenario;
    recordings.push_back(Load(rec.path));
  }
  const Recording& a = recordings[0];
  const Recording& b = recordings[1];

  const std::string aloneA = PlayAlone(a);
  const std::string aloneB = PlayAlone(b);
  ASSERT_EQ(aloneA.rfind("exit 0", 0), 0u) << aloneA;
  ASSERT_EQ(aloneB.rfind("exit 0", 0), 0u) << aloneB;
  // One after the other, the first game's engine gone before the second starts.
  EXPECT_EQ(PlayAlone(b), aloneB);
  EXPECT_EQ(PlayAlone(a), aloneA);

  // Side by side: both engines live, a frame of one, then a frame of the other.
  auto first = std::make_unique<PlayingGame>(a);
  auto second = std::make_unique<PlayingGame>(b);
  bool moreA = true, moreB = true;
  while (moreA || moreB) {
    if (moreA) moreA = first->Step();
    if (moreB) moreB = second->Step();
  }
  EXPECT_GT(first->playback.hashesChecked(), 10);
  EXPECT_GT(second->playback.hashesChecked(), 10);
  EXPECT_EQ(first->Outcome(), aloneA);
  EXPECT_EQ(second->Outcome(), aloneB);
}
