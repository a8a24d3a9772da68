#include "app/replay/ReplayRun.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/BuildVersion.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayControls.h"
#include "app/replay/ReplayStore.h"
#include "app/replay/VideoEncoder.h"
#include "platform/core/PrintableText.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataDir.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace app::replay {

namespace {

int Headless(const Recording& r, std::ostream& out) {
  GameApp game(ReplayGameDef(r));
  Playback playback(game, r, out);
  while (playback.StepFrame()) {
  }
  return playback.Finish(out);
}

// The window's own events never reach the game: it plays only what was recorded; its keys steer the
// watching (ReplayControls).
int Windowed(const Recording& r, std::optional<double> from, std::ostream& out) {
  GameDef def = ReplayGameDef(r);
  def.window = true;
  GameApp game(def);
  Playback playback(game, r, out);
  std::int64_t start = from ? std::llround(*from * kFramesPerSecond) : 0;
  // Without a start time, watching begins at the last result but one: with results at frames 3000,
  // 7200 and 9000 it starts at 7200.
  if (!from && r.outcomes.size() >= 2) start = r.outcomes[r.outcomes.size() - 2].frame;
  if (start > 0) {
    out << "replay: running undrawn to " << static_cast<double>(start) / kFramesPerSecond << " s\n"
        << std::flush;
    game.renderer()->SetFrameDrawing(false);
    while (playback.frame() < start && playback.StepFrame()) {
    }
    game.renderer()->SetFrameDrawing(true);
  }
  duv::Input keys;
  duv::FramePacer pacer(60);
  ReplayControls controls;
  std::string shownTitle;
  while (!playback.done()) {
    pacer.Tick();
    if (!game.window()->PollEvents(&keys)) {
      out << "replay: the window was closed at " << static_cast<double>(playback.frame()) / kFramesPerSecond
          << " s\n";
      // Leaving early is no mismatch, so Finish, which would miss the results not yet shown, is
      // not called.
      return 0;
    }
    keys.OnStage(duv::FrameStage::Input);
    const int steps = controls.FramesNow(keys);
    for (int i = 0; i < steps; ++i)
      if (!playback.StepFrame()) break;
    if (steps == 0) game.renderer()->RenderNow();
    const std::string title = controls.Title(static_cast<double>(playback.frame()) / kFramesPerSecond);
    // The title shows tenths of a second, so most frames leave it unchanged and need no call to
    // the window system.
    if (shownTitle != title) {
      SDL_SetWindowTitle(game.window()->sdlWindow(), title.c_str());
      shownTitle = title;
    }
  }
  return playback.Finish(out);
}

void Progress(std::ostream& err, double done, double total) {
  constexpr int kWidth = 30;
  // Held at 1 so that the count of dots below cannot go negative. At 6 of 24 s the bar has 7 marks
  // and reads 25%.
  const double f = total > 0 ? std::min(1.0, done / total) : 1.0;
  const int filled = static_cast<int>(f * kWidth);
  char line[128];
  std::snprintf(line, sizeof line, "\rvideo [%s%s] %3d%% %.1f/%.1f s", std::string(filled, '#').c_str(),
                std::string(kWidth - filled, '.').c_str(), static_cast<int>(f * 100), done, total);
  err << line << std::flush;
}

int Video(const Recording& r, const ReplayRunDef& d, std::ostream& out, std::ostream& err) {
  const std::int64_t last = r.LastFrame();
  const std::int64_t from = std::llround(d.from.value_or(0) * kFramesPerSecond);
  // An end past the recording is pulled back to its last frame, so a start beyond that frame is
  // refused below.
  const std::int64_t to = std::min<std::int64_t>(last, d.to ? std::llround(*d.to * kFramesPerSecond) : last);
  if (from >= to) {
    err << "duvuve: --from must come before --to, within the replay's " << static_cast<double>(last) / 60
        << " s\n";
    return 2;
  }
  // The length test comes first: on a shorter name the subtraction would wrap.
  const bool gif = d.video.size() > 4 && d.video.compare(d.video.size() - 4, 4, ".gif") == 0;
  // A GIF keeps every fifth frame: 12 a second is smooth enough and keeps the file small.
  const int every = gif ? 5 : 2;
  GameDef def = ReplayGameDef(r);
  def.window = true;
  def.hiddenWindow = true;
  GameApp game(def);
  game.renderer()->SetFrameDrawing(false);  // only the frames read for the video are drawn
  // Result lines are gathered here and printed after the progress bar is done, so they do not
  // break into it.
  std::ostringstream lines;
  Playback playback(game, r, lines);
  VideoEncoder encoder;
  bool started = false;
  duv::Image frame;
  const double total = static_cast<double>(to - from) / kFramesPerSecond;
  while (playback.frame() < to && playback.StepFrame()) {
    // With a start at frame 600 and every second frame kept, the first picture is frame 602.
    if (playback.frame() <= from || (playback.frame() - from) % every != 0) continue;
    if (!game.renderer()->ReadFrame(frame)) {
      err << "duvuve: cannot read the rendered frame\n";
      return 2;
    }
    std::string error;
    // The encoder starts with the first picture, because its size is known only then.
    if (!started &&
        !(started = encoder.Start(d.video, frame.width, frame.height, kFramesPerSecond / every, &error))) {
      err << "duvuve: " << error << "\n";
      return 2;
    }
    if (!encoder.Write(frame.pixels.data(), frame.pixels.size())) {
      err << "\nduvuve: ffmpeg stopped taking frames\n";
      return 2;
    }
    // Both spacings, 2 and 5, divide 30, so each half second falls on a kept frame.
    if ((playback.frame() - from) % 30 == 0)
      Progress(err, static_cast<double>(playback.frame() - from) / 60, total);
  }
  Progress(err, total, total);
  err << "\n";
  std::string error;
  // Nothing was started when the range is shorter than one spacing, such as three frames for a
  // GIF, or when the replay failed before the first picture.
  if (!started || !encoder.Finish(&error)) {
    err << "duvuve: " << (started ? error : "no frame to encode") << "\n";
    return 2;
  }
  out << lines.str();
  // The video made up to that point stays on disk; only the exit code and this line tell that the
  // run left the record.
  if (!playback.failure().empty()) {
    out << "replay: " << playback.failure() << "\n";
    return 1;
  }
  out << "wrote " << d.video << ": " << total << " s from " << static_cast<double>(from) / 60 << " s\n";
  return 0;
}

}  // namespace

int RunReplay(const ReplayRunDef& d, std::ostream& out, std::ostream& err) {
  std::string path = d.file;
  if (path == "last") {
    std::string error;
    const std::string data = duv::ResolveDataDir(d.dataDir, &error);
    if (data.empty()) {
      err << "duvuve: " << error << "\n";
      return 2;
    }
    path = LastKeptReplay(ReplayDir(data));
    if (path.empty()) {
      err << "duvuve: no replay kept in " << ReplayDir(data) << " yet: finish a battle first\n";
      return 2;
    }
  }
  std::string error;
  std::optional<Recording> r = Read(path, BuildVersion(), &error);
  if (!r) {
    err << "duvuve: " << error << "\n";
    return 2;
  }
  out << "replay " << duv::Printable(path) << ": seed " << r->header.seed << ", " << r->outcomes.size()
      << " results, " << static_cast<double>(r->LastFrame()) / kFramesPerSecond << " s\n";
  if (!d.video.empty()) return Video(*r, d, out, err);
  if (d.headless) return Headless(*r, out);
  return Windowed(*r, d.from, out);
}

}  // namespace app::replay
