/*
 * Polls for one key each frame and passes it, like the two scene switches, straight on to the
 * engine, keeping no state between calls.
 */
#include "game/arena/Test.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"

namespace game {

void Test::OnUpdate() {
  auto* input = engine().Find<duv::Input>();
  if (input && input->keyWentDown("k")) engine().Get<duv::UiRoot>().Dispose();
}

void Test::OnOpen() {
  engine().LoadScene("AR");
  engine().Get<duv::UiRoot>().DisposeChildren();
}

void Test::OnBattle() {
  engine().LoadScene("Battle");
}

}  // namespace game
