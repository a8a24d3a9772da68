// Ad requests: what the app asks the SDK for at one slot, and the builder that checks it before any load.
#pragma once

#include <optional>
#include <string>

namespace duv {

// What a video option object holds. The app gets one from AndroidAdManager and passes it into a request.
struct VideoOption {
  enum class Purpose { RewardedVideo, General };
  Purpose purpose = Purpose::General;
  bool muted = false;
  bool useExpress2IfCanForGDT = false;  // only meaningful for Purpose::General
  bool operator==(const VideoOption&) const = default;
};

struct AdImageSize {
  int width = 0, height = 0;  // pixels
  bool operator==(const AdImageSize&) const = default;
};

struct AdExpressViewSize {
  float width = 0, height = 0;  // design pixels of the express-rendered view
  bool operator==(const AdExpressViewSize&) const = default;
};

// A built request. Unset settings stay empty, so a back-end (and a test) can tell "not set" from a default.
struct AdRequest {
  std::string slotId;  // always a 9-digit numeric string in a built request
  std::optional<AdImageSize> imageSize;
  std::optional<AdExpressViewSize> expressViewSize;
  std::optional<bool> expressIfPossible;
  std::optional<std::string> rewardName;
  std::optional<int> rewardAmount;
  std::optional<std::string> userId;
  std::optional<std::string> mediaExtra;
  std::optional<VideoOption> videoOption;
  std::optional<int> autoRefreshSeconds;  // banners: seconds between refreshes
};

// True when `slotId` is exactly nine ASCII digits.
bool IsValidSlotId(const std::string& slotId);

// Collects a request's settings; Build() checks them. Get one from AdSdk::NewRequest(): a back-end that
// refuses requests hands out builders that build nothing. Setters return the builder for chaining.
class AdRequestBuilder {
 public:
  // `acceptRequests` false: Build() gives nothing whatever was set (a back-end told to refuse requests).
  explicit AdRequestBuilder(bool acceptRequests = true) : accept_(acceptRequests) {}

  AdRequestBuilder& SetSlotId(std::string slotId);
  AdRequestBuilder& SetImageAcceptedSize(int width, int height);
  AdRequestBuilder& SetExpressViewAcceptedSize(float width, float height);
  AdRequestBuilder& SetExpressIfPossible(bool express);
  AdRequestBuilder& SetRewardName(std::string name);
  AdRequestBuilder& SetRewardAmount(int amount);
  AdRequestBuilder& SetUserId(std::string userId);
  AdRequestBuilder& SetMediaExtra(std::string extra);
  AdRequestBuilder& SetVideoOption(const VideoOption& option);
  AdRequestBuilder& SetAutoRefreshTime(int seconds);

  // The request, or nothing when the slot id is not a 9-digit numeric string or requests are refused.
  std::optional<AdRequest> Build() const;

 private:
  bool accept_;
  AdRequest request_;
};

}  // namespace duv
