#include "game/ads/AdsPangleManager.h"

#include "game/ads/AdsManager.h"
#include "game/data/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/events/Events.h"
#include "platform/prefs/Preferences.h"
#include "platform/routines/Routines.h"

namespace game {

namespace {
constexpr const char* kSendReward = "Send_reward";
// Together with `this`, the key of the listener: OnStart and OnDisable must pass the same pair, or
// the removal misses it.
constexpr const char* kOnRewardedVideoComplete = "OnRewardedVideoComplete";
constexpr int kMainSceneIndex = 1;
constexpr double kOpenSceneDelay = 2.5;  // seconds the launch scene (and the splash) get

// Every facade operation goes through the client's instance, which exists from the client's first frame.
AdsManager* Client(duv::Engine& engine, const char* operation) {
  AdsManager* client = AdsManager::GetInstance(engine);
  if (!client)
    engine.log().Warning(std::string("AdsPangleManager: ") + operation + " before the ad client started");
  return client;
}
}  // namespace

AdsPangleManager::~AdsPangleManager() = default;

void AdsPangleManager::OnCreate() {
  engine().instances().Set(*this);
  // First-run defaults of the tuning panel; stored values are kept.
  auto& prefs = engine().Get<duv::Preferences>();
  WriteDefaultIfAbsent(prefs, GameKeys::enemy_number);
  WriteDefaultIfAbsent(prefs, GameKeys::scene_size);
}

void AdsPangleManager::OnStart() {
  engine().Get<duv::Routines>().Start(*this, OnOpenScene(kOpenSceneDelay));
  engine().Get<duv::Events>().AddListener(kSendReward, this, kOnRewardedVideoComplete,
                                          [this] { OnRewardedVideoComplete(); });
}

void AdsPangleManager::OnDisable() {
  engine().Get<duv::Events>().RemoveListener(kSendReward, this, kOnRewardedVideoComplete);
}

void AdsPangleManager::OnDestroy() {
  engine().instances().Clear(*this);
}

duv::Routine AdsPangleManager::OnOpenScene(double time) {
  co_await duv::WaitSeconds{time};
  engine().LoadScene(kMainSceneIndex);
}

void AdsPangleManager::GameShowReward(const std::string& event_str) {
  // Stored before the client is asked, so the name changes even when no video can show. Asking for
  // "A" and then "B" before a close makes that close broadcast "B".
  event_reward = event_str;
  if (AdsManager* client = Client(engine(), "GameShowReward")) client->ShowRewardAd();
}

void AdsPangleManager::UI_ShowFullscreenVideo() {
  if (AdsManager* client = Client(engine(), "UI_ShowFullscreenVideo")) client->ShowFullscreenAd();
}

void AdsPangleManager::UI_ShowBanner() {
  if (AdsManager* client = Client(engine(), "UI_ShowBanner")) client->LoadBannerAd();
}

void AdsPangleManager::UI_HideBanner() {
  if (AdsManager* client = Client(engine(), "UI_HideBanner")) client->HideBannerAd();
}

void AdsPangleManager::UI_ShowSplash() {
  if (AdsManager* client = Client(engine(), "UI_ShowSplash")) client->OnLoadShowSplashAd();
  // Does not depend on the client or the splash: the main scene loads after the delay either way.
  engine().Get<duv::Routines>().Start(*this, OnOpenScene(kOpenSceneDelay));
}

void AdsPangleManager::GameSendTestEvent(const std::string& evt_str, const std::string& info_str) {
  engine().log().Info("analytics event " + evt_str + " (" + info_str + ")");
}

void AdsPangleManager::OnGameStarted(const std::string& level) {
  engine().log().Info("analytics level started " + level);
}

void AdsPangleManager::OnGameFinished(const std::string& level) {
  engine().log().Info("analytics level finished " + level);
}

void AdsPangleManager::OnGameFailed(const std::string& level) {
  engine().log().Info("analytics level failed " + level);
}

void AdsPangleManager::OnRewardedVideoComplete() {
  engine().log().Info("发送奖励======================");
  // The game always names its event before a video can close; a stray close must still not end the frame.
  if (event_reward.empty()) {
    engine().log().Error("AdsPangleManager: a rewarded video closed, but no reward event was requested");
    return;
  }
  // An EventError from the broadcast is logged and stops here instead of reaching whoever raised
  // "Send_reward".
  try {
    engine().Get<duv::Events>().Broadcast(event_reward);
  } catch (const duv::EventError& e) {
    engine().log().Error(std::string("AdsPangleManager: ") + e.what());
  }
}

}  // namespace game
