/*
 * Places styled text in a box in three passes. The runs are first split into measured code points,
 * which are then grouped into line ranges by newlines and the wrap width. Each range becomes a
 * line whose runs are rebuilt from the original bytes. Alignment comes last, as a shift, because
 * it needs the finished line widths and the total height.
 */
#include "platform/ui/UiTextLayout.h"

#include <algorithm>

#include "platform/ui/UiLineBreaks.h"

namespace duv {

namespace {

struct Piece {
  char32_t cp;
  int run;
  std::size_t byteStart, byteLen;
  float advance;
};

// The share of the free space that goes before the text.
float AlignFactor(UiAlign a) {
  return a == UiAlign::Left ? 0.f : a == UiAlign::Center ? 0.5f : 1.f;
}
float AlignFactor(UiVerticalAlign a) {
  return a == UiVerticalAlign::Top ? 0.f : a == UiVerticalAlign::Middle ? 0.5f : 1.f;
}

}  // namespace

UiTextLayout LayoutText(const std::vector<UiTextRun>& runs, const UiTextLayoutDef& def, UiFonts& fonts) {
  std::vector<Piece> pieces;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    for (std::size_t pos = 0; pos < t.size();) {
      std::size_t start = pos;
      char32_t cp = UiFonts::NextCodePoint(t, pos);
      pieces.push_back(
          {cp, static_cast<int>(r), start, pos - start, fonts.Advance(def.face, cp, runs[r].fontSize)});
    }
  }

  std::u32string text;
  text.reserve(pieces.size());
  for (const Piece& p : pieces) text.push_back(p.cp);
  // Takes the text of all runs together, so a colour change inside a word is not mistaken for its
  // end. Indices match those of pieces.
  const std::vector<bool> starts = LineStarts(text);

  // Line ranges [first, second) over pieces; newline pieces belong to no line.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t lineStart = 0, lastBreak = 0;
  float lineWidth = 0;
  bool wrap = def.wrapWidth > 0;
  std::size_t i = 0;
  while (i < pieces.size()) {
    const Piece& p = pieces[i];
    if (p.cp == '\n') {
      ranges.push_back({lineStart, i});
      // A newline at the end leaves an empty last line: "a\n" gives the ranges [0,1) and [2,2).
      lineStart = lastBreak = i + 1;
      lineWidth = 0;
      ++i;
      continue;
    }
    if (i > lineStart && starts[i]) lastBreak = i;
    // Spaces never cause a wrap and may hang past the edge. The first piece of a line is placed
    // even if too wide, or the loop would not end. The small margin absorbs rounding in the summed
    // widths.
    if (wrap && i > lineStart && p.cp != ' ' && lineWidth + p.advance > def.wrapWidth + 0.01f) {
      // With pieces 10 wide and a wrap width of 50, "aaa bbb" overflows at the second b. The cut
      // falls before the first b, or at the overflowing piece itself when the line has no break.
      std::size_t cut = lastBreak > lineStart ? lastBreak : i;
      ranges.push_back({lineStart, cut});
      lineStart = cut;
      while (lineStart < i && pieces[lineStart].cp == ' ') ++lineStart;
      lastBreak = lineStart;
      lineWidth = 0;
      // The pieces between the cut and i move to the new line, so their width is added up again.
      for (std::size_t k = lineStart; k < i; ++k) lineWidth += pieces[k].advance;
      continue;  // place piece i again on the new line
    }
    lineWidth += p.advance;
    ++i;
  }
  // Pushed even when empty, so an empty text still has one line, with its height taken from
  // baseSize below.
  ranges.push_back({lineStart, pieces.size()});

  UiTextLayout out;
  float y = 0;
  for (std::size_t li = 0; li < ranges.size(); ++li) {
    auto [first, last] = ranges[li];
    UiTextLine line;
    float ascent = 0, height = 0;
    float x = 0, visibleWidth = 0;
    for (std::size_t k = first; k < last; ++k) {
      const Piece& p = pieces[k];
      const UiTextRun& run = runs[p.run];
      if (line.runs.empty() || k == first || pieces[k - 1].run != p.run) {
        line.runs.push_back({std::string(), run.color, run.fontSize, x, 0});
        UiLineMetrics m = fonts.LineMetrics(def.face, run.fontSize);
        // The tallest run sets the ascent and height for the line, and all its runs share one
        // baseline.
        ascent = std::max(ascent, m.ascent);
        height = std::max(height, m.lineHeight);
      }
      UiLaidRun& laid = line.runs.back();
      laid.text.append(run.text, p.byteStart, p.byteLen);
      laid.width += p.advance;
      x += p.advance;
      // Leaves out trailing spaces, which would otherwise push centred and right-aligned lines to
      // the left.
      if (p.cp != ' ') visibleWidth = x;
    }
    if (line.runs.empty()) {
      UiLineMetrics m = fonts.LineMetrics(def.face, def.baseSize);
      ascent = m.ascent;
      height = m.lineHeight;
    }
    line.top = y;
    line.height = height;
    line.baseline = y + ascent;
    line.width = visibleWidth;
    out.textWidth = std::max(out.textWidth, visibleWidth);
    // Spacing goes only between lines: three lines of 30 with a spacing of 4 take 98.
    y += height + (li + 1 < ranges.size() ? def.lineSpacing : 0);
    out.lines.push_back(std::move(line));
  }
  out.textHeight = y;

  // Negative when the text is taller than the box: 120 in a box of 100, aligned to the middle,
  // starts at -10 and overflows evenly.
  float dy = (def.boxHeight - out.textHeight) * AlignFactor(def.verticalAlign);
  for (auto& line : out.lines) {
    float dx = (def.boxWidth - line.width) * AlignFactor(def.align);
    line.top += dy;
    line.baseline += dy;
    for (auto& r : line.runs) r.x += dx;
  }
  return out;
}

}  // namespace duv
