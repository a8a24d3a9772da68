// Loading the configuration tables and writing the first-run defaults.
#include "game/data/InitData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ConfigError.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

namespace game {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A memory store that also notes each key it is asked to write, in order.
class RecordingPreferences final : public duv::Preferences {
 public:
  // Reads pass straight through and leave no trace, so the list of writes reflects Set calls
  // alone.
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  int32_t GetInt(std::string_view key) const override { return store_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return store_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return store_.GetString(key); }
  void SetInt(std::string_view key, int32_t value) override {
    // The key is copied into an owned string because the view may point at a temporary built by
    // the caller. It is noted on each call, so storing an unchanged value or the same key twice
    // still shows up.
    writes.emplace_back(key);
    store_.SetInt(key, value);
  }
  void SetFloat(std::string_view key, float value) override {
    writes.emplace_back(key);
    store_.SetFloat(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    store_.SetString(key, value);
  }

  // One list serves all three value types, which lets a test check the order of an int write
  // relative to a string write.
  std::vector<std::string> writes;

 private:
  duv::MemoryPreferences store_;
};

// A fresh asset folder under the temp folder, removed afterwards.
class AssetFolder {
 public:
  AssetFolder() {
    // mkdtemp needs the six X's at the end and overwrites them in place, so the pattern must be a
    // writable string and holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "duv-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    root_ = pattern;
  }
  ~AssetFolder() {
    // The error_code overload keeps remove_all from throwing on a file system error, which in a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would share the path, and the first destructor to run would delete the folder under the
  // other one.
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  // Parent folders are created as needed, and an existing file is replaced. Binary mode keeps line
  // breaks byte for byte.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

constexpr const char* kNames = R"({"NameBase": [{"ID": 1, "Name_zh": "甲"}, {"ID": 2, "Name_zh": "乙"}]})";
constexpr const char* kTops =
    R"({"DuvUveBase": [{"ID": 1, "Name": "一号"}, {"ID": 2, "Name": "二号", "Gold": 300}]})";
constexpr const char* kScenes = R"({"SceneBase": [{"ID": 1, "Lock": 0}, {"ID": 2, "Lock": 7}]})";

class InitDataTest : public ::testing::Test {
 protected:
  InitDataTest() : engine(duv::EngineDef{.assetRoot = folder.root()}) {
    engine.log().SetStderr(false);
    prefs = &static_cast<RecordingPreferences&>(
        engine.AddService<duv::Preferences>(std::make_unique<RecordingPreferences>()));
  }

  // The texts are registered in memory, so no file is needed. A test can register the same path
  // again afterwards to replace one of them.
  void RegisterGoodTexts() {
    engine.assets().RegisterText("DataConfigs/NameBase", kNames);
    engine.assets().RegisterText("DataConfigs/DuvUveBase", kTops);
    engine.assets().RegisterText("DataConfigs/SceneBase", kScenes);
  }

  // Keep this above the engine: members are destroyed in reverse, so the engine goes before its
  // asset folder is removed.
  AssetFolder folder;
  duv::Engine engine;
  RecordingPreferences* prefs = nullptr;
};

// The first-run keys in the order they are written.
std::vector<std::string> FirstRunKeys() {
  std::vector<std::string> keys;
  // The two families alternate: DuvUveShopId_1, SceneShopid_1, DuvUveShopId_2 and so on, 38 keys
  // in all; the 12 below make 50. Note the different spelling of "Id" and "id", which is part of
  // the keys.
  for (int n = 1; n <= 19; ++n) {
    keys.push_back("DuvUveShopId_" + std::to_string(n));
    keys.push_back("SceneShopid_" + std::to_string(n));
  }
  for (const char* k : {"DuvUveSelect", "SceneSelect", "Player_total_gold", "Player_total_reward",
                        "Player_Name", "Player_level", "Player_Fail_number", "data_vibration_state",
                        "data_audio_state", "Skill_zhuangjili", "Skill_houzuoli", "Skill_tiji"})
    keys.emplace_back(k);
  return keys;
}

TEST_F(InitDataTest, FillsTheThreeDictionariesByID) {
  RegisterGoodTexts();
  InitData::OnInitData(engine);
  ASSERT_EQ(InitData::Of(engine).cfg_nameBase_list.size(), 2u);
  EXPECT_EQ(InitData::Of(engine).cfg_nameBase_list.at(2).Name_zh, "乙");
  ASSERT_EQ(InitData::Of(engine).cfg_duvuvebase_list.size(), 2u);
  EXPECT_EQ(InitData::Of(engine).cfg_duvuvebase_list.at(2).Gold, 300);
  EXPECT_EQ(InitData::Of(engine).cfg_duvuvebase_list.at(1).Gold, 0);  // no Gold given: the top costs nothing
  ASSERT_EQ(InitData::Of(engine).cfg_scenebase_list.size(), 2u);
  EXPECT_EQ(InitData::Of(engine).cfg_scenebase_list.at(2).Lock, 7);
}

TEST_F(InitDataTest, ASecondCallReloadsNothing) {
  RegisterGoodTexts();
  InitData::OnInitData(engine);
  engine.assets().RegisterText("DataConfigs/NameBase",
                               R"({"NameBase": [{"ID": 1, "Name_zh": "换了"}, {"ID": 3}]})");
  engine.assets().RegisterText("DataConfigs/DuvUveBase", R"({"DuvUveBase": [{"ID": 1, "Name": "换了"}]})");
  engine.assets().RegisterText("DataConfigs/SceneBase", "not even JSON");
  prefs->SetInt("Player_total_gold", 40);

  InitData::OnInitData(engine);

  ASSERT_EQ(InitData::Of(engine).cfg_nameBase_list.size(), 2u);
  EXPECT_EQ(InitData::Of(engine).cfg_nameBase_list.at(1).Name_zh, "甲");
  ASSERT_EQ(InitData::Of(engine).cfg_duvuvebase_list.size(), 2u);
  EXPECT_EQ(InitData::Of(engine).cfg_duvuvebase_list.at(1).Name, "一号");
  EXPECT_EQ(InitData::Of(engine).cfg_scenebase_list.size(), 2u);
  EXPECT_EQ(prefs->GetInt("Player_total_gold"), 40);
}

TEST_F(InitDataTest, ATableThatHoldsRowsIsNotReadAgain) {
  InitData::Of(engine).cfg_nameBase_list[1] = NameBase{1, "已有"};
  engine.assets().RegisterText("DataConfigs/DuvUveBase", kTops);
  engine.assets().RegisterText("DataConfigs/SceneBase", kScenes);
  InitData::OnInitData(engine);  // no NameBase text anywhere, and none needed
  ASSERT_EQ(InitData::Of(engine).cfg_nameBase_list.size(), 1u);
  EXPECT_EQ(InitData::Of(engine).cfg_nameBase_list.at(1).Name_zh, "已有");
  EXPECT_EQ(InitData::Of(engine).cfg_duvuvebase_list.size(), 2u);
}

TEST_F(InitDataTest, TheTableMemberMatchesWithoutRegardToCase) {
  RegisterGoodTexts();
  engine.assets().RegisterText("DataConfigs/SceneBase",
                               R"({"scenebase": [{"id": 1}], "NameBase": [{"ID": 5}]})");
  InitData::OnInitData(engine);
  ASSERT_EQ(InitData::Of(engine).cfg_scenebase_list.size(), 1u);
  EXPECT_EQ(InitData::Of(engine).cfg_nameBase_list.size(),
            2u);  // other tables' members in a text are not taken
}

struct FaultCase {
  const char* table;    // the text that is broken
  const char* content;  // its content; nullptr: the file is absent
  const char* fault;    // what the error line says after the label
};
// GoogleTest finds this overload by argument type and uses it to describe the case in failure
// messages, instead of dumping the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.table << ": " << c.fault;
}

// InitDataTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class InitDataFaultTest : public InitDataTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InitDataFaultTest, StopsWithOneLineNamingTheFileAndTheFault) {
  const FaultCase& c = GetParam();
  for (auto [table, text] : {std::pair{"NameBase", kNames}, {"DuvUveBase", kTops}, {"SceneBase", kScenes}}) {
    std::string file = std::string("DataConfigs/") + table + ".json";
    const bool broken = std::string(table) == c.table;
    if (!broken) folder.Write(file, text);
    if (broken && c.content) folder.Write(file, c.content);
  }
  const std::string label =
      std::string("DataConfigs/") + c.table + " (" + folder.root() + "/DataConfigs/" + c.table + ".json): ";
  try {
    InitData::OnInitData(engine);
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_THAT(e.what(), StartsWith(label + c.fault));
    EXPECT_THAT(e.what(), Not(HasSubstr("\n")));
  }
  const std::map<std::string, std::size_t> rows{
      {"NameBase", InitData::Of(engine).cfg_nameBase_list.size()},
      {"DuvUveBase", InitData::Of(engine).cfg_duvuvebase_list.size()},
      {"SceneBase", InitData::Of(engine).cfg_scenebase_list.size()}};
  EXPECT_EQ(rows.at(c.table), 0u) << "a faulty text left rows behind";
  EXPECT_TRUE(prefs->writes.empty()) << "defaults were written although start-up stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitDataFaultTest,
    ::testing::Values(
        FaultCase{"NameBase", nullptr, "the file is missing"},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": [{"ID": 1},)", "not valid JSON: parse error at line 1"},
        FaultCase{"SceneBase", "[1, 2]", "expected one JSON object, found array"},
        FaultCase{"SceneBase", R"({"NameBase": [{"ID": 1}]})", "has no member \"SceneBase\""},
        FaultCase{"NameBase", R"({"NameBase": null})", "has no member \"NameBase\""},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": [{"ID": 7}, {"ID": 8}, {"ID": 7, "Gold": 9}]})",
                  "ID 7 appears twice"},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": [{"ID": 1, "Gold": "free"}]})",
                  "DuvUveBase[0].Gold: expected an integer, found \"free\""},
        FaultCase{"DuvUveBase", "{\"DuvUveBase\": [{\"ID\": 1},\n {\"ID\": 2, \"PlayerForce\": 1e309}]}",
                  "not valid JSON: number overflow parsing '1e309' at line 2, column 27 (member "
                  "DuvUveBase[1].PlayerForce)"},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": [{"ID": 1}, {"ID": 2, "Gold": -500}]})",
                  "DuvUveBase[1].Gold: a price cannot be negative, found -500"},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": []})", "DuvUveBase has no tops"},
        FaultCase{"SceneBase", R"({"SceneBase": [{"ID": 1}, {"ID": 0}]})",
                  "SceneBase[1].ID: IDs start at 1, found 0"},
        FaultCase{"NameBase", R"({"NameBase": [{"ID": -1, "Name_zh": "x"}]})",
                  "NameBase[0].ID: IDs start at 1, found -1"},
        FaultCase{"DuvUveBase", R"({"DuvUveBase": [{"ID": 1}, {"ID": 20}]})",
                  "DuvUveBase[1].ID: ownership keys exist for IDs up to 19, found 20"},
        FaultCase{"SceneBase", R"({"SceneBase": [{"ID": 20}]})",
                  "SceneBase[0].ID: ownership keys exist for IDs up to 19, found 20"},
        FaultCase{
            "DuvUveBase", R"({"DuvUveBase": [{"ID": 1}, {"ID": 3}]})",
            "DuvUveBase has no row with ID 2 but one with ID 3: the shop shows IDs from 1 without gaps"}));

TEST_F(InitDataTest, FirstRunWritesExactlyTheListedKeysInOrder) {
  RegisterGoodTexts();
  InitData::OnInitData(engine);
  // The match is exact in both directions: an extra, missing, repeated or moved key fails it.
  EXPECT_THAT(prefs->writes, ElementsAreArray(FirstRunKeys()));
  EXPECT_FALSE(prefs->HasKey("DuvUveShopId_20"));
  EXPECT_FALSE(prefs->HasKey("SceneShopid_20"));
  EXPECT_FALSE(prefs->HasKey("DuvUveShopId_0"));

  EXPECT_EQ(prefs->GetInt("DuvUveShopId_1"), 1);
  EXPECT_EQ(prefs->GetInt("SceneShopid_1"), 1);
  // This loop checks values only; that the keys were really written is settled by the list
  // comparison above.
  for (int n = 2; n <= 19; ++n) {
    EXPECT_EQ(prefs->GetInt("DuvUveShopId_" + std::to_string(n)), 0) << n;
    EXPECT_EQ(prefs->GetInt("SceneShopid_" + std::to_string(n)), 0) << n;
  }
  EXPECT_EQ(prefs->GetInt("DuvUveSelect"), 1);
  EXPECT_EQ(prefs->GetInt("SceneSelect"), 1);
  EXPECT_EQ(prefs->GetString("Player_Name"), "输入名字");
  EXPECT_EQ(prefs->GetInt("Player_level"), 1);
  EXPECT_EQ(prefs->GetInt("data_vibration_state"), 1);
  EXPECT_EQ(prefs->GetInt("data_audio_state"), 1);
}

// What counts is whether a key is present, not what it holds. The stored 0 for data_audio_state
// and DuvUveShopId_1 must survive although the default for both is 1.
TEST_F(InitDataTest, DefaultsNeverOverwriteExistingValues) {
  RegisterGoodTexts();
  prefs->SetInt("DuvUveShopId_3", 1);
  prefs->SetInt("Player_total_gold", 250);
  prefs->SetString("Player_Name", "");
  prefs->SetInt("data_audio_state", 0);
  prefs->SetInt("DuvUveShopId_1", 0);
  // Seeding went through the recorder too, so its five entries are dropped before the call under
  // test.
  prefs->writes.clear();

  InitData::OnInitData(engine);

  EXPECT_EQ(prefs->GetInt("DuvUveShopId_3"), 1);
  EXPECT_EQ(prefs->GetInt("Player_total_gold"), 250);
  EXPECT_EQ(prefs->GetString("Player_Name"), "");
  EXPECT_EQ(prefs->GetInt("data_audio_state"), 0);
  EXPECT_EQ(prefs->GetInt("DuvUveShopId_1"), 0);
  // The five seeded keys leave the list and the rest keep their order: 50 less 5 gives 45 expected
  // writes.
  std::vector<std::string> expected = FirstRunKeys();
  std::erase_if(expected, [](const std::string& k) {
    return k == "DuvUveShopId_3" || k == "Player_total_gold" || k == "Player_Name" ||
           k == "data_audio_state" || k == "DuvUveShopId_1";
  });
  EXPECT_THAT(prefs->writes, ElementsAreArray(expected));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A saved value that is not what its key means takes the key's first-run value, with one warning naming the
// key; one that is stays. The tables hold tops 1 and 2 and arenas 1 and 2 (arena 2 opens with top 7).
TEST_F(InitDataTest, SavedValuesOutOfTheirMeaningTakeTheirFirstRunValue) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t after;
    std::vector<std::pair<const char*, int32_t>> beside;  // other keys stored first
  };
  const Case cases[] = {
      {"SceneSelect", -1, 1, {}},
      {"SceneSelect", 3, 1, {}},
      {"SceneSelect", 2, 1, {}},  // locked, and no bought top opens it
      {"SceneSelect", 2, 2, {{"SceneShopid_2", 1}}},
      {"DuvUveSelect", 99, 1, {}},
      {"DuvUveSelect", 2, 1, {}},  // exists, not owned
      {"DuvUveSelect", 2, 2, {{"DuvUveShopId_2", 2}}},
      {"DuvUveSelect", 2, 1, {{"DuvUveShopId_2", 7}}},  // a state that is none: not owned after all
      {"Player_level", 2000000000, 1, {}},
      {"Player_level", 0, 1, {}},
      {"Player_level", 54, 54, {}},
      {"Player_total_gold", -5, 0, {}},
      {"Player_total_gold", 1970, 1970, {}},
      {"Player_Fail_number", -1, 0, {}},
      {"data_audio_state", 7, 1, {}},
      {"data_vibration_state", 0, 0, {}},
      {"Skill_tiji", -1, 0, {}},
      {"DuvUveShopId_4", 5, 0, {}},
      {"DuvUveShopId_1", 3, 1, {}},
      {"SceneShopid_2", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    duv::Engine fresh(duv::EngineDef{.assetRoot = folder.root()});
    fresh.log().SetStderr(false);
    fresh.log().SetCapture(true);
    auto& store = fresh.AddService<duv::Preferences>(std::make_unique<duv::MemoryPreferences>());
    fresh.assets().RegisterText("DataConfigs/NameBase", kNames);
    fresh.assets().RegisterText("DataConfigs/DuvUveBase", kTops);
    fresh.assets().RegisterText("DataConfigs/SceneBase", kScenes);
    for (auto [key, value] : c.beside) store.SetInt(key, value);
    store.SetInt(c.key, c.stored);
    InitData::OnInitData(fresh);
    EXPECT_EQ(store.GetInt(c.key), c.after);
    int naming = 0;
    for (const std::string& line : fresh.log().Captured())
      naming += line.find(std::string("saved state: ") + c.key + " was") != std::string::npos;
    EXPECT_EQ(naming, c.stored == c.after ? 0 : 1);
  }
}

}  // namespace
}  // namespace game
