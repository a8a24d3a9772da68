// The gold and kill ledger: sums stored and returned, saturating at the int32 edges.
#include "game/data/MoneyDataChange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

namespace game {
namespace {

// Runs one table of sums through both ledgers, gold and reward, so the two must follow the same
// arithmetic. Each case optionally seeds a total, applies a change, then compares the returned
// value, the stored value and the getter's answer with one expected number. When keyPresent is
// false, the stored field is ignored and the key stays unset.
struct LedgerCase {
  bool keyPresent;
  int32_t stored;
  int change;
  int32_t expected;
};
void PrintTo(const LedgerCase& c, std::ostream* os) {
  *os << (c.keyPresent ? std::to_string(c.stored) : std::string("absent")) << " + " << c.change;
}

class MoneyDataChangeTest : public ::testing::TestWithParam<LedgerCase> {
 protected:
  MoneyDataChangeTest()
      : prefs(engine.AddService<duv::Preferences>(std::make_unique<duv::MemoryPreferences>())) {}

  // Must stay above prefs, which is a reference to the store that the engine owns.
  duv::Engine engine;
  duv::Preferences& prefs;
};

TEST_P(MoneyDataChangeTest, GoldChangeStoresAndReturnsTheSum) {
  const LedgerCase& c = GetParam();
  if (c.keyPresent) prefs.SetInt("Player_total_gold", c.stored);
  EXPECT_EQ(MoneyDataChange::OnGoldChange(engine, c.change), c.expected);
  EXPECT_EQ(prefs.GetInt("Player_total_gold"), c.expected);
  EXPECT_EQ(MoneyDataChange::OnGetTotalGold(engine), c.expected);
  // Neither the change nor the getter may create the other ledger's key.
  EXPECT_FALSE(prefs.HasKey("Player_total_reward"));
}

TEST_P(MoneyDataChangeTest, RewardChangeStoresAndReturnsTheSum) {
  const LedgerCase& c = GetParam();
  if (c.keyPresent) prefs.SetInt("Player_total_reward", c.stored);
  EXPECT_EQ(MoneyDataChange::OnRewardChange(engine, c.change), c.expected);
  EXPECT_EQ(prefs.GetInt("Player_total_reward"), c.expected);
  EXPECT_EQ(MoneyDataChange::OnGetTotalReward(engine), c.expected);
  EXPECT_FALSE(prefs.HasKey("Player_total_gold"));
}

// A sum past an edge stops there: INT32_MAX - 10 plus 100 would be 90 too high and gives
// INT32_MAX. Operands of opposite sign cannot overflow, so INT32_MIN plus INT32_MAX is exactly -1.
// Totals may go negative, as 100 - 250 = -150 shows.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyDataChangeTest,
                         ::testing::Values(LedgerCase{true, 1000, -300, 700},
                                           LedgerCase{false, 0, 150, 150},  // absent reads 0
                                           LedgerCase{true, 100, -250, -150},
                                           LedgerCase{true, INT32_MAX - 10, 100, INT32_MAX},
                                           LedgerCase{true, INT32_MAX, INT32_MAX, INT32_MAX},
                                           LedgerCase{true, INT32_MAX, -1, INT32_MAX - 1},
                                           LedgerCase{true, INT32_MIN + 5, -100, INT32_MIN},
                                           LedgerCase{true, INT32_MIN, INT32_MIN, INT32_MIN},
                                           LedgerCase{true, INT32_MIN, INT32_MAX, -1}));

}  // namespace
}  // namespace game
