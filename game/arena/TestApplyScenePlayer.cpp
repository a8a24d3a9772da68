#include "game/arena/TestApplyScenePlayer.h"

#include <algorithm>

#include "game/arena/TuningText.h"
#include "game/data/SavedKeys.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {
constexpr const char* kEnemyNumber = GameKeys::enemy_number;
constexpr const char* kSceneSize = GameKeys::scene_size;
constexpr float kSmallestSceneSize = 2.0f;
constexpr float kSizeStep = 0.1f;
}  // namespace

TestApplyScenePlayer::~TestApplyScenePlayer() = default;

void TestApplyScenePlayer::OnCreate() {
  engine().instances().Set(*this);
}

void TestApplyScenePlayer::OnDestroy() {
  engine().instances().Clear(*this);
}

void TestApplyScenePlayer::OnStart() {
  FindWidgets();
  HidePanel();
  ValueTest();
  Wire(btn_apply, [this] { OnApply(); });
  Wire(btn_d_add, [this] { EnemyLi(1); });
  Wire(btn_d_jian, [this] { EnemyLi(-1); });
  Wire(btn_p_add, [this] { PlayerLI(kSizeStep); });
  Wire(btn_p_jian, [this] { PlayerLI(-kSizeStep); });
  Wire(btn_reset, [this] { OnReset(); });
  Wire(btn_peizhi, [this] { ShowPanel(); });
  // Closing stores nothing: typed text that was not applied stays out of the store, while steps
  // were stored as they were pressed.
  Wire(btn_close, [this] { HidePanel(); });
}

void TestApplyScenePlayer::ValueTest() {
  SetTextOf(txt_diren, FormatTuningInt(prefs().GetInt(kEnemyNumber)));
  SetTextOf(txt_player, FormatTuningFloat(prefs().GetFloat(kSceneSize)));
}

void TestApplyScenePlayer::EnemyLi(int32_t step) {
  prefs().SetInt(kEnemyNumber, prefs().GetInt(kEnemyNumber) + step);
  ValueTest();
}

void TestApplyScenePlayer::PlayerLI(float step) {
  // The bound is applied after the sum: 2.05 less 0.1 is 1.95 and is stored as 2.
  prefs().SetFloat(kSceneSize, std::max(prefs().GetFloat(kSceneSize) + step, kSmallestSceneSize));
  ValueTest();
}

void TestApplyScenePlayer::OnApply() {
  std::string first = TextOf(txt_diren);
  auto number = ParseTuningInt(first);
  if (!number) return LogBadText("txt_diren", first);
  prefs().SetInt(kEnemyNumber, *number);
  // The integer is already stored here, so "4" with "x" below it keeps the 4 and leaves the sheet
  // open.
  std::string second = TextOf(txt_player);
  auto size = ParseTuningFloat(second);
  if (!size) return LogBadText("txt_player", second);
  prefs().SetFloat(kSceneSize, *size);
  HidePanel();
}

void TestApplyScenePlayer::OnReset() {
  // The inputs keep showing the old numbers until the next step or apply.
  prefs().SetInt(kEnemyNumber, 1);
  prefs().SetFloat(kSceneSize, kSmallestSceneSize);
}

}  // namespace game
