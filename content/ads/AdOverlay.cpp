#include "content/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace content {

namespace {
const char* KindTitle(duv::AdKind kind) {
  switch (kind) {
    case duv::AdKind::Splash:
      return "开屏广告";
    case duv::AdKind::Rewarded:
      return "激励视频";
    case duv::AdKind::FullScreen:
      return "全屏视频";
    case duv::AdKind::Banner:
      break;
  }
  return "广告";
}

// Runs every frame, so it writes only when the text differs; a null child is skipped.
void SetText(duv::UiComponent& panel, const char* child, std::string text) {
  if (auto* t = panel.GetChild<duv::UiText>(child); t && t->text() != text) t->SetPlainText(std::move(text));
}
}  // namespace

AdOverlay::~AdOverlay() = default;

void AdOverlay::OnCreate() {
  engine().Get<duv::UiRoot>().AddPackage(kPackagePath);
}

duv::UiComponent& AdOverlay::Panel(duv::Ref<duv::UiComponent>& slot, const char* item) {
  if (duv::UiComponent* existing = slot.get()) return *existing;
  auto& ui = engine().Get<duv::UiRoot>();
  duv::UiComponent& panel = ui.CreateComponent(kPackageName, item);
  panel.SetSortingOrder(kSortingOrder);
  ui.AddChild(panel);
  slot = &panel;
  return panel;
}

void AdOverlay::OnUpdate() {
  auto* network = engine().Find<duv::SimulatedAdNetwork>();
  if (!network) return;
  const duv::AdScreenState state = network->Screen();
  auto& ui = engine().Get<duv::UiRoot>();

  if (state.shown) {
    bool fresh = !screen_;
    duv::UiComponent& panel = Panel(screen_, "AdScreen");
    if (fresh) {
      panel.MakeFullScreen();
      panel.TieSizeToRoot();
      // The engine outlives every UI object, so the handler may keep it; the network is looked up per click.
      duv::Engine* eng = &engine();
      panel.Child<duv::UiButton>("btn_close").onClick.Add([eng] {
        if (auto* n = eng->Find<duv::SimulatedAdNetwork>()) n->CloseShownAd();
      });
    }
    panel.SetVisible(true);
    SetText(panel, "txt_kind", KindTitle(*state.shown));
    SetText(panel, "txt_slot", "广告位 " + state.slotId);
    SetText(panel, "txt_countdown",
            state.countdownDone
                ? ""
                : "广告 " + std::to_string(static_cast<int>(std::ceil(state.countdownSeconds))));
    auto& close = panel.Child<duv::UiButton>("btn_close");
    const char* title = state.countdownDone ? "关闭" : "跳过";
    if (close.title() != title) close.SetTitle(title);
  } else if (duv::UiComponent* panel = screen_.get()) {
    panel->SetVisible(false);
  }

  // A full-screen ad covers everything, the banner included: it is the one ad on screen while it shows.
  if (state.bannerDisplayed && !state.shown) {
    duv::UiComponent& strip = Panel(banner_, "AdBanner");
    // On the window's own bottom edge and across its width, also where the window is of another shape.
    const duv::UiRect window = ui.windowExtent();
    strip.SetSize(window.width, strip.height());
    strip.SetPosition(window.x, window.y + window.height - strip.height());
    if (auto* label = strip.GetChild<duv::UiText>("txt_banner"))
      label->SetSize(window.width, label->height());
    strip.SetVisible(true);
  } else if (duv::UiComponent* strip = banner_.get()) {
    strip->SetVisible(false);
  }
}

void AdOverlay::OnDestroy() {
  Dispose();
}

void AdOverlay::Dispose() {
  if (duv::UiComponent* panel = screen_.get()) panel->Dispose();
  if (duv::UiComponent* strip = banner_.get()) strip->Dispose();
  // Emptied slots make a repeated call harmless.
  screen_.Reset();
  banner_.Reset();
}

}  // namespace content
