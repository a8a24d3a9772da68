/*
 * Gathers the settings of one ad request through chained setters and hands out the finished
 * request from Build. The setters store values unchecked and the slot id is tested in Build, so
 * they may be called in any order.
 */
#include "platform/ads/AdRequest.h"

#include <algorithm>
#include <utility>

namespace duv {

bool IsValidSlotId(const std::string& slotId) {
  // The characters are compared directly, so signs and spaces fail while leading zeros pass:
  // "012345678" is valid, "12345678" is not.
  return slotId.size() == 9 &&
         std::all_of(slotId.begin(), slotId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AdRequestBuilder& AdRequestBuilder::SetSlotId(std::string slotId) {
  request_.slotId = std::move(slotId);
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetImageAcceptedSize(int width, int height) {
  request_.imageSize = AdImageSize{width, height};
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetExpressViewAcceptedSize(float width, float height) {
  request_.expressViewSize = AdExpressViewSize{width, height};
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetExpressIfPossible(bool express) {
  // Storing false still marks the setting as given, unlike never calling this.
  request_.expressIfPossible = express;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetRewardName(std::string name) {
  request_.rewardName = std::move(name);
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetRewardAmount(int amount) {
  request_.rewardAmount = amount;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetUserId(std::string userId) {
  request_.userId = std::move(userId);
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetMediaExtra(std::string extra) {
  request_.mediaExtra = std::move(extra);
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetVideoOption(const VideoOption& option) {
  request_.videoOption = option;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetAutoRefreshTime(int seconds) {
  request_.autoRefreshSeconds = seconds;
  return *this;
}

std::optional<AdRequest> AdRequestBuilder::Build() const {
  if (!accept_ || !IsValidSlotId(request_.slotId)) return std::nullopt;
  // A copy, so the builder keeps its settings and can build again.
  return request_;
}

}  // namespace duv
