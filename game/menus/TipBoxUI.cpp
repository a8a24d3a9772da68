#include "game/menus/TipBoxUI.h"

#include "platform/core/Ref.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {
constexpr double kWithoutTransitionSeconds = 1.5;
}  // namespace

void TipBoxUI::ConstructFromPackage(const duv::UiComponentDef& def) {
  duv::UiComponent::ConstructFromPackage(def);
  const duv::UiRoot& ui = root();
  SetPosition((ui.width() - width()) * 0.5f, (ui.height() - height()) * 0.5f, -1000);
  // Its little pop grows from the middle of the box, and taps go through to the screen under it.
  SetPivot(0.5f, 0.5f);
  SetTouchable(false);
  duv::Ref<duv::UiObject> self(this);
  auto dispose = [self] {
    if (duv::UiObject* box = self.get()) box->Dispose();
  };
  if (duv::UiTransition* t = GetTransition("t_noads"))
    t->Play(dispose);
  else
    root().DelayedCall(kWithoutTransitionSeconds, dispose);  // a package without the animation still clears
}

}  // namespace game
