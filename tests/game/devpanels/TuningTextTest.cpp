// The panels' number texts: the C locale whatever the process locale, whole-text parsing, short display.
#include "game/arena/TuningText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace game {
namespace {

// Each text goes through both parsers, and nullopt means refused. The integer parser is the
// stricter one: "3.0" and "1e-2" are floats only.
TEST(TuningText, ParsesOnlyTextsThatAreWhollyANumber) {
  struct Case {
    const char* text;
    std::optional<float> asFloat;
    std::optional<int32_t> asInt;
  };
  // The range rows sit at the limits: 1e40 is beyond the largest float, and 2147483648 is one more
  // than an int32 can hold, while -2147483648 still fits.
  const Case cases[] = {
      {"3.12", 3.12f, std::nullopt},
      {"7", 7.0f, 7},
      {"-2", -2.0f, -2},
      {"  4 ", 4.0f, 4},
      {".5", 0.5f, std::nullopt},
      {"1e-2", 0.01f, std::nullopt},
      {"3.0", 3.0f, std::nullopt},
      {"3,5", std::nullopt, std::nullopt},
      {"3.1x", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"1e40", std::nullopt, std::nullopt},
      {"2147483648", 2147483648.0f, std::nullopt},
      {"-2147483648", -2147483648.0f, INT32_MIN},
  };
  // A comma-decimal locale must not change what a text means.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Case& c : cases) {
    // The comparison is exact, so a parsed value must be the same float as the literal in the
    // table.
    EXPECT_EQ(ParseTuningFloat(c.text), c.asFloat) << '"' << c.text << '"';
    EXPECT_EQ(ParseTuningInt(c.text), c.asInt) << '"' << c.text << '"';
  }
  // setlocale returns null when the German locale is not installed; the cases then ran under the
  // unchanged locale and there is nothing to undo.
  if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(TuningText, ShowsStoredValuesShortAndReadsThemBack) {
  EXPECT_EQ(FormatTuningFloat(3.12f), "3.12");
  EXPECT_EQ(FormatTuningFloat(2.0f), "2");
  // The sum need not equal the float nearest to 3.13, so the display has to round away such noise.
  EXPECT_EQ(FormatTuningFloat(3.12f + 0.01f), "3.13");
  EXPECT_EQ(FormatTuningFloat(-0.25f), "-0.25");
  EXPECT_EQ(FormatTuningInt(-3), "-3");
  for (float v : {3.12f, 2.1f, 0.01f, 123456.0f, 1e-7f, -8.5f}) {
    std::optional<float> back = ParseTuningFloat(FormatTuningFloat(v));
    ASSERT_TRUE(back) << v;
    // The tolerance grows with the value, because the short text drops digits: about 1.23 for
    // 123456, but a flat 1e-5 for magnitudes up to 1.
    EXPECT_NEAR(*back, v, 1e-5f * std::max(1.0f, std::abs(v))) << v;
  }
}

}  // namespace
}  // namespace game
