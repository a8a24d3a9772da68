/*
 * Checks how FindAssetRoot chooses the asset folder from an option, an environment value and the
 * program's folder. Each test builds real folders in a temporary directory of its own, then
 * compares the returned root, or the error and the list of places tried. The fixture creates only
 * an empty bin folder, so a test adds just the candidates it needs.
 */
#include "platform/core/AssetRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A program folder laid out as a build folder (bin/assets), an install (share/duvuve/assets) or neither.
class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("duv_assetroot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, which could otherwise count as a
    // candidate.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string MakeAssets(const fs::path& at) {
    fs::create_directories(at / "DataConfigs");
    fs::create_directories(at / "UI");
    std::ofstream(at / "ads.json") << "{}";
    // Returned in canonical form because the tests compare it with the found root as plain text.
    return fs::weakly_canonical(at).string();
  }
  std::string bin() const { return (dir_ / "bin").string(); }
  fs::path dir_;
};

// Candidates are added from lowest to highest priority, so each new one must beat all those
// already there: installed, beside the program, environment, option. A null and an empty
// environment value both count as unset.
TEST_F(AssetRootTest, PicksTheFirstPlaceThatHoldsAssets) {
  std::string installed = MakeAssets(dir_ / "share" / "duvuve" / "assets");
  EXPECT_EQ(duv::FindAssetRoot("", nullptr, bin()).root, installed);
  std::string beside = MakeAssets(dir_ / "bin" / "assets");
  EXPECT_EQ(duv::FindAssetRoot("", "", bin()).root, beside);
  std::string dev = MakeAssets(dir_ / "dev");
  EXPECT_EQ(duv::FindAssetRoot("", dev.c_str(), bin()).root, dev);
  std::string opt = MakeAssets(dir_ / "opt");
  EXPECT_EQ(duv::FindAssetRoot(opt, dev.c_str(), bin()).root, opt);
}

TEST_F(AssetRootTest, AnOverrideThatHoldsNoAssetsIsAnErrorNotAFallThrough) {
  // A valid folder beside the program makes a fall-through visible: it would give a non-empty
  // root. In the third case even the environment value is valid, yet the bad option still decides.
  MakeAssets(dir_ / "bin" / "assets");
  fs::create_directories(dir_ / "half" / "UI");  // no tables, no ads.json
  struct Case {
    std::string option;
    std::string env;
    const char* says;
  } cases[] = {{(dir_ / "half").string(), "", "--assets"},
               {"", (dir_ / "missing").string(), "DUVUVE_ASSETS"},
               {(dir_ / "missing").string(), (dir_ / "bin" / "assets").string(), "--assets"}};
  for (const Case& c : cases) {
    auto s = duv::FindAssetRoot(c.option, c.env.c_str(), bin());
    EXPECT_EQ(s.root, "") << c.says;
    EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
  }
}

TEST_F(AssetRootTest, NothingFoundNamesEveryPlaceLooked) {
  auto s = duv::FindAssetRoot("", nullptr, bin());
  EXPECT_EQ(s.root, "");
  ASSERT_EQ(s.tried.size(), 2u);
  for (const std::string& t : s.tried) EXPECT_NE(s.error.find(t), std::string::npos) << s.error;
  EXPECT_NE(s.error.find("--assets DIR"), std::string::npos);
}

}  // namespace
