#include "game/results/ResultScreen.h"

#include "game/results/ResultHost.h"
#include "platform/ui/UiRoot.h"

namespace game {

duv::UiComponent& BuildResultWindow(duv::UiWindow& win, std::string_view itemName) {
  duv::UiRoot& root = win.root();
  root.SetContentScaleFactor(1080, 1920, duv::UiScreenMatchMode::MatchWidthOrHeight);
  duv::UiComponent& content = root.CreateComponent("DuvUve", itemName);
  win.SetContentPane(content);
  win.MakeFullScreen();
  win.TieSizeToRoot();
  win.SetSortingOrder(1);
  return content;
}

duv::UiTween FadeContent(duv::UiWindow& win, float from, float to, double seconds,
                         std::function<void()> done) {
  // The tween can outlive the window, so its callbacks go through this Ref and do nothing once the
  // window is gone.
  duv::Ref<duv::UiWindow> self(win);
  // Set now, so the content does not show at its old alpha until the first tween update.
  if (duv::UiComponent* c = win.contentPane()) c->SetAlpha(from);
  duv::UiTween tween = win.root().TweenValue({from, 0}, {to, 0}, seconds);
  tween.OnUpdate([self](duv::Vec2 v) {
    if (duv::UiWindow* w = self.get())
      if (duv::UiComponent* c = w->contentPane()) c->SetAlpha(v.x);
  });
  tween.OnComplete([self, done = std::move(done)] {
    if (self && done) done();
  });
  return tween;
}

int BattleKills(const duv::Engine& engine) {
  const ResultHost* hub = ResultHost::Of(engine);
  return hub ? hub->Knockouts() : 0;
}

int PlayerLevel(const duv::Engine& engine) {
  const ResultHost* hub = ResultHost::Of(engine);
  return hub ? hub->PlayerLevel() : 0;
}

}  // namespace game
