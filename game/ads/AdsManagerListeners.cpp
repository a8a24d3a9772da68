/*
 * Turns SDK notifications into flag changes that the client polls: a loaded splash or cached video
 * raises its ready flag, and showing or closing it lowers the flag again.
 */
#include "game/ads/AdsManagerListeners.h"

#include "game/ads/AdsManager.h"

namespace game {

void AdsSplashLoadListener::OnLoaded() {
  AdsManager::splashAdLoadSuccess = true;
}

void AdsSplashShowListener::OnShown() {
  AdsManager::splashAdLoadSuccess = false;
}
void AdsSplashShowListener::OnSkipped() {
  AdsManager::splashAdLoadSuccess = false;
}
void AdsSplashShowListener::OnClosed() {
  AdsManager::splashAdLoadSuccess = false;
}

void AdsRewardedLoadListener::OnCached() {
  AdsManager::rewardVideoAdLoadSuccess = true;
}

void AdsRewardedShowListener::OnShown() {
  AdsManager::rewardVideoAdLoadSuccess = false;
}
void AdsRewardedShowListener::OnClosed() {
  AdsManager::rewardVideoAdLoadSuccess = false;
  // Set after the ready flag is cleared, so a frame step that sees the reward due does not still
  // see the closed video as ready.
  AdsManager::sendRewardVideo = true;  // the frame step turns it into "Send_reward"
}

void AdsFullScreenLoadListener::OnCached() {
  AdsManager::fullVideoAdLoadSuccess = true;
}

void AdsFullScreenShowListener::OnShown() {
  AdsManager::fullVideoAdLoadSuccess = false;
}
void AdsFullScreenShowListener::OnClosed() {
  AdsManager::fullVideoAdLoadSuccess = false;
}

}  // namespace game
