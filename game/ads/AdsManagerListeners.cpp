#include "game/ads/AdsManagerListeners.h"

namespace game {

void AdsSplashLoadListener::OnLoaded() {
  flags().splashAdLoadSuccess = true;
}

void AdsSplashShowListener::OnShown() {
  flags().splashAdLoadSuccess = false;
}
void AdsSplashShowListener::OnSkipped() {
  flags().splashAdLoadSuccess = false;
}
void AdsSplashShowListener::OnClosed() {
  flags().splashAdLoadSuccess = false;
}

void AdsRewardedLoadListener::OnCached() {
  flags().rewardVideoAdLoadSuccess = true;
}

void AdsRewardedShowListener::OnShown() {
  flags().rewardVideoAdLoadSuccess = false;
}
void AdsRewardedShowListener::OnClosed() {
  flags().rewardVideoAdLoadSuccess = false;
  flags().sendRewardVideo = true;  // the frame step turns it into "Send_reward"
}

void AdsFullScreenLoadListener::OnCached() {
  flags().fullVideoAdLoadSuccess = true;
}

void AdsFullScreenShowListener::OnShown() {
  flags().fullVideoAdLoadSuccess = false;
}
void AdsFullScreenShowListener::OnClosed() {
  flags().fullVideoAdLoadSuccess = false;
}

}  // namespace game
