#include "game/arena/TestApply.h"

#include "game/arena/TuningText.h"
#include "game/data/SavedKeys.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {
constexpr const char* kEnemyForce = GameKeys::player_enemy_li;
constexpr const char* kPlayerForce = GameKeys::enemy_player_li;
constexpr float kEnemyForceDefault = 3.12f;
constexpr float kPlayerForceDefault = 2.1f;
constexpr float kStep = 0.01f;
}  // namespace

TestApply::~TestApply() = default;

void TestApply::OnCreate() {
  engine().instances().Set(*this);
  duv::Preferences& p = prefs();
  if (!p.HasKey(kEnemyForce)) p.SetFloat(kEnemyForce, kEnemyForceDefault);
  if (!p.HasKey(kPlayerForce)) p.SetFloat(kPlayerForce, kPlayerForceDefault);
}

void TestApply::OnDestroy() {
  engine().instances().Clear(*this);
}

void TestApply::OnStart() {
  // Has to come first: the calls below skip empty widget fields, so buttons wired earlier would
  // get no handler.
  FindWidgets();
  HidePanel();
  ValueTest();
  Wire(btn_apply, [this] { OnApply(); });
  Wire(btn_d_add, [this] { EnemyLi(kStep); });
  Wire(btn_d_jian, [this] { EnemyLi(-kStep); });
  Wire(btn_p_add, [this] { PlayerLI(kStep); });
  Wire(btn_p_jian, [this] { PlayerLI(-kStep); });
  Wire(btn_reset, [this] { OnReset(); });
  Wire(btn_peizhi, [this] { ShowPanel(); });
  // btn_close has no action on this panel: apply is its way out.
}

void TestApply::ValueTest() {
  SetTextOf(txt_diren, FormatTuningFloat(prefs().GetFloat(kEnemyForce)));
  SetTextOf(txt_player, FormatTuningFloat(prefs().GetFloat(kPlayerForce)));
}

void TestApply::EnemyLi(float step) {
  // Steps from the stored value, not the typed text, so the refresh overwrites typing that was not
  // applied.
  prefs().SetFloat(kEnemyForce, prefs().GetFloat(kEnemyForce) + step);
  ValueTest();
}

void TestApply::PlayerLI(float step) {
  prefs().SetFloat(kPlayerForce, prefs().GetFloat(kPlayerForce) + step);
  ValueTest();
}

void TestApply::OnApply() {
  std::string first = TextOf(txt_diren);
  auto enemy = ParseTuningFloat(first);
  if (!enemy) return LogBadText("txt_diren", first);
  prefs().SetFloat(kEnemyForce, *enemy);
  std::string second = TextOf(txt_player);
  auto player = ParseTuningFloat(second);
  if (!player) return LogBadText("txt_player", second);
  prefs().SetFloat(kPlayerForce, *player);
  HidePanel();
}

void TestApply::OnReset() {
  prefs().SetFloat(kEnemyForce, kEnemyForceDefault);
  prefs().SetFloat(kPlayerForce, kPlayerForceDefault);
  ValueTest();
}

}  // namespace game
