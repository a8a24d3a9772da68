#include "platform/ui/UiText.h"

#include <cmath>
#include <string_view>

#include "platform/ui/UiRoot.h"

namespace duv {

void UiText::Changed() {
  dirty_ = true;
  if (autoSize_ != UiAutoSize::None && hasRoot()) Refresh();
}

void UiText::SetText(std::string text) {
  text_ = std::move(text);
  plain_ = false;
  Changed();
}

void UiText::SetPlainText(std::string text) {
  text_ = std::move(text);
  plain_ = true;
  Changed();
}

void UiText::SetMarkupEnabled(bool on) {
  markup_ = on;
  Changed();
}

void UiText::SetFontSize(int size) {
  fontSize_ = size < 1 ? 1 : size;
  Changed();
}

void UiText::SetColor(UiColor color) {
  color_ = color;
  Changed();
}

void UiText::SetFont(UiFontFace face) {
  font_ = std::move(face);
  Changed();
}

void UiText::SetAlign(UiAlign align) {
  align_ = align;
  Changed();
}

void UiText::SetVerticalAlign(UiVerticalAlign align) {
  verticalAlign_ = align;
  Changed();
}

void UiText::SetAutoSize(UiAutoSize mode) {
  autoSize_ = mode;
  Changed();
}

void UiText::SetLineSpacing(float pixels) {
  lineSpacing_ = pixels;
  Changed();
}

void UiText::SetEllipsis(bool on) {
  ellipsis_ = on;
  Changed();
}

void UiText::OnSizeChanged() {
  // Refresh resizes the box itself; sizing_ keeps that from marking the layout it is making as
  // stale.
  if (!sizing_) dirty_ = true;
}

const std::vector<UiTextRun>& UiText::runs() const {
  if (dirty_) {
    if (hasRoot()) {
      Refresh();
    } else {
      // dirty_ stays set because no layout was made, so each call parses again until there is a
      // root.
      runs_ = textIsPlain() ? PlainRuns(text_, color_, fontSize_) : ParseMarkup(text_, color_, fontSize_);
    }
  }
  return runs_;
}

const UiTextLayout& UiText::layout() const {
  if (dirty_) Refresh();
  return layout_;
}

Vec2 UiText::textSize() const {
  const UiTextLayout& l = layout();
  return {l.textWidth, l.textHeight};
}

void UiText::Refresh() const {
  runs_ = textIsPlain() ? PlainRuns(text_, color_, fontSize_) : ParseMarkup(text_, color_, fontSize_);
  UiFonts& fonts = root().fonts();
  UiTextLayoutDef def;
  def.face = font_;
  def.baseSize = fontSize_;
  def.lineSpacing = lineSpacing_;
  def.align = align_;
  def.verticalAlign = verticalAlign_;
  def.wrapWidth = autoSize_ == UiAutoSize::Both || ellipsis_ ? 0 : width();
  def.boxWidth = width();
  def.boxHeight = height();
  layout_ = LayoutText(runs_, def, fonts);
  if (ellipsis_ && autoSize_ != UiAutoSize::Both) CutToWidth(def, fonts);
  dirty_ = false;
  if (autoSize_ == UiAutoSize::None) return;
  float w = autoSize_ == UiAutoSize::Both ? std::ceil(layout_.textWidth) : width();
  float h = std::ceil(layout_.textHeight);
  if (w == width() && h == height()) return;
  // The box follows the text; lay out once more so alignment uses the new box.
  sizing_ = true;
  const_cast<UiText*>(this)->SetSize(w, h);
  sizing_ = false;
  def.boxWidth = w;
  def.boxHeight = h;
  layout_ = LayoutText(runs_, def, fonts);
}

void UiText::CutToWidth(const UiTextLayoutDef& def, UiFonts& fonts) const {
  static constexpr std::string_view kEllipsis = "…";
  bool cut = false;
  // Names and labels are short: dropping one code point at a time and measuring again is cheap enough.
  while (layout_.textWidth > width() + 0.5f && !runs_.empty()) {
    if (cut) runs_.back().text.resize(runs_.back().text.size() - kEllipsis.size());
    while (!runs_.empty() && runs_.back().text.empty()) runs_.pop_back();
    if (runs_.empty()) break;
    std::string& t = runs_.back().text;
    std::size_t end = t.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
    t.erase(end);
    t.append(kEllipsis);
    cut = true;
    layout_ = LayoutText(runs_, def, fonts);
  }
}

void UiInputText::SetText(std::string text) {
  SetPlainText(std::move(text));
}

void UiInputText::InsertText(std::string_view utf8) {
  std::string next = text();
  int count = 0;
  for (std::size_t pos = 0; pos < next.size();) {
    UiFonts::NextCodePoint(next, pos);
    ++count;
  }
  int skipped = 0;
  bool stopped = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = UiFonts::NextCodePoint(utf8, pos);
    const UiTyping verdict = maxLength_ > 0 && count >= maxLength_ ? UiTyping::Stop
                             : filter_                             ? filter_(next, cp)
                                                                   : UiTyping::Take;
    if (verdict == UiTyping::Stop) {
      stopped = true;
      break;
    }
    if (verdict == UiTyping::Skip) {
      ++skipped;
      continue;
    }
    next.append(utf8.substr(start, pos - start));
    ++count;
  }
  SetPlainText(std::move(next));
  onTyped.Call(skipped, stopped);
}

void UiInputText::DeleteBackward() {
  std::string t = text();
  if (t.empty()) return;
  // Steps back over UTF-8 continuation bytes to the lead byte, so deleting "é" removes both of its
  // bytes.
  std::size_t cut = t.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
  t.erase(cut);
  SetPlainText(std::move(t));
}

void UiInputText::OnClicked() {
  if (hasRoot()) root().SetFocus(this);
}

}  // namespace duv
