#include "content/scenes/LaunchScene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/ads/AdOverlay.h"
#include "content/scenes/Wiring.h"
#include "content/tops/TopTemplates.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"

namespace content {

namespace {

// The facade opens the main scene 2.5 s after its first frame; the bar fills over the same time.
constexpr double kLoadingSeconds = 2.5;

// The title screen: the game's name over a loading bar, gone with the launch scene.
class LaunchScreen : public duv::Cloneable<LaunchScreen> {
 public:
  std::string TypeName() const override { return "LaunchScreen"; }

  void OnCreate() override {
    auto& ui = engine().Get<duv::UiRoot>();
    ui.AddPackage(AdOverlay::kPackagePath);
    duv::UiComponent& screen = ui.CreateComponent(AdOverlay::kPackageName, "Launch");
    screen.MakeFullScreen();
    screen.TieSizeToRoot();
    ui.AddChild(screen);
    screen_ = &screen;
  }
  void OnStart() override { start_ = engine().time().time(); }
  void OnUpdate() override {
    duv::UiComponent* screen = screen_.get();
    auto* bar = screen ? screen->GetChild<duv::UiProgressBar>("bar_loading") : nullptr;
    if (!bar) return;
    double done = std::clamp((engine().time().time() - start_) / kLoadingSeconds, 0.0, 1.0);
    bar->SetValue(bar->min() + done * (bar->max() - bar->min()));
  }
  void OnDestroy() override {
    if (duv::UiComponent* screen = screen_.get()) screen->Dispose();
  }

 private:
  duv::Ref<duv::UiComponent> screen_;
  double start_ = 0;
};

// The key art: the first top of the shop, spinning as it drifts straight at the camera for the launch's
// few seconds. The drift runs along the pivot's forward axis, aimed down the line of sight so the top keeps
// its place on the screen and only grows; the top under the pivot stands up, leaning its crown to the viewer.
// It is decoration: an engine made without the tops or the game's behaviours (the ad client's own tests)
// launches without it; the game's tests hold it in place.
void AddKeyArt(duv::Engine& e, duv::Vec3 camera) {
  constexpr duv::Vec3 kStart{0, 2.7f, 0};
  if (!e.assets().HasTemplate(TopTemplatePath(1)) || !e.components().Has("SpeedMove")) return;
  auto& pivot = e.CreateObject("KeyArt");
  pivot.transform().SetPosition(kStart);
  pivot.transform().SetRotation(duv::Quat::LookRotation(camera - kStart));
  Attach(pivot, "SpeedMove");
  duv::GameObject* top = e.Instantiate(TopTemplatePath(1), &pivot);
  top->transform().SetPosition(kStart);
  top->transform().SetRotation(duv::Quat::Euler({-12, 0, 0}));
  top->transform().SetLocalScale(duv::Vec3::One() * 11.0f);
}

}  // namespace

void BuildLaunchScene(duv::Engine& e) {
  // The deployment's ids live in the ad settings file, never in code.
  const duv::AdSettings& settings = e.Get<duv::SimulatedAdNetwork>().settings();
  auto& ads = e.CreateObject("Ads");
  duv::Component& client = Attach(ads, "AdsManager");
  SetFieldOrThrow(client, "splash_android_appId", settings.splashAndroidAppId);
  SetFieldOrThrow(client, "splash_android_adsId", settings.splashAndroidAdsId);
  SetFieldOrThrow(client, "splash_slot", settings.slots.splash);
  SetFieldOrThrow(client, "banner_slot", settings.slots.banner);
  SetFieldOrThrow(client, "rewarded_slot", settings.slots.rewarded);
  SetFieldOrThrow(client, "full_screen_slot", settings.slots.fullScreen);
  Attach(ads, "AdsPangleManager");
  // On the same object, so it survives scene loads with the client.
  ads.AddComponent<AdOverlay>();

  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 1, -10});
  auto& camera = cam.AddComponent<duv::Camera>();
  camera.clearColor = {0.106f, 0.141f, 0.251f, 1};
  AddKeyArt(e, cam.transform().position());

  e.CreateObject("LaunchScreen").AddComponent<LaunchScreen>();
}

}  // namespace content
