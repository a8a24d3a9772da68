// The record reader: how members are matched, what an absent member leaves, and which values it refuses.
#include "game/data/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "game/data/DuvUveBase.h"
#include "game/data/JsonConfigs.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// Parses a literal and maps its members onto a row struct, the path the single-row tests take; the
// table tests call ReadJson on a JsonConfigs instead. The string given to JsonRecord is the
// starting path for error messages, empty at the root so that paths begin with the table name.
// Parsing comes first, so a malformed literal fails in the JSON library and not in the record
// reader. Bad values surface as JsonReadError, which the parameterized test catches to compare the
// text.
DuvUveBase ReadTop(const char* text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  DuvUveBase row;
  ReadJson(JsonRecord(json, "row"), row);
  return row;
}

TEST(JsonRecordTest, MatchesMemberNamesWithoutRegardToCase) {
  DuvUveBase row =
      ReadTop(R"({"id": 4, "NAME": "铁甲陀螺", "color": "8FA3B8", "gOLD": 1500, "playerforce": 3.66})");
  EXPECT_EQ(row.ID, 4);
  EXPECT_EQ(row.Name, "铁甲陀螺");
  EXPECT_EQ(row.Color, "8FA3B8");
  EXPECT_EQ(row.Gold, 1500);
  EXPECT_FLOAT_EQ(row.PlayerForce, 3.66f);
}

TEST(JsonRecordTest, AnExactMatchWinsOverACaseVariant) {
  // The exact spelling sits in the middle, so neither taking the first match nor taking the last
  // would give 2.
  DuvUveBase row = ReadTop(R"({"gold": 1, "Gold": 2, "GOLD": 3})");
  EXPECT_EQ(row.Gold, 2);
}

TEST(JsonRecordTest, SkipsUnknownMembersAndLeavesMissingOnesZeroOrEmpty) {
  // An unknown member is passed over with everything nested in it, and a null counts as absent, so
  // Star1 stays 0 without an error.
  DuvUveBase row = ReadTop(R"({"ID": 9, "Price": 77, "Extra": {"deep": [1, 2]}, "Star1": null})");
  EXPECT_EQ(row.ID, 9);
  EXPECT_EQ(row.Gold, 0);
  EXPECT_EQ(row.Name, "");
  EXPECT_EQ(row.Color, "");
  EXPECT_EQ(row.Start, 0);
  EXPECT_EQ(row.PlayerForce, 0.0f);
  EXPECT_EQ(row.Star1, 0.0f);
}

TEST(JsonRecordTest, ReadsListsInFileOrderAndAnAbsentListAsEmpty) {
  // Repeated IDs are kept here: the reader gives back a plain list, and refusing duplicates is
  // left to the loading in InitData.
  const nlohmann::json json = nlohmann::json::parse(R"({"namebase": [{"ID": 2}, {"ID": 1}, {"ID": 2}]})");
  JsonConfigs configs;
  ReadJson(JsonRecord(json, ""), configs);
  ASSERT_EQ(configs.NameBase.size(), 3u);
  EXPECT_EQ(configs.NameBase[0].ID, 2);
  EXPECT_EQ(configs.NameBase[1].ID, 1);
  EXPECT_TRUE(configs.DuvUveBase.empty());
  EXPECT_TRUE(configs.SceneBase.empty());
}

struct BadValueCase {
  const char* text;
  const char* expected;  // the error names the member path and what was wrong
};
// Shows the JSON text as the case's description when a test fails.
void PrintTo(const BadValueCase& c, std::ostream* os) {
  *os << c.text;
}

class JsonRecordBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(JsonRecordBadValueTest, RefusesWithThePathAndTheValue) {
  const nlohmann::json json = nlohmann::json::parse(GetParam().text);
  JsonConfigs configs;
  try {
    ReadJson(JsonRecord(json, ""), configs);
    FAIL() << "no error for " << GetParam().text;
  } catch (const JsonReadError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().expected));
  }
}

// Nothing is converted silently: 1.5 is not cut to 1, and true is not taken as a number.
// 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; -2147483649 is one below the
// smallest int32. 1e39 parses as a double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordBadValueTest,
    ::testing::Values(BadValueCase{R"({"DuvUveBase": [{"ID": 1}, {"Gold": "cheap"}]})",
                                   R"(DuvUveBase[1].Gold: expected an integer, found "cheap")"},
                      BadValueCase{R"({"DuvUveBase": [{"Start": 1.5}]})",
                                   "DuvUveBase[0].Start: expected an integer, found 1.5"},
                      BadValueCase{R"({"SceneBase": [{"Lock": 4294967296}]})",
                                   "SceneBase[0].Lock: expected an integer within 32 bits"},
                      BadValueCase{R"({"SceneBase": [{"Lock": -2147483649}]})",
                                   "SceneBase[0].Lock: expected an integer within 32 bits"},
                      BadValueCase{R"({"DuvUveBase": [{"EnemyForce": true}]})",
                                   "DuvUveBase[0].EnemyForce: expected a number"},
                      BadValueCase{R"({"DuvUveBase": [{"Star2": 1e39}]})",
                                   "DuvUveBase[0].Star2: expected a number within a 32-bit float"},
                      BadValueCase{R"({"NameBase": [{"Name_zh": 7}]})",
                                   "NameBase[0].Name_zh: expected a string, found 7"},
                      BadValueCase{R"({"NameBase": {"ID": 1}})", "NameBase: expected an array"},
                      BadValueCase{R"({"NameBase": [3]})", "NameBase[0]: expected an object, found 3"}));

// Counterpart to the out-of-range cases: the limits themselves are accepted, so the range check
// must be inclusive at both ends.
TEST(JsonRecordTest, TakesTheInt32Edges) {
  const nlohmann::json json =
      nlohmann::json::parse(R"({"SceneBase": [{"Lock": 2147483647}, {"Lock": -2147483648}]})");
  JsonConfigs configs;
  ReadJson(JsonRecord(json, ""), configs);
  ASSERT_EQ(configs.SceneBase.size(), 2u);
  EXPECT_EQ(configs.SceneBase[0].Lock, INT32_MAX);
  EXPECT_EQ(configs.SceneBase[1].Lock, INT32_MIN);
}

}  // namespace
}  // namespace game
