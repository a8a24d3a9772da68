// The game's client of the ad mediation SDK: loads and shows the splash, banner, rewarded and full-screen
// ads, keeps one ready flag per kind and hands a closed rewarded video to the frame loop as "Send_reward".
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/AdsManagerListeners.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace duv {
class UiText;
}

namespace game {

class AdsManager : public duv::Cloneable<AdsManager> {
 public:
  AdsManager() = default;
  // A copy takes the designer-set fields only; its ads and SDK handles are its own.
  AdsManager(const AdsManager& o);
  ~AdsManager() override;

  // The engine's client, from its first frame until it is destroyed; nullptr otherwise. Not owned.
  static AdsManager* GetInstance(const duv::Engine& engine) { return engine.instances().Get<AdsManager>(); }

  // Designer-set on the scene object (SetField by these names), never by code: deployment settings.
  std::string splash_android_appId;  // app id of the splash's fallback network
  std::string splash_android_adsId;  // slot id of the splash's fallback network
  std::string splash_slot;           // the four ad-slot ids of the advertiser's account
  std::string banner_slot;
  std::string rewarded_slot;
  std::string full_screen_slot;

  // The ready flags this client shares with the listeners it gives the SDK.
  AdReadyFlags& flags() const { return *flags_; }
  const std::shared_ptr<AdReadyFlags>& sharedFlags() const { return flags_; }
  // The engine's client has a rewarded video cached; false without a client.
  static bool RewardVideoReady(const duv::Engine& engine) {
    const AdsManager* client = GetInstance(engine);
    return client && client->flags().rewardVideoAdLoadSuccess;
  }

  // Optional debug label showing both video flags; left empty when the scene has none. Observed, not owned.
  duv::Ref<duv::UiText> testTxt;

  // ---- Splash
  void OnLoadShowSplashAd();  // LoadExpressSplashAd, then the ShowSplash poll
  void LoadExpressSplashAd();
  void SetSplashUserData();
  void ShowSplashAd();  // shows the loaded splash; nothing when none has loaded
  // ---- Banner
  void LoadBannerAd();  // requests a new banner; the SDK displays it once loaded
  void HideBannerAd();  // destroys the banner, loaded or not
  // ---- Videos
  void OnLoadAds();  // the periodic preload of both video kinds that are not cached
  void LoadExpressRewardAdV();
  void LoadRewardAd(const std::string& unitID, bool getExpress);
  void ShowRewardAd();  // shows the cached rewarded video, or only starts loading one
  void LoadExpressFullscreenV();
  void LoadFullscreenAd(const std::string& unitID, bool useExpress2IfCanForGDT);
  void ShowFullscreenAd();  // shows the cached full-screen video, or only starts loading one
  duv::VideoOption getRewardVideoTTVideoOption(bool muted);
  duv::VideoOption getFullVideoOrFeedTTVideoOption(bool useExpress2IfCanForGDT, bool muted);
  // Start the routines OnAutoRewardAd / OnAutoFullVideoAd; nothing in the game calls them.
  void OnLoadShowRewardAd();
  void OnLoadShowFullVideoAd();

  bool SetField(std::string_view name, std::string_view value) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  duv::Routine ShowSplash();
  duv::Routine OnAutoRewardAd();
  duv::Routine OnAutoFullVideoAd();
  duv::AdSdk& sdk() const;

  // Ads of the latest loads, newest last. The ready flag says that some load was cached; a show takes the
  // newest ad that is ready, so a later load still in flight cannot hide a cached one.
  template <class Ad>
  struct Loaded {
    static constexpr std::size_t kKept = 4;  // older loads have long failed, been shown or been overtaken
    std::vector<std::shared_ptr<Ad>> ads;
    void Add(std::shared_ptr<Ad> ad) {
      if (!ad) return;
      if (ads.size() >= kKept) ads.erase(ads.begin());
      ads.push_back(std::move(ad));
    }
    // The newest ready ad, else the newest (whose show then reports why not); nullptr before any load.
    Ad* ForShow() const {
      for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->IsReady()) return it->get();
      return ads.empty() ? nullptr : ads.back().get();
    }
  };

  // Not copied: a copy of the client starts with no ads, no SDK handles and no flags set of its own.
  std::shared_ptr<AdReadyFlags> flags_ = std::make_shared<AdReadyFlags>();
  std::shared_ptr<duv::AndroidAdManager> mAdManager;  // fetched on first need and kept
  std::shared_ptr<duv::SplashAd> splash_;
  Loaded<duv::RewardedAd> rewarded_;
  Loaded<duv::FullScreenAd> fullScreen_;
};

}  // namespace game
