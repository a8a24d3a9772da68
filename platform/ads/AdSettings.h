// The ad settings file (assets/ads.json): deployment ids and how the simulated network behaves.
//
// Layout (ids are strings; "network" and any of its members may be left out for the defaults below):
//   { "splash_slot": "...", "banner_slot": "...", "rewarded_slot": "...", "full_screen_slot": "...",
//     "splash_android_appId": "...", "splash_android_adsId": "...",
//     "network": { "fill": true | false | 0..1, "load_latency_seconds": s, "cache_delay_seconds": s,
//                  "worker_thread": bool, "seed": n, "splash_seconds": s, "rewarded_seconds": s,
//                  "full_screen_seconds": s, "refuse_requests": bool } }
// The four slot ids are 9-digit numeric strings. Unknown members are errors: a misspelt setting is not lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace duv {

struct AdSlotIds {
  std::string splash, banner, rewarded, fullScreen;
};

struct AdNetworkSettings {
  double fillRate = 1.0;            // chance that a load is filled, 0..1; the file's "fill"
  double loadLatencySeconds = 0.5;  // from a load to "loaded" (or its error)
  double cacheDelaySeconds = 0.2;   // videos: from "loaded" to "cached"
  bool workerThread = true;         // notifications from a thread of the network's own, as real SDKs do
  std::uint64_t seed = 1;           // of the fill draws
  double splashSeconds = 5;         // display time of a splash
  double rewardedSeconds = 15;      // length of a rewarded video
  double fullScreenSeconds = 10;    // length of a full-screen video
  bool refuseRequests = false;      // request builders build nothing
};

struct AdSettings {
  AdSlotIds slots;
  std::string splashAndroidAppId;  // the splash fallback network's app id
  std::string splashAndroidAdsId;  // the splash fallback network's slot id
  AdNetworkSettings network;
};

// Reads the settings file at `path`: the settings, or an error naming the file and the member when the file
// cannot be read, is not JSON, or a member is missing or wrong.
Result<AdSettings> LoadAdSettings(const std::string& path);
// The same for a text already in memory; `source` names it in messages.
Result<AdSettings> ParseAdSettings(std::string_view text, const std::string& source);

// Sets one network member from text, as a command line or script gives it: `key` is a member of "network" in
// the file; booleans read true/false/on/off, "fill" also reads a number 0..1. An error naming the key and
// value when either is wrong; `settings` is then unchanged.
Result<void> ApplyNetworkOverride(AdNetworkSettings& settings, std::string_view key, std::string_view value);

}  // namespace duv
