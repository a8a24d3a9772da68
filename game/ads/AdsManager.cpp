// The ad client's life, its frame step, the splash and the banner.
#include "game/ads/AdsManager.h"

#include "game/ads/AdsManagerListeners.h"
#include "game/data/BoolText.h"
#include "platform/core/Engine.h"
#include "platform/events/Events.h"
#include "platform/routines/Routines.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace game {

AdsManager::AdsManager(const AdsManager& o)
    : Cloneable(o),
      splash_android_appId(o.splash_android_appId),
      splash_android_adsId(o.splash_android_adsId),
      splash_slot(o.splash_slot),
      banner_slot(o.banner_slot),
      rewarded_slot(o.rewarded_slot),
      full_screen_slot(o.full_screen_slot),
      testTxt(o.testTxt) {}

AdsManager::~AdsManager() = default;

duv::AdSdk& AdsManager::sdk() const {
  return engine().Get<duv::AdSdk>();
}

bool AdsManager::SetField(std::string_view name, std::string_view value) {
  std::string* field = name == "splash_android_appId"   ? &splash_android_appId
                       : name == "splash_android_adsId" ? &splash_android_adsId
                       : name == "splash_slot"          ? &splash_slot
                       : name == "banner_slot"          ? &banner_slot
                       : name == "rewarded_slot"        ? &rewarded_slot
                       : name == "full_screen_slot"     ? &full_screen_slot
                                                        : nullptr;
  if (!field) return false;
  *field = value;
  return true;
}

void AdsManager::OnStart() {
  engine().instances().Set(*this);
  for (const std::string* slot : {&splash_slot, &banner_slot, &rewarded_slot, &full_screen_slot})
    if (slot->empty()) engine().log().Warning("AdsManager: an ad-slot id was not set on the scene object");
  OnLoadShowSplashAd();
  engine().Get<duv::Routines>().Repeat(*this, "OnLoadAds", 10, 20, [this] { OnLoadAds(); });
  engine().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnUpdate() {
  // Buttons that pay with a rewarded video wait, dimmed with a clock, until one is cached.
  if (auto* ui = engine().Find<duv::UiRoot>()) {
    const bool waiting = !flags().rewardVideoAdLoadSuccess;
    for (const char* path :
         {"FailedUI/btn_ads", "SuccessUI/btn_ads", "SelectUI/btn_ads", "MainUI/teshu_ui/btn_ads"})
      if (auto* button = dynamic_cast<duv::UiButton*>(ui->FindByPath(path))) button->SetLoading(waiting);
  }
  if (duv::UiText* label = testTxt.get())
    label->SetText(std::string("激励视频=") + TrueFalse(flags().rewardVideoAdLoadSuccess) +
                   "  全屏视频=" + TrueFalse(flags().fullVideoAdLoadSuccess));
  // Swapped, not read then cleared: a close that lands in between still rewards, on the next frame.
  // Several closes since the last frame give one broadcast.
  if (flags().sendRewardVideo.exchange(false)) {
    try {
      engine().Get<duv::Events>().Broadcast("Send_reward");
    } catch (const duv::EventError& e) {
      engine().log().Error(std::string("AdsManager: ") + e.what());
    }
  }
}

void AdsManager::OnDestroy() {
  engine().instances().Clear(*this);
}

// ---- Splash

void AdsManager::OnLoadShowSplashAd() {
  LoadExpressSplashAd();
  engine().Get<duv::Routines>().Start(*this, ShowSplash());
}

void AdsManager::LoadExpressSplashAd() {
  auto request = sdk()
                     .NewRequest()
                     .SetSlotId(splash_slot)
                     .SetExpressIfPossible(true)
                     .SetExpressViewAcceptedSize(1080, 1920)
                     .Build();
  SetSplashUserData();
  if (!request) {
    engine().log().Info("AdsManager: no splash request was built; nothing is loaded");
    return;
  }
  splash_ = sdk().LoadSplash(*request, std::make_shared<AdsSplashLoadListener>(flags_), 3);
}

void AdsManager::SetSplashUserData() {
  sdk().SetSplashFallback(duv::SplashFallback{1, splash_android_appId, splash_android_adsId});
}

// Polls until a splash has loaded and shows it once; a splash that never loads keeps it polling.
duv::Routine AdsManager::ShowSplash() {
  for (;;) {
    co_await duv::WaitSeconds{0.1};
    if (flags().splashAdLoadSuccess) {
      ShowSplashAd();
      co_return;
    }
  }
}

void AdsManager::ShowSplashAd() {
  if (!flags().splashAdLoadSuccess || !splash_) return;
  splash_->Show(std::make_shared<AdsSplashShowListener>(flags_));
}

// ---- Banner

void AdsManager::LoadBannerAd() {
  auto request =
      sdk().NewRequest().SetSlotId(banner_slot).SetAutoRefreshTime(10).SetImageAcceptedSize(600, 90).Build();
  if (!request) {
    engine().log().Info("AdsManager: no banner request was built; nothing is loaded");
    return;
  }
  sdk().LoadBanner(*request, std::make_shared<AdsBannerLoadListener>(),
                   std::make_shared<AdsBannerShowListener>());
}

void AdsManager::HideBannerAd() {
  sdk().DestroyBanner();
}

}  // namespace game
