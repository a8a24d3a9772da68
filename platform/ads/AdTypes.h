// Small values shared by the ad SDK's parts: ad kinds, error codes, scene options, splash fallback.
#pragma once

#include <map>
#include <string>

namespace duv {

enum class AdKind { Splash, Banner, Rewarded, FullScreen };

// "splash", "banner", "rewarded", "full_screen": for log lines and messages.
const char* AdKindName(AdKind kind);

// Codes passed with error and failure notifications; the message beside each is for people reading logs.
struct AdErrorCode {
  static constexpr int kNoFill = 20001;       // the network had no ad for the slot
  static constexpr int kUnknownSlot = 40006;  // the slot id is not this app's slot of that kind
  static constexpr int kNotReady = 40020;  // show of an ad that is not loaded (cached for videos) or was used
  static constexpr int kScreenBusy = 40021;     // another ad is already on screen
  static constexpr int kInjectedFault = 50001;  // a failure asked for by a test or script
};

// Options given when a full-screen video is shown: option key to value.
using AdSceneOptions = std::map<std::string, std::string>;

// Keys and values the SDK understands in AdSceneOptions.
struct AdSceneOption {
  static constexpr const char* kSceneType = "scene_type";
  static constexpr const char* kSceneDescription = "scene_description";
  static constexpr const char* kCustomScene = "0";  // value of kSceneType: a scene the app describes itself
};

// The splash's fallback network: which network serves the splash when the mediation has none, and its ids.
struct SplashFallback {
  int networkType = 0;
  std::string appId;
  std::string slotId;
};

}  // namespace duv
