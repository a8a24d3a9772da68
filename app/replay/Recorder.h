// Records a running game into a replay file: the seed, the build, the saved state it started from, every
// input given between frames (pointer, keys, typing, clicks and ad actions of scripts and the built-in
// player), a state hash every second and each result the game shows. Inputs that game code makes during a
// frame are consequences, not inputs, and are left out.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "platform/core/Engine.h"
#include "platform/core/RunMarks.h"
#include "platform/ui/UiTypes.h"

namespace app::replay {

// The windowed game's own recording (replays/session.duvr) stops here: about 9 hours of a finger moving
// every frame, far more of ordinary play. The result windows' copies are whole files of their own.
constexpr std::int64_t kSessionRecordingCap = 16 << 20;

struct RecordDef {
  std::string path;             // the replay file, replaced
  std::int64_t limitBytes = 0;  // past this size the recording ends (0: no limit)
  std::string keepDir;  // when set, each result shown keeps a whole copy of the run so far there (last 10)
  std::uint64_t seed = 1;
  bool dev = false;
  std::ostream* echo = nullptr;  // also prints each result line here
};

class Recorder final : public duv::RunMarks {
 public:
  // Opens the file and listens to the engine's input, UI and ad network. Call before the first scene
  // loads: the saved state is read now. Throws std::runtime_error when the file cannot be written. The
  // recorder must outlive the engine's objects (it is their RunMarks).
  Recorder(duv::Engine& engine, const RecordDef& def);
  ~Recorder() override;  // writes the end chunk

  void BeforeFrame();  // the inputs gathered since the last frame go to the file
  void AfterFrame();   // counts the frame; hashes the state each second
  // Inputs the taps cannot see (typing in the window, a script setting a field's text).
  void Note(Event e);
  void Mark(std::string_view what) override;
  // The file ends at the frames run so far; nothing more is written.
  void Finish();

  std::int64_t frames() const { return frames_; }

 private:
  // After each write: a refused write is reported once and ends the recording where the file ends; a
  // file at its size limit is ended there cleanly.
  void CheckWriter();
  duv::Engine& engine_;
  RecordDef def_;
  Writer writer_;
  std::vector<Event> pending_;
  duv::UiRect extent_{};  // the window's edges last recorded; the root's own box at first
  bool extentKnown_ = false;
  std::int64_t frames_ = 0;
  int results_ = 0;
  bool inFrame_ = false;
  bool finished_ = false;
};

// The line a recorded result is known by: "result 1: won, level 3, 4 kills, gold 410, at 52.35 s".
std::string OutcomeLine(duv::Engine& engine, int number, std::string_view what, std::int64_t frame);

}  // namespace app::replay
