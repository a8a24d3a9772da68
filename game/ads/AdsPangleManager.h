// The ad facade that game code calls: rewarded videos that end in the caller's named reward event,
// full-screen videos, the banner, the analytics hooks, and the launch scene's move on to the main scene.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/routines/Routine.h"

namespace game {

class AdsPangleManager : public duv::Cloneable<AdsPangleManager> {
 public:
  AdsPangleManager() = default;
  AdsPangleManager(const AdsPangleManager& o) : Cloneable(o) {}
  ~AdsPangleManager() override;

  // The engine's facade, from its creation until it is destroyed; nullptr otherwise. Not owned.
  static AdsPangleManager* Instance(const duv::Engine& engine) {
    return engine.instances().Get<AdsPangleManager>();
  }

  // Name of the event broadcast on the next reward: the latest GameShowReward's, never cleared.
  std::string event_reward;

  // Keeps `event_str` and asks the ad client for a rewarded video; its close broadcasts the kept name.
  // With no video ready nothing follows (the client only starts a load).
  void GameShowReward(const std::string& event_str);
  void UI_ShowFullscreenVideo();
  void UI_ShowBanner();  // a new banner, displayed once loaded
  void UI_HideBanner();  // destroys the banner
  void UI_ShowSplash();  // the splash again, then the main scene 2.5 s later; unused by this game

  // Analytics hooks: only a debug line each. A real analytics service would be wired in here.
  void GameSendTestEvent(const std::string& evt_str, const std::string& info_str);
  void OnGameStarted(const std::string& level);
  void OnGameFinished(const std::string& level);
  void OnGameFailed(const std::string& level);

  // On "Send_reward": broadcasts event_reward.
  void OnRewardedVideoComplete();

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Waits `time` seconds of scaled game time, then loads the main scene (build index 1).
  duv::Routine OnOpenScene(double time);
};

}  // namespace game
