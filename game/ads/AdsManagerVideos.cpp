// The ad client's rewarded and full-screen videos: preload, load, show, and their option objects.
#include "game/ads/AdsManager.h"

#include "game/ads/AdsManagerListeners.h"
#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"

namespace game {

// No record of a load in flight: every tick asks again until a video is reported cached.
void AdsManager::OnLoadAds() {
  if (!flags().rewardVideoAdLoadSuccess) LoadExpressRewardAdV();
  if (!flags().fullVideoAdLoadSuccess) LoadExpressFullscreenV();
}

// ---- Rewarded video

void AdsManager::LoadExpressRewardAdV() {
  engine().log().Info("AdsManager: loading an express portrait rewarded video");
  LoadRewardAd(rewarded_slot, true);
}

void AdsManager::LoadRewardAd(const std::string& unitID, bool getExpress) {
  auto request = sdk()
                     .NewRequest()
                     .SetSlotId(unitID)
                     .SetImageAcceptedSize(1080, 1920)
                     .SetRewardName("金币")
                     .SetRewardAmount(3)
                     .SetUserId("user123")
                     .SetMediaExtra("media_extra")
                     .SetExpressIfPossible(getExpress)
                     .SetVideoOption(getRewardVideoTTVideoOption(true))
                     .Build();
  if (!request) {
    engine().log().Info("AdsManager: no rewarded video request was built; nothing is loaded");
    return;
  }
  rewarded_.Add(sdk().LoadRewarded(*request, std::make_shared<AdsRewardedLoadListener>(flags_)));
}

void AdsManager::ShowRewardAd() {
  if (!flags().rewardVideoAdLoadSuccess) {
    LoadExpressRewardAdV();
    return;
  }
  if (duv::RewardedAd* ad = rewarded_.ForShow()) ad->Show(std::make_shared<AdsRewardedShowListener>(flags_));
  // Cleared at the show call, not at the "shown" report: a second request never shows the same video.
  flags().rewardVideoAdLoadSuccess = false;
}

duv::VideoOption AdsManager::getRewardVideoTTVideoOption(bool muted) {
  if (!mAdManager) mAdManager = sdk().GetAndroidAdManager();
  return mAdManager ? mAdManager->RewardedVideoOption(muted) : duv::VideoOption{};
}

// ---- Full-screen video

void AdsManager::LoadExpressFullscreenV() {
  LoadFullscreenAd(full_screen_slot, true);
}

void AdsManager::LoadFullscreenAd(const std::string& unitID, bool useExpress2IfCanForGDT) {
  auto request = sdk()
                     .NewRequest()
                     .SetSlotId(unitID)
                     .SetImageAcceptedSize(1080, 1920)
                     .SetVideoOption(getFullVideoOrFeedTTVideoOption(useExpress2IfCanForGDT, false))
                     .Build();
  if (!request) {
    engine().log().Info("AdsManager: no full-screen video request was built; nothing is loaded");
    return;
  }
  fullScreen_.Add(sdk().LoadFullScreen(*request, std::make_shared<AdsFullScreenLoadListener>(flags_)));
}

// The flag stays set until the SDK reports the video shown or closed, so a request before that shows again.
void AdsManager::ShowFullscreenAd() {
  if (!flags().fullVideoAdLoadSuccess) {
    LoadExpressFullscreenV();
    return;
  }
  if (duv::FullScreenAd* ad = fullScreen_.ForShow())
    ad->Show(std::make_shared<AdsFullScreenShowListener>(flags_),
             duv::AdSceneOptions{{duv::AdSceneOption::kSceneType, duv::AdSceneOption::kCustomScene},
                                 {duv::AdSceneOption::kSceneDescription, "custom info"}});
}

duv::VideoOption AdsManager::getFullVideoOrFeedTTVideoOption(bool useExpress2IfCanForGDT, bool muted) {
  if (!mAdManager) mAdManager = sdk().GetAndroidAdManager();
  return mAdManager ? mAdManager->GeneralVideoOption(useExpress2IfCanForGDT, muted) : duv::VideoOption{};
}

// ---- Routines nothing in the game starts

void AdsManager::OnLoadShowRewardAd() {
  engine().Get<duv::Routines>().Start(*this, OnAutoRewardAd());
}

void AdsManager::OnLoadShowFullVideoAd() {
  engine().Get<duv::Routines>().Start(*this, OnAutoFullVideoAd());
}

duv::Routine AdsManager::OnAutoRewardAd() {
  co_await duv::WaitSeconds{0.1};
  if (flags().rewardVideoAdLoadSuccess)
    ShowRewardAd();
  else
    LoadExpressRewardAdV();
}

duv::Routine AdsManager::OnAutoFullVideoAd() {
  co_await duv::WaitSeconds{0.1};
  if (flags().fullVideoAdLoadSuccess)
    ShowFullscreenAd();
  else
    LoadExpressFullscreenV();
}

}  // namespace game
