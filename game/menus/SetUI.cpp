#include "game/menus/SetUI.h"

#include "game/data/BoolText.h"
#include "game/data/PlayerDataInfo.h"
#include "game/menus/VibrationManger.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"

namespace game {

void SetUI::OnInit() {
  duv::UiRoot& ui = root();
  ui.SetContentScaleFactor(1080, 1920, duv::UiScreenMatchMode::MatchWidthOrHeight);
  SetContentPane(ui.CreateComponent("DuvUve", "SetUI"));
  MakeFullScreen();
  TieSizeToRoot();
  SetSortingOrder(1);
  Child<duv::UiButton>("btn_back").onClick.Add([this] { Hide(); });
  Child<duv::UiButton>("btn_shengying").onClick.Add([this] { OnSoundToggle(); });
  Child<duv::UiButton>("btn_zhengdong").onClick.Add([this] { OnVibrationToggle(); });
}

// The toggles show what is stored, so that a switch turned off in an earlier run reads as off.
void SetUI::OnShown() {
  auto& prefs = root().engine().Get<duv::Preferences>();
  // Only a stored 1 reads as on; any other value shows the button selected.
  Child<duv::UiButton>("btn_shengying").SetSelected(prefs.GetInt(PlayerDataInfo::data_audio_state) != 1);
  Child<duv::UiButton>("btn_zhengdong").SetSelected(prefs.GetInt(PlayerDataInfo::data_vibration_state) != 1);
}

void SetUI::OnSoundToggle() {
  duv::Engine& e = root().engine();
  const bool off = Child<duv::UiButton>("btn_shengying").selected();
  e.log().Info(std::string("====") + TrueFalse(off));
  e.log().Info(off ? "关闭声音：" : "开启声音：");
  const int state = off ? 0 : 1;
  if (VibrationManger* sound = VibrationManger::GetInstance(root().engine())) sound->OnAudioState(state == 1);
  e.Get<duv::Preferences>().SetInt(PlayerDataInfo::data_audio_state, state);
}

void SetUI::OnVibrationToggle() {
  duv::Engine& e = root().engine();
  const bool off = Child<duv::UiButton>("btn_zhengdong").selected();
  e.log().Info(std::string("====") + TrueFalse(off));
  e.log().Info(off ? "震动关闭" : "震动开启");
  // Unlike sound, vibration is only stored here, with no manager told.
  e.Get<duv::Preferences>().SetInt(PlayerDataInfo::data_vibration_state, off ? 0 : 1);
}

}  // namespace game
