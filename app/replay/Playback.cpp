#include "app/replay/Playback.h"

#include "app/replay/Recorder.h"
#include "app/replay/SavedState.h"
#include "app/replay/StateHash.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/PrintableText.h"
#include "platform/core/RunMarks.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace app::replay {

namespace {
constexpr double kFrame = 1.0 / kFramesPerSecond;

std::string Seconds(std::int64_t frame) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(frame) / kFramesPerSecond);
  return buf;
}

// What the engine's marks point at once the playback is gone.
class NoMarks final : public duv::RunMarks {
 public:
  void Mark(std::string_view) override {}
};
NoMarks noMarks;
}  // namespace

class Playback::Marks final : public duv::RunMarks {
 public:
  explicit Marks(Playback& p) : p_(p) {}
  void Mark(std::string_view what) override { p_.Shown(what); }

 private:
  Playback& p_;
};

GameDef ReplayGameDef(const Recording& recording) {
  GameDef def;
  def.seed = recording.header.seed;
  def.dev = recording.header.dev;
  def.adOverrides = {{"worker_thread", "false"}};
  // The recorded window's edges, not the playing one's, place what is anchored to them.
  def.shareWindowExtent = false;
  std::vector<SavedValue> saved = recording.header.saved;
  def.prepare = [saved](duv::Engine& e) { RestoreSavedState(e.Get<duv::Preferences>(), saved); };
  return def;
}

Playback::Playback(GameApp& game, const Recording& recording, std::ostream& out)
    : game_(game), recording_(recording), out_(out), marks_(std::make_unique<Marks>(*this)) {
  game.engine().AddServiceAlias<duv::RunMarks>(*marks_);
}

Playback::~Playback() {
  // The game is held by reference and can outlive this object, while marks_ dies with it, so the
  // engine is pointed at the static noMarks first.
  game_.engine().AddServiceAlias<duv::RunMarks>(noMarks);
}

void Playback::Feed(const Event& e) {
  duv::Engine& engine = game_.engine();
  auto& input = engine.Get<duv::Input>();
  auto& ui = engine.Get<duv::UiRoot>();
  using K = Event::Kind;
  switch (e.kind) {
    case K::Press:
      input.Feed({duv::InputEvent::Kind::Press, {e.x, e.y}, {}});
      break;
    case K::Move:
      input.Feed({duv::InputEvent::Kind::Move, {e.x, e.y}, {}});
      break;
    case K::Release:
      input.Feed({duv::InputEvent::Kind::Release, {e.x, e.y}, {}});
      break;
    case K::Key:
      input.Feed({duv::InputEvent::Kind::Key, {}, e.text});
      break;
    case K::Click: {
      duv::UiClickResult r = ui.Click(e.text);
      if (!r.clicked)
        failure_ = "the replay left the record at " + Seconds(frame_) + ": it cannot click " +
                   duv::Printable(e.text) + " (" + r.reason + ")";
      break;
    }
    case K::SetText: {
      duv::UiObject* o = ui.FindByPath(e.text);
      if (duv::UiInputText* field = o ? o->AsInputText() : nullptr)
        field->SetText(e.text2);
      else
        failure_ = "the replay left the record at " + Seconds(frame_) + ": no input field at " +
                   duv::Printable(e.text);
      break;
    }
    case K::Type:
      ui.TypeText(e.text);
      break;
    case K::WindowExtent:
      ui.SetWindowExtent({e.x, e.y, e.w, e.h});
      break;
    case K::Backspace:
      ui.DeleteBackward();
      break;
    case K::AdClose:
      if (auto* ads = engine.Find<duv::SimulatedAdNetwork>(); !ads || !ads->CloseShownAd())
        failure_ = "the replay left the record at " + Seconds(frame_) + ": no ad on the screen to close";
      break;
    case K::AdFill:
      if (auto* ads = engine.Find<duv::SimulatedAdNetwork>()) ads->SetFillRate(e.x);
      break;
  }
}

bool Playback::StepFrame() {
  if (done()) return false;
  // Events go in before the step so that the frame they were recorded for sees them. They must be
  // sorted by frame: one whose frame has already passed would never match and would hold up those
  // behind it.
  while (nextEvent_ < recording_.events.size() && recording_.events[nextEvent_].frame == frame_ &&
         failure_.empty())
    Feed(recording_.events[nextEvent_++]);
  if (!failure_.empty()) return false;
  game_.Step(kFrame);
  ++frame_;
  if (afterFrame) afterFrame(frame_);
  // After the 120th step frame_ is 120, so the hash recorded for second 2 is compared. Seconds
  // with no recorded hash are passed over.
  if (frame_ % kFramesPerSecond == 0) {
    const std::int64_t second = frame_ / kFramesPerSecond;
    while (nextHash_ < recording_.hashes.size() && recording_.hashes[nextHash_].second < second) ++nextHash_;
    if (nextHash_ < recording_.hashes.size() && recording_.hashes[nextHash_].second == second) {
      ++hashesChecked_;
      // Shown may have set failure_ during the step; the test for empty keeps that earlier
      // message.
      if (HashSimulation(game_.engine()) != recording_.hashes[nextHash_].hash && failure_.empty())
        failure_ = "the simulation differs from the record at second " + std::to_string(second) +
                   " (its state hash)";
      ++nextHash_;
    }
  }
  return failure_.empty();
}

void Playback::Shown(std::string_view what) {
  const std::int64_t frame = frame_ + 1;  // marks come during the frame being run
  ++results_;
  const std::string line = OutcomeLine(game_.engine(), static_cast<int>(results_), what, frame);
  out_ << line << "\n" << std::flush;
  if (!failure_.empty()) return;
  if (results_ > recording_.outcomes.size())
    failure_ = "the replay shows a result the record does not have: " + line;
  else if (recording_.outcomes[results_ - 1].line != line)
    failure_ = "the replay's result differs from the record's: " +
               duv::Printable(recording_.outcomes[results_ - 1].line);
}

int Playback::Finish(std::ostream& out) {
  if (failure_.empty() && results_ < recording_.outcomes.size())
    failure_ =
        "the record shows a result the replay did not: " + duv::Printable(recording_.outcomes[results_].line);
  if (!failure_.empty()) {
    out << "replay: " << failure_ << "\n";
    return 1;
  }
  out << "replay: matches the record (" << results_ << " results, " << hashesChecked_ << " state hashes";
  if (!recording_.endFrame) out << "; the recording run was cut short at " << Seconds(recording_.LastFrame());
  out << ")\n";
  return 0;
}

}  // namespace app::replay
