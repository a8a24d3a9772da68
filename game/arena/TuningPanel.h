// What the two tuning panels share: their widget fields, found by name on the first frame, and the wiring of
// buttons to the panel's own operations.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/devui/DevSheet.h"
#include "platform/devui/DevWidgets.h"

namespace duv {
class Preferences;
}

namespace game {

// Widgets are set in the scene by name: for a panel on the object named O, `btn_peizhi` is the button
// "O/btn_peizhi", `peizhi_UI` the sheet "O/peizhi_UI", and every other field F the widget "O/peizhi_UI/F".
// A field already set when the first frame comes is kept.
class TuningPanel : public duv::Component {
 public:
  duv::Ref<duv::DevButton> btn_peizhi;
  duv::Ref<duv::DevSheet> peizhi_UI;
  duv::Ref<duv::DevButton> btn_close;
  duv::Ref<duv::DevButton> btn_reset;
  duv::Ref<duv::DevTextInput> txt_diren;
  duv::Ref<duv::DevButton> btn_d_jian;
  duv::Ref<duv::DevButton> btn_d_add;
  duv::Ref<duv::DevTextInput> txt_player;
  duv::Ref<duv::DevButton> btn_p_jian;
  duv::Ref<duv::DevButton> btn_p_add;
  duv::Ref<duv::DevButton> btn_apply;

 protected:
  // Fills the empty fields by the naming rule above; a widget that is not there is logged and stays empty.
  void FindWidgets();
  // Adds `action` to the button's click handlers; it does nothing once this component is gone.
  void Wire(const duv::Ref<duv::DevButton>& button, std::function<void()> action);
  void ShowPanel();
  void HidePanel();
  duv::Preferences& prefs() const;
  // The input's text, or "" when the field is empty.
  static std::string TextOf(const duv::Ref<duv::DevTextInput>& input);
  static void SetTextOf(const duv::Ref<duv::DevTextInput>& input, std::string text);
  // The line apply logs when a text is not a number.
  void LogBadText(std::string_view field, std::string_view text) const;
};

}  // namespace game
