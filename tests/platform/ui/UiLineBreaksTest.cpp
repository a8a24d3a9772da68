#include "platform/ui/UiLineBreaks.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTextLayout.h"

namespace {

// The text with a '|' at every place a line may begin.
std::string Marked(const std::u32string& text) {
  std::vector<bool> starts = duv::LineStarts(text);
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (starts[i]) out.push_back(U'|');
    out.push_back(text[i]);
  }
  std::string utf8;
  for (char32_t c : out) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

TEST(UiLineBreaks, ChineseBreaksButNotBeforeClosingOrAfterOpeningPunctuation) {
  struct Case {
    std::u32string text;
    const char* marked;
  } cases[] = {
      {U"击败敌人", "击|败|敌|人"},
      {U"你好，世界。再见！", "你|好，|世|界。|再|见！"},
      {U"（奖励）金币", "（奖|励）|金|币"},
      {U"「开始」游戏", "「开|始」|游|戏"},
      {U"play again now", "play |again |now"},
      {U"开启 3 人联机", "开|启 3 人|联|机"},
      {U"第12关", "第12关"},
      {U"金币 x2 加成", "金|币 |x2 加|成"},
      {U"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.text), c.marked);
}

// A wrap width that would end the first line just before "，" pulls the last character down with it.
TEST(UiLineBreaks, LayoutNeverStartsALineWithClosingPunctuation) {
  duv::UiFonts fonts;
  duv::UiTextLayoutDef def;
  float w = fonts.Advance(def.face, U'你', 30);
  def.wrapWidth = w * 4 + 1;  // four characters fit on a line
  auto layout = duv::LayoutText({{"你好世界，再见了朋友", duv::UiColor::Black(), 30}}, def, fonts);
  ASSERT_GE(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[0].text, "你好世");
  EXPECT_EQ(layout.lines[1].runs[0].text.rfind("界，", 0), 0u) << layout.lines[1].runs[0].text;
}

}  // namespace
