/*
 * Checks how tagged text becomes a list of runs, each with its text, colour and size, starting
 * from a base colour and size. A table covers well-formed and malformed tags. Further tests follow
 * typed text through escaping and parsing, and then through the text field and input field that
 * display it.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/UiMarkup.h"
#include "platform/ui/UiText.h"

namespace duv {
namespace {

constexpr UiColor kBase = UiColor::Rgb(1, 2, 3);
constexpr UiColor kRed = UiColor::Rgb(255, 0, 0);
constexpr UiColor kLime = UiColor::Rgb(0xCC, 0xFF, 0x00);

// One row of the table. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores.
struct MarkupCase {
  const char* name;
  const char* text;
  std::vector<UiTextRun> runs;
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, ParsesIntoRuns) {
  const MarkupCase& c = GetParam();
  EXPECT_EQ(ParseMarkup(c.text, kBase, 20), c.runs) << c.text;
}

// A tag takes effect only when its own close follows in the right nesting; otherwise it stays as
// literal text and joins its neighbours in one run. In "crossedTags" the colour's close comes
// while the size is still open, so both colour tags stay literal, and "a[/color]" gets size 10
// from the pair that does match. In "nested" the inner run takes both the red and the 80. A
// doubled bracket yields one literal bracket, and empty text yields no runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTable,
    ::testing::Values(
        MarkupCase{"plain", "abc", {{"abc", kBase, 20}}},
        MarkupCase{
            "colour", "a[color=#FF0000]b[/color]c", {{"a", kBase, 20}, {"b", kRed, 20}, {"c", kBase, 20}}},
        MarkupCase{"lowerHex", "[color=#ccff00]x[/color]", {{"x", kLime, 20}}},
        MarkupCase{"nested",
                   "\xE5\xBC\x80[size=80][color=#FF0000] 3 [/color][/size]\xE4\xBA\xBA",
                   {{"\xE5\xBC\x80", kBase, 20}, {" 3 ", kRed, 80}, {"\xE4\xBA\xBA", kBase, 20}}},
        MarkupCase{"unclosedOpenIsLiteral", "[color=#FF0000]x", {{"[color=#FF0000]x", kBase, 20}}},
        MarkupCase{"strayCloseIsLiteral", "x[/color]y", {{"x[/color]y", kBase, 20}}},
        MarkupCase{"crossedTags",
                   "[color=#FF0000][size=10]a[/color][/size]",
                   {{"[color=#FF0000]", kBase, 20}, {"a[/color]", kBase, 10}}},
        MarkupCase{"badColour", "[color=#GG0000]x[/color]", {{"[color=#GG0000]x[/color]", kBase, 20}}},
        MarkupCase{"badSize",
                   "[size=abc]x[/size][size=0]y[/size]",
                   {{"[size=abc]x[/size][size=0]y[/size]", kBase, 20}}},
        MarkupCase{"unknownTag", "[b]x[/b]", {{"[b]x[/b]", kBase, 20}}},
        MarkupCase{"unterminated", "a[color=#FF0000", {{"a[color=#FF0000", kBase, 20}}},
        MarkupCase{"escapedBracket", "[[color=#FF0000]x", {{"[color=#FF0000]x", kBase, 20}}},
        MarkupCase{"empty", "", {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Markup, EscapedPlayerTextShowsLiterallyInsideMarkup) {
  const std::string typed = "[/color][size=500]x";
  std::string text = "[color=#CCFF00]" + EscapeMarkup(typed) + "[/color] joined";
  auto runs = ParseMarkup(text, kBase, 20);
  // The typed tags stay inside the lime run, so only the real close after them ends it: one run
  // for the name and one for the rest.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (UiTextRun{typed, kLime, 20}));
  EXPECT_EQ(runs[1].text, " joined");
  // Unescaped, the same name would break out of its colour; escaped text round-trips for any input.
  for (const std::string& s : std::vector<std::string>{"[", "[[", "]]", "a[b]c", "[size=9]", typed})
    EXPECT_EQ(JoinRuns(ParseMarkup(EscapeMarkup(s), kBase, 20)), s) << s;
}

TEST(Markup, TextFieldShowsPlainTextAsGivenAndMarkupParsed) {
  test::UiWorld w;
  UiText& t = w.ui.Create<UiText>();
  t.SetColor(kBase);
  t.SetFontSize(20);
  t.SetPlainText("[/color][size=500]x");
  EXPECT_TRUE(t.textIsPlain());
  EXPECT_EQ(t.runs(), (std::vector<UiTextRun>{{"[/color][size=500]x", kBase, 20}}));
  // SetText turns parsing back on after SetPlainText, so the mode follows whichever setter ran
  // last.
  t.SetText("[size=500]x[/size]");
  EXPECT_FALSE(t.textIsPlain());
  EXPECT_EQ(t.runs(), (std::vector<UiTextRun>{{"x", kBase, 500}}));

  UiInputText& in = w.ui.Create<UiInputText>();
  in.SetText("[color=#FF0000]me[/color]");
  EXPECT_EQ(in.text(), "[color=#FF0000]me[/color]");
  // An input field shows tags as they were typed, even though they came through SetText, which
  // parses them in a text field.
  EXPECT_EQ(in.displayedText(), "[color=#FF0000]me[/color]");
}

}  // namespace
}  // namespace duv
