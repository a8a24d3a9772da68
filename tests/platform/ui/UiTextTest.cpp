#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

const char* kMatching = "\xE6\xAD\xA3\xE5\x9C\xA8\xE5\x8C\xB9\xE9\x85\x8D";  // 正在匹配

TEST(UiText, MeasuresWithTheRealCjkFont) {
  UiWorld w;
  UiFonts& fonts = w.ui.fonts();
  ASSERT_TRUE(fonts.IsReal(UiFontFace{})) << "the wqy-microhei font is needed for these tests";
  // Whole-em CJK glyphs, narrower Latin ones, and sizes that scale.
  float cjk = fonts.MeasureWidth({}, kMatching, 40);
  EXPECT_NEAR(cjk, 4 * 40, 4);
  EXPECT_LT(fonts.MeasureWidth({}, "iiii", 40), fonts.MeasureWidth({}, "WWWW", 40));
  EXPECT_NEAR(fonts.MeasureWidth({}, kMatching, 80), 2 * cjk, 2);
  UiLineMetrics m = fonts.LineMetrics({}, 40);
  EXPECT_GT(m.lineHeight, 40);
  EXPECT_GT(m.ascent, 20);

  UiComponent& main = w.Show("MainUI");
  // Auto-sized text takes its measured size.
  auto& name = main.Child<UiText>("txt_name");
  name.SetText(std::string("[size=80]") + kMatching + "[/size]AB");
  float expect = fonts.MeasureWidth({}, kMatching, 80) + fonts.MeasureWidth({}, "AB", 40);
  EXPECT_NEAR(name.width(), expect, 1);
  EXPECT_NEAR(name.height(), fonts.LineMetrics({}, 80).lineHeight, 1);

  // A centred text in a fixed box sits in the middle of it.
  auto& title = main.Child<UiText>("txt_title");
  const UiTextLayout& l = title.layout();
  ASSERT_EQ(l.lines.size(), 1u);
  float width = fonts.MeasureWidth({}, kMatching, 30);
  EXPECT_NEAR(l.lines[0].runs[0].x, (1080 - width) / 2, 0.5f);
  EXPECT_NEAR(l.lines[0].top, (80 - l.lines[0].height) / 2, 0.5f);
  EXPECT_EQ(title.size(), (Vec2{1080, 80}));
}

// One open face serves every size: measuring at one size after another must give what a face opened at
// that size alone gives, metrics included, however the sizes interleave.
TEST(UiText, SwitchingSizesMeasuresAsAFaceOfThatSizeAlone) {
  UiFonts mixed;
  ASSERT_TRUE(mixed.IsReal(UiFontFace{})) << "the wqy-microhei font is needed for these tests";
  const std::string text = std::string("Wig 42 ") + kMatching;
  const int sizes[] = {18, 64, 18, 31, 120, 64, 7};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    UiFonts alone;
    EXPECT_EQ(mixed.MeasureWidth({}, text, size), alone.MeasureWidth({}, text, size));
    EXPECT_EQ(mixed.LineMetrics({}, size).ascent, alone.LineMetrics({}, size).ascent);
    EXPECT_EQ(mixed.LineMetrics({}, size).lineHeight, alone.LineMetrics({}, size).lineHeight);
    // A code point first met at this size, after the face was last set to another.
    mixed.MeasureWidth({}, "x", sizes[0] + 1);
    EXPECT_EQ(mixed.Advance({}, U'\u4E2D', size), alone.Advance({}, U'\u4E2D', size));
  }
}

std::u32string Decode(std::string_view bytes) {
  std::u32string out;
  for (std::size_t pos = 0; pos < bytes.size();) out += UiFonts::NextCodePoint(bytes, pos);
  return out;
}

TEST(UiText, InvalidUtf8ReadsAsOneReplacementForEachBadPart) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"well formed, one to four bytes", "a\xC3\xA9\xE5\x90\x8D\xF0\x9F\x98\x80", U"a\u00E9\u540D\U0001F600"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"stray continuation",
       "a\x80"
       "b",
       U"a\uFFFD"
       "b"},
      {"cut short at the end", "a\xE5\x90", U"a\uFFFD"},
      {"cut short by the next character",
       "\xE5\x90"
       "a",
       U"\uFFFD"
       "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(UiText, CharactersTheFontLacksTakeTheReplacementsWidth) {
  UiWorld w;
  UiFonts& fonts = w.ui.fonts();
  ASSERT_TRUE(fonts.IsReal(UiFontFace{}));
  const float replacement = fonts.MeasureWidth({}, "\xEF\xBF\xBD", 40);  // U+FFFD
  ASSERT_GT(replacement, 0);
  EXPECT_EQ(fonts.MeasureWidth({}, "\xF0\x9F\x98\x80", 40), replacement) << "an emoji";
  EXPECT_EQ(fonts.MeasureWidth({}, "\xC0\xAF", 40), 2 * replacement) << "not a slash";
  // The invisible parts of an emoji sequence add nothing: a thumb with a skin tone is one replacement.
  EXPECT_EQ(fonts.MeasureWidth({}, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 40), replacement);
  EXPECT_EQ(fonts.MeasureWidth({},
                               "A\xE2\x80\x8D"
                               "B",
                               40),
            fonts.MeasureWidth({}, "AB", 40));
}

TEST(UiText, WrapsAtTheWidthAndGrowsInHeight) {
  UiWorld w;
  UiText& t = w.ui.Create<UiText>();
  t.SetFontSize(30);
  t.SetAutoSize(UiAutoSize::Height);
  t.SetSize(130, 10);
  t.SetText(std::string(kMatching) + kMatching + " long words");
  const UiTextLayout& l = t.layout();
  ASSERT_GE(l.lines.size(), 3u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, 130.5f);
  EXPECT_EQ(l.lines[0].runs[0].text, kMatching);  // four CJK characters fill 120 of 130 pixels
  EXPECT_FLOAT_EQ(t.height(), std::ceil(l.textHeight));
  EXPECT_EQ(t.width(), 130);
  // Whole words move to the next line rather than breaking.
  std::string all;
  for (const auto& line : l.lines) all += "|" + line.runs[0].text;
  EXPECT_NE(all.find("|long"), std::string::npos) << all;
}

TEST(UiText, ANumberNeverEndsOrStartsALineAwayFromItsWord) {
  UiWorld w;
  UiText& t = w.ui.Create<UiText>();
  t.SetFontSize(30);
  t.SetAutoSize(UiAutoSize::Height);
  // "为您开启 3 人联机，请尽情享受" and "第 12 关" at widths that would cut next to the number.
  const std::string texts[] = {
      "\xE4\xB8\xBA\xE6\x82\xA8\xE5\xBC\x80\xE5\x90\xAF 3 "
      "\xE4\xBA\xBA\xE8\x81\x94\xE6\x9C\xBA\xEF\xBC\x8C\xE8\xAF\xB7",
      "\xE7\xAC\xAC 12 \xE5\x85\xB3\xE5\x8D\xA1"};
  for (const std::string& text : texts)
    for (float width = 120; width <= 300; width += 5) {  // wide enough for "启 3 人" on one line
      t.SetSize(width, 10);
      t.SetText(text);
      const UiTextLayout& l = t.layout();
      for (std::size_t i = 0; i < l.lines.size(); ++i) {
        std::string line;
        for (const auto& r : l.lines[i].runs) line += r.text;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        SCOPED_TRACE(testing::Message() << "width " << width << ", line " << i << ": '" << line << "'");
        ASSERT_FALSE(line.empty());
        EXPECT_FALSE(i + 1 < l.lines.size() && std::isdigit(static_cast<unsigned char>(line.back())));
        EXPECT_FALSE(i > 0 && std::isdigit(static_cast<unsigned char>(line.front())));
      }
    }
}

// A field with the ellipsis keeps to one line of its box: a long text, markup runs included, ends in "…" and
// fits, a short one is left whole, and the text as set is never changed.
TEST(UiText, AnEllipsisCutsALongTextToOneLineOfItsBox) {
  UiWorld w;
  UiText& t = w.ui.Create<UiText>();
  t.SetFontSize(30);
  t.SetAutoSize(UiAutoSize::None);
  t.SetSize(200, 40);
  t.SetEllipsis(true);
  struct Case {
    std::string text;
    bool cut;
  };
  const Case cases[] = {
      {kMatching, false},                                                           // 120 of 200 pixels
      {std::string(kMatching) + kMatching + kMatching, true},                       // 360 pixels
      {"[color=#FF0000]" + std::string(kMatching) + "[/color]" + kMatching, true},  // two runs
      {"abcdefghijklmnopqrstuvwxyz0123456789", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    t.SetText(c.text);
    const UiTextLayout& l = t.layout();
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_LE(l.textWidth, 200.5f);
    const std::string shown = t.displayedText();
    const bool ends = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "\xE2\x80\xA6") == 0;
    EXPECT_EQ(ends, c.cut) << shown;
    if (c.cut) {
      EXPECT_GT(l.textWidth, 150) << "cut no more than it needs: " << shown;
    }
    EXPECT_EQ(t.text(), c.text);
  }
}

}  // namespace
}  // namespace duv
