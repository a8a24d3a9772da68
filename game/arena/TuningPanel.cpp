/*
 * Connects a panel's fields to developer widgets and gives the panels helpers that pass over an
 * empty field. FindWidgets has to run before the others, as they do nothing for a widget not yet
 * found. A panel with some widgets missing therefore still runs with the rest.
 */
#include "game/arena/TuningPanel.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"
#include "platform/prefs/Preferences.h"

namespace game {

void TuningPanel::FindWidgets() {
  // May be null, in which case the lookups below give nothing and each field still empty is
  // logged.
  auto* devui = engine().Find<duv::DevUi>();
  const std::string& o = gameObject().name();
  const std::string sheet = o + "/peizhi_UI";
  auto note = [&](const std::string& path) {
    engine().log().Warning(TypeName() + ": no developer widget " + path);
  };
  auto button = [&](duv::Ref<duv::DevButton>& field, const std::string& path) {
    if (field) return;
    field = devui ? devui->FindButton(path) : nullptr;
    if (!field) note(path);
  };
  auto input = [&](duv::Ref<duv::DevTextInput>& field, const std::string& path) {
    if (field) return;
    field = devui ? devui->FindTextInput(path) : nullptr;
    if (!field) note(path);
  };
  // The only widget named outside the sheet; both panels wire it to ShowPanel, so it is needed
  // while the sheet is hidden.
  button(btn_peizhi, o + "/btn_peizhi");
  if (!peizhi_UI) {
    peizhi_UI = devui ? devui->FindSheet(sheet) : nullptr;
    if (!peizhi_UI) note(sheet);
  }
  button(btn_close, sheet + "/btn_close");
  button(btn_reset, sheet + "/btn_reset");
  input(txt_diren, sheet + "/txt_diren");
  button(btn_d_jian, sheet + "/btn_d_jian");
  button(btn_d_add, sheet + "/btn_d_add");
  input(txt_player, sheet + "/txt_player");
  button(btn_p_jian, sheet + "/btn_p_jian");
  button(btn_p_add, sheet + "/btn_p_add");
  button(btn_apply, sheet + "/btn_apply");
}

void TuningPanel::Wire(const duv::Ref<duv::DevButton>& button, std::function<void()> action) {
  if (!button) return;
  // The sheets may outlive this behaviour (they belong to DevUi), so each handler checks it is still here.
  button->AddClickHandler([self = duv::Ref<duv::Component>(this), action = std::move(action)] {
    // The panels' actions capture a plain pointer to the panel, so running one after the panel is
    // gone would use a destroyed object.
    if (self) action();
  });
}

void TuningPanel::ShowPanel() {
  if (peizhi_UI) peizhi_UI->Show();
}

void TuningPanel::HidePanel() {
  if (peizhi_UI) peizhi_UI->Hide();
}

duv::Preferences& TuningPanel::prefs() const {
  return engine().Get<duv::Preferences>();
}

std::string TuningPanel::TextOf(const duv::Ref<duv::DevTextInput>& input) {
  // Both number parsers refuse "", so applying with a missing input stops at that field and logs
  // it.
  return input ? input->text() : "";
}

void TuningPanel::SetTextOf(const duv::Ref<duv::DevTextInput>& input, std::string text) {
  if (input) input->SetText(std::move(text));
}

void TuningPanel::LogBadText(std::string_view field, std::string_view text) const {
  // The quotes keep an empty or blank text visible in the log line.
  engine().log().Warning(TypeName() + ": \"" + std::string(text) + "\" in " + std::string(field) +
                         " is not a number; apply stops here");
}

}  // namespace game
