// Plays a recording back into a game built from it: the same seed and saved state, each recorded input fed
// before its frame, the state hash checked every second and each result the game shows compared with the
// recorded one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameApp.h"
#include "app/replay/ReplayFile.h"

namespace app::replay {

// How a game for a replay is built: the recording's seed and dev panels, its saved state written before
// the first scene, the ad network on the main thread as when it was recorded. The caller adds the window.
GameDef ReplayGameDef(const Recording& recording);

class Playback {
 public:
  // `out` receives each result line as it is shown again.
  Playback(GameApp& game, const Recording& recording, std::ostream& out);
  ~Playback();

  // Feeds the next frame's inputs and runs it. False once the recording is over or the run went another
  // way than the record (see failure()).
  bool StepFrame();
  bool done() const { return frame_ >= recording_.LastFrame() || !failure_.empty(); }
  std::int64_t frame() const { return frame_; }
  // One line on how the run left the record; empty while it follows it.
  const std::string& failure() const { return failure_; }
  // After the last frame: checks that every recorded result was shown again. 0 when the replay matched,
  // 1 when it did not; prints the summary line.
  int Finish(std::ostream& out);
  int hashesChecked() const { return hashesChecked_; }

  // Tests: runs after each frame, before its hash is taken (an injected disturbance).
  std::function<void(std::int64_t frame)> afterFrame;

 private:
  class Marks;
  void Feed(const Event& e);
  void Shown(std::string_view what);
  GameApp& game_;
  const Recording& recording_;
  std::ostream& out_;
  std::unique_ptr<Marks> marks_;
  std::size_t nextEvent_ = 0, nextHash_ = 0, results_ = 0;
  std::int64_t frame_ = 0;
  int hashesChecked_ = 0;
  std::string failure_;
};

}  // namespace app::replay
