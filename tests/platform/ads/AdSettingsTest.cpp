// The ad settings file: the shipped file, errors that name the file and member, and command-line overrides.
#include "platform/ads/AdSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/ads/AdRequest.h"

namespace duv {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// DUV_SOURCE_DIR has to be defined by the build as a string, since the file is read from the
// source tree and not from a copy made for the test.
const std::string kShippedFile = std::string(DUV_SOURCE_DIR) + "/assets/ads.json";

// A valid file's text with `member` replaced by `replacement` ("" drops the member).
std::string ValidWith(const std::string& member, const std::string& replacement) {
  // The order and length of these lines matter: the overflow case in
  // BadTextIsRefusedNamingTheFileAndTheMember expects an exact column in this text.
  const std::pair<std::string, std::string> members[] = {
      {"splash_slot", R"("splash_slot": "100000001")"},
      {"banner_slot", R"("banner_slot": "100000002")"},
      {"rewarded_slot", R"("rewarded_slot": "100000003")"},
      {"full_screen_slot", R"("full_screen_slot": "100000004")"},
      {"splash_android_appId", R"("splash_android_appId": "5000001")"},
      {"splash_android_adsId", R"("splash_android_adsId": "100000009")"},
      {"network", R"("network": {"fill": 0.5, "worker_thread": false})"},
  };
  std::string text = "{";
  for (const auto& [name, line] : members) {
    // A name that matches no member replaces nothing, which is how a caller gets the whole valid
    // text.
    const std::string& use = name == member ? replacement : line;
    if (use.empty()) continue;
    // A size of 1 means that only the opening brace is there. Testing the size rather than the
    // loop position keeps the commas right when the first member is dropped.
    if (text.size() > 1) text += ",";
    text += use;
  }
  return text + "}";
}

TEST(AdSettingsTest, ShippedFileHoldsFourDistinctSlotsAndTheSplashFallbackIds) {
  auto settings = LoadAdSettings(kShippedFile);
  ASSERT_TRUE(settings) << settings.error();
  const std::set<std::string> slots = {settings->slots.splash, settings->slots.banner,
                                       settings->slots.rewarded, settings->slots.fullScreen};
  EXPECT_EQ(slots.size(), 4u);
  for (const auto& slot : slots) EXPECT_TRUE(IsValidSlotId(slot)) << slot;
  EXPECT_FALSE(settings->splashAndroidAppId.empty());
  EXPECT_FALSE(settings->splashAndroidAdsId.empty());
  EXPECT_TRUE(settings->network.workerThread);
}

TEST(AdSettingsTest, ValidTextGivesEveryValue) {
  auto settings = ParseAdSettings(ValidWith("", ""), "ads.json");
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->slots.splash, "100000001");
  EXPECT_EQ(settings->slots.banner, "100000002");
  EXPECT_EQ(settings->slots.rewarded, "100000003");
  EXPECT_EQ(settings->slots.fullScreen, "100000004");
  EXPECT_EQ(settings->splashAndroidAppId, "5000001");
  EXPECT_EQ(settings->splashAndroidAdsId, "100000009");
  EXPECT_EQ(settings->network.fillRate, 0.5);
  EXPECT_FALSE(settings->network.workerThread);
  EXPECT_EQ(settings->network.loadLatencySeconds,
            AdNetworkSettings{}.loadLatencySeconds);  // left out: default
}

TEST(AdSettingsTest, BadTextIsRefusedNamingTheFileAndTheMember) {
  struct Case {
    std::string text;
    std::string member;  // what the message must name
  };
  const Case cases[] = {
      {ValidWith("banner_slot", ""), "\"banner_slot\" is missing"},
      {ValidWith("splash_android_appId", ""), "\"splash_android_appId\" is missing"},
      {ValidWith("splash_android_adsId", R"("splash_android_adsId": 887416290)"),
       "\"splash_android_adsId\" must be"},
      {ValidWith("rewarded_slot", R"("rewarded_slot": "94651842")"), "\"rewarded_slot\" must be a 9-digit"},
      {ValidWith("full_screen_slot", R"("full_screen_slot": "94651883x")"), "\"full_screen_slot\""},
      {ValidWith("splash_android_appId", R"("splash_android_appId": "")"),
       "\"splash_android_appId\" must not"},
      {ValidWith("network", R"("network": {"fill": 1.5})"), "\"network.fill\""},
      {ValidWith("network", R"("network": {"load_latency_seconds": -1})"),
       "\"network.load_latency_seconds\""},
      {ValidWith("network", R"("network": {"worker_thread": "yes"})"), "\"network.worker_thread\""},
      {ValidWith("network", R"("network": {"seed": 1.5})"), "\"network.seed\""},
      {ValidWith("network", R"("network": {"load_latency": 1})"), "\"network.load_latency\" is not"},
      {ValidWith("network", R"("network": 3)"), "\"network\" must be an object"},
      {ValidWith("network", R"("bannner_slot": "100000002")"), "\"bannner_slot\" is not an ad setting"},
      {"[1, 2]", "must hold a JSON object"},
      {R"({"splash_slot": "100000001",)", "not valid JSON"},
      {ValidWith("network", R"("network": {"load_latency_seconds": 1e309})"),
       "number overflow parsing '1e309' at line 1, column 223 (member network.load_latency_seconds)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseAdSettings(c.text, "deploy/ads.json");
    EXPECT_FALSE(parsed);
    EXPECT_THAT(parsed.error(), AllOf(HasSubstr("deploy/ads.json"), HasSubstr(c.member)));
  }
}

TEST(AdSettingsTest, UnreadableOrBrokenFileIsNamedInTheError) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string missing = (dir / "duv-ads-no-such-file.json").string();
  auto none = LoadAdSettings(missing);
  EXPECT_FALSE(none);
  EXPECT_THAT(none.error(), AllOf(HasSubstr(missing), HasSubstr("cannot be read")));

  const std::string broken = (dir / ("duv-ads-broken-" + std::to_string(::getpid()) + ".json")).string();
  std::ofstream(broken) << ValidWith("splash_slot", R"("splash_slot": "splash")");
  auto bad = LoadAdSettings(broken);
  EXPECT_FALSE(bad);
  std::filesystem::remove(broken);
  EXPECT_THAT(bad.error(), AllOf(HasSubstr(broken), HasSubstr("\"splash_slot\"")));
}

TEST(AdSettingsTest, OverridesSetOneNetworkMemberOrNameWhatIsWrong) {
  struct Good {
    const char* key;
    const char* value;
    void (*check)(const AdNetworkSettings&);
  };
  const Good good[] = {
      {"fill", "off", [](const AdNetworkSettings& s) { EXPECT_EQ(s.fillRate, 0.0); }},
      {"fill", "on", [](const AdNetworkSettings& s) { EXPECT_EQ(s.fillRate, 1.0); }},
      {"fill", "0.25", [](const AdNetworkSettings& s) { EXPECT_EQ(s.fillRate, 0.25); }},
      {"load_latency_seconds", "2", [](const AdNetworkSettings& s) { EXPECT_EQ(s.loadLatencySeconds, 2.0); }},
      {"worker_thread", "false", [](const AdNetworkSettings& s) { EXPECT_FALSE(s.workerThread); }},
      {"seed", "42", [](const AdNetworkSettings& s) { EXPECT_EQ(s.seed, 42u); }},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(std::string(g.key) + "=" + g.value);
    AdNetworkSettings settings;
    settings.fillRate = 0.5;
    auto set = ApplyNetworkOverride(settings, g.key, g.value);
    EXPECT_TRUE(set) << set.error();
    g.check(settings);
  }

  const std::pair<const char*, const char*> bad[] = {
      {"fill", "1.5"},        {"fill", "maybe"}, {"load_latency_seconds", "-1"},
      {"worker_thread", "1"}, {"seed", "-3"},    {"latency", "1"},
  };
  for (const auto& [key, value] : bad) {
    SCOPED_TRACE(std::string(key) + "=" + value);
    AdNetworkSettings settings;
    auto set = ApplyNetworkOverride(settings, key, value);
    EXPECT_FALSE(set);
    EXPECT_THAT(set.error(), HasSubstr(std::string("\"") + key + "\""));
    EXPECT_EQ(settings.fillRate, AdNetworkSettings{}.fillRate);
    EXPECT_EQ(settings.loadLatencySeconds, AdNetworkSettings{}.loadLatencySeconds);
  }
}

}  // namespace
}  // namespace duv
