// `duvuve --replay FILE`: plays a recorded run again headless (checking it), in a window (to watch, with
// pause, double speed and frame steps) or offscreen into a video.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace app::replay {

struct ReplayRunDef {
  std::string file;     // a replay file, or "last": the newest kept in the data folder
  std::string dataDir;  // where "last" is looked for ("" for the default data folder)
  bool headless = false;
  std::string video;  // .mp4 or .gif: render offscreen and encode
  // Seconds of the replay the video covers; in a window, `from` is where watching starts (the frames before
  // run undrawn). A window without `from` starts at the result before the last one, so a session's last
  // battle is not watched from the game's start.
  std::optional<double> from, to;
};

// Exit status: 0 the replay matched its record, 1 it did not, 2 the file could not be used.
int RunReplay(const ReplayRunDef& def, std::ostream& out, std::ostream& err);

}  // namespace app::replay
