// Lays styled runs out into lines: wrapping, line heights from the font and alignment in a box.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiFonts.h"
#include "platform/ui/UiMarkup.h"

namespace duv {

// A run placed on a line; x is from the text object's left edge, design pixels.
struct UiLaidRun {
  std::string text;
  UiColor color;
  int fontSize = 0;
  float x = 0;
  float width = 0;
};

// One line; top and baseline are from the text object's top edge.
struct UiTextLine {
  float top = 0;
  float height = 0;
  float baseline = 0;
  float width = 0;
  std::vector<UiLaidRun> runs;
};

struct UiTextLayout {
  std::vector<UiTextLine> lines;
  float textWidth = 0;   // widest line
  float textHeight = 0;  // all lines with their spacing
};

struct UiTextLayoutDef {
  float wrapWidth = 0;  // 0 or less: lines break only at "\n"
  float boxWidth = 0;   // the box the lines are aligned in
  float boxHeight = 0;
  UiAlign align = UiAlign::Left;
  UiVerticalAlign verticalAlign = UiVerticalAlign::Top;
  float lineSpacing = 0;  // extra pixels between lines
  int baseSize = 24;      // gives an empty text its line height
  UiFontFace face;
};

// Breaks where LineStarts allows (UiLineBreaks.h), and inside a word only when the word alone is too wide.
UiTextLayout LayoutText(const std::vector<UiTextRun>& runs, const UiTextLayoutDef& def, UiFonts& fonts);

}  // namespace duv
