// What the game relies on from any preference store, run against both: absent reads, round trips, type
// changes. Each check runs again after a reopen, which for the SQLite store is a restart of the game.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

// Offers the same four operations as SqliteBackend, so the typed tests compile against either one
// without a common base class.
struct MemoryBackend {
  std::unique_ptr<MemoryPreferences> store = std::make_unique<MemoryPreferences>();
  Preferences& Get() { return *store; }
  Preferences& Reopen() { return *store; }  // nothing to restart: the same values
  bool LoggedErrors() const { return false; }
};

struct SqliteBackend {
  SqliteBackend() {
    log.SetStderr(false);
    log.SetCapture(true);
    // Opening here means Get() has a store to return from the start.
    Reopen();
  }
  Preferences& Get() { return *store; }
  Preferences& Reopen() {
    // The old store is closed before the new one opens, so the values can only come from disk.
    // References from an earlier Get() or Reopen() dangle from here on.
    store.reset();
    std::string error;
    store = SqlitePreferences::Open(dir.File("prefs.db"), log, &error);
    // Thrown because the constructor comes through here too, and gtest's ASSERT macros cannot be
    // used in a constructor or in a function that returns a value.
    if (!store) throw std::runtime_error(error);
    return *store;
  }
  // The log is not cleared between opens, so one check at the end of a test covers the first open,
  // the writes and the reopen.
  bool LoggedErrors() const { return !log.Captured().empty(); }

  // Members are destroyed in reverse order: the store closes first, while the log it was given and
  // the folder holding its file still exist.
  test::TempDir dir;
  Log log;
  std::unique_ptr<SqlitePreferences> store;
};

using Value = std::variant<int32_t, float, std::string>;

void Write(Preferences& p, const std::string& key, const Value& v) {
  // A variant holds one alternative at a time, so exactly one of these three pointers is non-null
  // and one setter runs.
  if (auto* i = std::get_if<int32_t>(&v)) p.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) p.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&v)) p.SetString(key, *s);
}

// Bit-exact for floats (so -0.0 and 0.0 differ), any NaN for NaN.
bool SameFloat(float a, float b) {
  // With == the sign of zero would be lost: -0.0f is 0x80000000 and 0.0f is 0x00000000, yet they
  // compare equal. NaN needs its own branch because its payload bits may differ.
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// `key` holds exactly `v`: its own type reads it back, the other two read as absent.
void ExpectHolds(const Preferences& p, const std::string& key, const Value& v) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(p.HasKey(key));
  const auto* i = std::get_if<int32_t>(&v);
  const auto* f = std::get_if<float>(&v);
  const auto* s = std::get_if<std::string>(&v);
  // A null pointer here means the key holds another type, so the absent value is expected. For
  // 2.5f that is GetInt 0, GetFloat 2.5 and GetString "". HasKey above tells a stored 0 or "" from
  // a missing key.
  EXPECT_EQ(p.GetInt(key), i ? *i : 0);
  EXPECT_PRED2(SameFloat, p.GetFloat(key), f ? *f : 0.0f);
  EXPECT_EQ(p.GetString(key), s ? *s : std::string());
}

template <typename Backend>
class PreferencesContractTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts with an empty store. Tests must write
  // this->backend, since the member belongs to a base that depends on the template parameter.
  Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferencesContractTest, Backends);

TYPED_TEST(PreferencesContractTest, AbsentKeysReadZeroAndReadingCreatesNothing) {
  // The fresh pass has to come first: its reads happen before the reopen, so a key that reading
  // had created and saved would show up in the second pass.
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopen" : "fresh");
    Preferences& p = reopened ? this->backend.Reopen() : this->backend.Get();
    for (const char* key : {"OpenStartUI", "Player_Name", "player_enemy_li", ""}) {
      EXPECT_EQ(p.GetInt(key), 0);
      EXPECT_EQ(p.GetFloat(key), 0.0f);
      EXPECT_EQ(p.GetString(key), "");
      // Asked after the three getters, so that it also catches a getter that inserts a default
      // value.
      EXPECT_FALSE(p.HasKey(key)) << key;
    }
  }
}

TYPED_TEST(PreferencesContractTest, ValuesRoundTripExactly) {
  const std::vector<std::pair<std::string, Value>> cases = {
      {"Player_Name", std::string("输入名字")},
      {"DuvUveShopId_1", int32_t{1}},
      {"DuvUveShopId_10", int32_t{2}},  // a longer key with the same prefix is another key
      {"Player_total_gold", int32_t{-300}},
      {"int_max", std::numeric_limits<int32_t>::max()},
      {"int_min", std::numeric_limits<int32_t>::min()},
      {"player_enemy_li", 3.12f},
      {"negative_zero", -0.0f},
      {"float_max", std::numeric_limits<float>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"infinity", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"empty", std::string()},
      {"quotes", std::string("it's \"quoted\" `back` \\slash")},
      {"injection", std::string("x'); DROP TABLE prefs; --")},
      {"'; DROP TABLE prefs; --", std::string("a key that is SQL")},
      {"玩家 名字 🎯", std::string("emoji 🎯 and tabs\tand\nnew lines\r\n")},
      {"bytes", std::string("\x01\x02\x7f\x80\xfe\xff not UTF-8 at all")},
      {"long", std::string(100000, 'z')},
      {"", int32_t{42}},
  };
  Preferences& p = this->backend.Get();
  // Everything is written before anything is read back, so a write that disturbed another key,
  // such as "DuvUveShopId_10" changing "DuvUveShopId_1", would be noticed.
  for (const auto& [key, value] : cases) Write(p, key, value);
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopen" : "before reopen");
    // After the reopen p may refer to a destroyed store, so the checks go through q only.
    const Preferences& q = reopened ? this->backend.Reopen() : p;
    for (const auto& [key, value] : cases) ExpectHolds(q, key, value);
  }
  EXPECT_FALSE(this->backend.LoggedErrors());
}

TYPED_TEST(PreferencesContractTest, WriteReplacesValueAndType) {
  const std::vector<Value> kinds = {int32_t{7}, 2.5f, std::string("seven")};
  // Each differs from the value of the same type in kinds, so a replacement that was ignored shows
  // even when the type stays: k00 goes from 7 to -1.
  const std::vector<Value> replacements = {int32_t{-1}, -0.25f, std::string("other")};
  Preferences& p = this->backend.Get();
  for (size_t from = 0; from < kinds.size(); ++from) {
    for (size_t to = 0; to < replacements.size(); ++to) {
      // The digits are the indexes of the old and new kind: k02 is first the int 7, then the
      // string "other". All nine pairs get a key of their own.
      const std::string key = "k" + std::to_string(from) + std::to_string(to);
      Write(p, key, kinds[from]);
      Write(p, key, replacements[to]);
    }
  }
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopen" : "before reopen");
    const Preferences& q = reopened ? this->backend.Reopen() : p;
    for (size_t from = 0; from < kinds.size(); ++from)
      for (size_t to = 0; to < replacements.size(); ++to)
        ExpectHolds(q, "k" + std::to_string(from) + std::to_string(to), replacements[to]);
  }
}

}  // namespace
}  // namespace duv
