#include "app/replay/Recorder.h"

#include <cstdio>
#include <stdexcept>

#include "app/BuildVersion.h"
#include "app/replay/ReplayStore.h"
#include "app/replay/SavedState.h"
#include "app/replay/StateHash.h"
#include "game/data/MoneyDataChange.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace app::replay {

std::string OutcomeLine(duv::Engine& engine, int number, std::string_view what, std::int64_t frame) {
  game::GameMainUI* hub = game::GameMainUI::GetInstance(engine);
  char line[200];
  std::snprintf(line, sizeof line, "result %d: %.*s, level %d, %d kills, gold %d, at %.2f s", number,
                static_cast<int>(what.size()), what.data(), hub ? hub->playerDatas.player_level : 0,
                hub ? hub->fire_enemy_number : 0, game::MoneyDataChange::OnGetTotalGold(engine),
                static_cast<double>(frame) / kFramesPerSecond);
  return line;
}

Recorder::Recorder(duv::Engine& engine, const RecordDef& def) : engine_(engine), def_(def) {
  Header h;
  h.buildVersion = BuildVersion();
  h.seed = def.seed;
  h.dev = def.dev;
  h.saved = SnapshotSavedState(engine.Get<duv::Preferences>());
  std::string error;
  if (!writer_.Open(def.path, h, &error)) throw std::runtime_error(error);
  writer_.SetLimit(def.limitBytes);
  auto keep = [this](Event e) {
    if (inFrame_ || finished_) return;
    e.frame = frames_;
    pending_.push_back(std::move(e));
  };
  engine.Get<duv::Input>().SetEventTap([keep](const duv::InputEvent& in) {
    Event e;
    e.x = in.pos.x;
    e.y = in.pos.y;
    switch (in.kind) {
      case duv::InputEvent::Kind::Press:
        e.kind = Event::Kind::Press;
        break;
      case duv::InputEvent::Kind::Move:
        e.kind = Event::Kind::Move;
        break;
      case duv::InputEvent::Kind::Release:
        e.kind = Event::Kind::Release;
        break;
      case duv::InputEvent::Kind::Key:
        e = Event{};
        e.kind = Event::Kind::Key;
        e.text = in.key;
        break;
    }
    keep(std::move(e));
  });
  engine.Get<duv::UiRoot>().SetClickTap([keep](std::string_view path) {
    Event e;
    e.kind = Event::Kind::Click;
    e.text = std::string(path);
    keep(std::move(e));
  });
  if (auto* ads = engine.Find<duv::SimulatedAdNetwork>())
    ads->SetActionTap([keep](std::string_view action, double value) {
      Event e;
      e.kind = action == "fill" ? Event::Kind::AdFill : Event::Kind::AdClose;
      if (e.kind == Event::Kind::AdFill) e.x = static_cast<float>(value);
      keep(std::move(e));
    });
  engine.AddServiceAlias<duv::RunMarks>(*this);
}

Recorder::~Recorder() {
  Finish();
}

void Recorder::Finish() {
  if (finished_) return;
  finished_ = true;
  writer_.End(frames_);
  writer_.Close();
}

void Recorder::Note(Event e) {
  if (inFrame_ || finished_) return;
  e.frame = frames_;
  pending_.push_back(std::move(e));
}

void Recorder::BeforeFrame() {
  // The window's edges as the game sees them this frame: anchored buttons sit where they put them.
  if (const auto* ui = engine_.Find<duv::UiRoot>()) {
    const duv::UiRect w = ui->windowExtent();
    if (!extentKnown_) extent_ = {0, 0, ui->width(), ui->height()};
    extentKnown_ = true;
    if (!(w == extent_)) {
      extent_ = w;
      Event e;
      e.frame = frames_;
      e.kind = Event::Kind::WindowExtent;
      e.x = w.x;
      e.y = w.y;
      e.w = w.width;
      e.h = w.height;
      pending_.push_back(e);
    }
  }
  if (!finished_) writer_.Frame(frames_, pending_);
  pending_.clear();
  inFrame_ = true;
  CheckWriter();
}

void Recorder::AfterFrame() {
  inFrame_ = false;
  ++frames_;
  if (!finished_ && frames_ % kFramesPerSecond == 0)
    writer_.Hash({frames_ / kFramesPerSecond, HashSimulation(engine_)});
  CheckWriter();
}

void Recorder::CheckWriter() {
  if (finished_) return;
  const double seconds = static_cast<double>(frames_) / kFramesPerSecond;
  char at[32];
  std::snprintf(at, sizeof at, "%.2f s", seconds);
  if (!writer_.error().empty()) {
    finished_ = true;
    engine_.log().Error(writer_.error() + "; the recording ends at " + at);
  } else if (writer_.Full()) {
    engine_.log().Warning("the replay " + def_.path + " reached its size limit of " +
                          duv::SizeText(static_cast<std::size_t>(def_.limitBytes)) + " at " + at +
                          "; it ends there, and later results keep no replay");
    Finish();
  }
}

void Recorder::Mark(std::string_view what) {
  if (finished_) return;
  // A result shows during a frame: it belongs to the frame being run.
  const std::int64_t frame = frames_ + (inFrame_ ? 1 : 0);
  ++results_;
  const std::string line = OutcomeLine(engine_, results_, what, frame);
  writer_.Result({frame, line});
  if (def_.echo) *def_.echo << line << "\n" << std::flush;
  CheckWriter();
  if (def_.keepDir.empty() || finished_) return;
  std::string error;
  if (KeepReplay(def_.path, frame, def_.keepDir, std::string(what), &error).empty())
    engine_.log().Warning("replay not kept: " + error);
}

}  // namespace app::replay
