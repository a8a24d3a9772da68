// Ad requests: which slot ids build, what a built request carries, and the manager's video options.
#include "platform/ads/AdRequest.h"

#include <gtest/gtest.h>

#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/platform/ads/AdRecorders.h"

namespace duv {
namespace {

// The rule is exactly nine ASCII digits. The refused ids are too short, too long, or hold a
// letter, a space or a minus sign among nine characters. The full-width digits look like nine
// digits but take three bytes each in UTF-8, 27 in all. Nine zeros do build, so the value itself
// is not limited.
TEST(AdRequestTest, BuildsOnlyWithANineDigitSlotId) {
  struct Case {
    const char* slotId;
    bool builds;
  };
  const Case cases[] = {
      {"", false},          {"12345678", false},  {"1234567890", false},         {"12345678a", false},
      {" 12345678", false}, {"-12345678", false}, {"１２３４５６７８９", false}, {"946518427", true},
      {"000000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slotId);
    auto request = AdRequestBuilder().SetSlotId(c.slotId).SetImageAcceptedSize(600, 90).Build();
    EXPECT_EQ(request.has_value(), c.builds);
    // The request is an optional, so its slot id is read only when it was built.
    if (request) {
      EXPECT_EQ(request->slotId, c.slotId);
    }
  }
  EXPECT_FALSE(AdRequestBuilder().SetImageAcceptedSize(600, 90).Build());  // no slot id set at all
}

// The slot id is a valid one, so the refusal can come only from the network's switch. Each check
// asks the network for a new builder after the switch was set, and the last one shows that
// refusing can be turned on again.
TEST(AdRequestTest, RefusingNetworkBuildsNothingUntilToldOtherwise) {
  AdSettings settings = test::TestAdSettings();
  settings.network.refuseRequests = true;
  SimulatedAdNetwork network(settings);
  EXPECT_FALSE(network.NewRequest().SetSlotId(settings.slots.banner).Build());
  network.SetRefuseRequests(false);
  EXPECT_TRUE(network.NewRequest().SetSlotId(settings.slots.banner).Build());
  network.SetRefuseRequests(true);
  EXPECT_FALSE(network.NewRequest().SetSlotId(settings.slots.banner).Build());
}

// The two requests set different members, so what one leaves out is checked against a builder that
// can set it. The optional members are compared directly with plain values: an empty optional
// equals no value, so each such check also proves that the member was set.
TEST(AdRequestTest, BuiltRequestCarriesWhatWasSetAndLeavesTheRestUnset) {
  SimulatedAdNetwork network(test::TestAdSettings());
  auto manager = network.GetAndroidAdManager();
  auto rewarded = network.NewRequest()
                      .SetSlotId("946518427")
                      .SetImageAcceptedSize(1080, 1920)
                      .SetRewardName("金币")
                      .SetRewardAmount(3)
                      .SetUserId("user123")
                      .SetMediaExtra("media_extra")
                      .SetExpressIfPossible(true)
                      .SetVideoOption(manager->RewardedVideoOption(true))
                      .Build();
  ASSERT_TRUE(rewarded);
  EXPECT_EQ(rewarded->imageSize, (AdImageSize{1080, 1920}));
  EXPECT_EQ(rewarded->rewardName, "金币");
  EXPECT_EQ(rewarded->rewardAmount, 3);
  EXPECT_EQ(rewarded->userId, "user123");
  EXPECT_EQ(rewarded->mediaExtra, "media_extra");
  EXPECT_EQ(rewarded->expressIfPossible, true);
  EXPECT_EQ(rewarded->videoOption, (VideoOption{VideoOption::Purpose::RewardedVideo, true, false}));
  // These two check that the optional is empty, not that a value is zero or false.
  EXPECT_FALSE(rewarded->expressViewSize);
  EXPECT_FALSE(rewarded->autoRefreshSeconds);

  // The express view size and the image size are separate members. Here only the first is set, and
  // the checks below make sure that it does not also fill the other.
  auto splash = network.NewRequest()
                    .SetSlotId("887416203")
                    .SetExpressIfPossible(false)
                    .SetExpressViewAcceptedSize(1080, 1920)
                    .SetAutoRefreshTime(10)
                    .Build();
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->expressViewSize, (AdExpressViewSize{1080, 1920}));
  EXPECT_EQ(splash->expressIfPossible, false);  // set to false is not the same as unset
  EXPECT_EQ(splash->autoRefreshSeconds, 10);
  EXPECT_FALSE(splash->imageSize);
  EXPECT_FALSE(splash->rewardName);
  EXPECT_FALSE(splash->rewardAmount);
  EXPECT_FALSE(splash->videoOption);
}

TEST(AdRequestTest, ManagerIsOneObjectAndKeepsTheOrderOfItsFlags) {
  SimulatedAdNetwork network(test::TestAdSettings());
  auto manager = network.GetAndroidAdManager();
  EXPECT_EQ(network.GetAndroidAdManager(), manager);
  // The count covers the two fetches above, one kept in the variable and one inside the
  // comparison. It counts calls, not objects, so another fetch before this line would change it.
  EXPECT_EQ(network.adManagerFetchCount(), 2);

  // Both arguments are bools, so swapping them would still compile. The two calls pass opposite
  // pairs, true with false and then false with true, so a swap fails the checks.
  VideoOption general = manager->GeneralVideoOption(/*useExpress2IfCanForGDT=*/true, /*muted=*/false);
  EXPECT_EQ(general.purpose, VideoOption::Purpose::General);
  EXPECT_TRUE(general.useExpress2IfCanForGDT);
  EXPECT_FALSE(general.muted);
  general = manager->GeneralVideoOption(false, true);
  EXPECT_FALSE(general.useExpress2IfCanForGDT);
  EXPECT_TRUE(general.muted);
  EXPECT_FALSE(manager->RewardedVideoOption(false).muted);
}

}  // namespace
}  // namespace duv
