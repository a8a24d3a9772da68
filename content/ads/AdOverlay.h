// What the player sees of the simulated ad network in a window: the splash or video on screen as a
// full-screen panel (its kind, a countdown, a close button) and the banner as a strip at the bottom.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duv {
class UiComponent;
}

namespace content {

// Put it on an object that survives scene loads. Each frame it mirrors SimulatedAdNetwork::Screen() with
// the components "AdScreen" and "AdBanner" of the UI package "UI/Ads" (package "Ads"), drawn above every
// game window. The close button calls CloseShownAd(); headless scripts close ads with a command instead.
class AdOverlay : public duv::Cloneable<AdOverlay> {
 public:
  static constexpr const char* kPackagePath = "UI/Ads";
  static constexpr const char* kPackageName = "Ads";
  static constexpr int kSortingOrder = 1000;  // above every game window and tip box

  AdOverlay() = default;
  AdOverlay(const AdOverlay& o) : Cloneable(o) {}  // a copy builds its own panels
  ~AdOverlay() override;

  std::string TypeName() const override { return "AdOverlay"; }
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // The panels, once first needed; empty before and after. Observed, owned by the UI root.
  duv::UiComponent* screenPanel() const { return screen_.get(); }
  duv::UiComponent* bannerStrip() const { return banner_.get(); }

 private:
  duv::UiComponent& Panel(duv::Ref<duv::UiComponent>& slot, const char* item);
  void Dispose();

  duv::Ref<duv::UiComponent> screen_;
  duv::Ref<duv::UiComponent> banner_;
};

}  // namespace content
