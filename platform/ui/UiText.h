// Text fields: a text in one font with colour and size markup parsed into styled runs, laid out with the
// real font's measurements (wrapping, auto-size, alignment).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiObject.h"
#include "platform/ui/UiTextLayout.h"

namespace duv {

class UiText : public UiObject {
 public:
  UiText() : UiText(UiKind::Text) {}

  // The text as it was set (markup included).
  const std::string& text() const { return text_; }
  // Sets the text; [color] and [size] markup is parsed unless markup is off for this field.
  virtual void SetText(std::string text);
  // Sets a text that is shown exactly as given (a player's name or anything a player typed).
  void SetPlainText(std::string text);
  // True when the current text is shown without parsing markup.
  bool textIsPlain() const { return plain_ || !markup_; }
  bool markupEnabled() const { return markup_; }
  void SetMarkupEnabled(bool on);
  // The characters shown, without markup.
  std::string displayedText() const { return JoinRuns(runs()); }

  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  UiColor color() const { return color_; }
  void SetColor(UiColor color);
  const UiFontFace& font() const { return font_; }
  void SetFont(UiFontFace face);
  UiAlign align() const { return align_; }
  void SetAlign(UiAlign align);
  UiVerticalAlign verticalAlign() const { return verticalAlign_; }
  void SetVerticalAlign(UiVerticalAlign align);
  UiAutoSize autoSize() const { return autoSize_; }
  void SetAutoSize(UiAutoSize mode);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float pixels);
  // One line that never passes the box's width: a longer text is cut and ends in "…" (text() keeps it whole).
  bool ellipsis() const { return ellipsis_; }
  void SetEllipsis(bool on);

  // Styled runs of the shown text (font size and colour per run).
  const std::vector<UiTextRun>& runs() const;
  // Lines and runs placed in the box, measured with the root's fonts. Cached until something changes.
  const UiTextLayout& layout() const;
  // Size the text itself takes, design pixels.
  Vec2 textSize() const;

 protected:
  explicit UiText(UiKind kind) : UiObject(kind) {}
  void OnSizeChanged() override;
  void Changed();

 private:
  void Refresh() const;
  // With the ellipsis on: cuts the runs' end until the line fits the box, and lays them out again.
  void CutToWidth(const UiTextLayoutDef& def, UiFonts& fonts) const;

  std::string text_;
  bool plain_ = false;
  bool markup_ = true;
  int fontSize_ = 24;
  UiColor color_ = UiColor::Black();
  UiFontFace font_;
  UiAlign align_ = UiAlign::Left;
  UiVerticalAlign verticalAlign_ = UiVerticalAlign::Top;
  UiAutoSize autoSize_ = UiAutoSize::Both;
  float lineSpacing_ = 0;
  bool ellipsis_ = false;
  mutable bool dirty_ = true;
  mutable bool sizing_ = false;
  mutable std::vector<UiTextRun> runs_;
  mutable UiTextLayout layout_;
};

// What typing may do with the next character: add it, leave it out, or stop (nothing more of the typing is
// taken).
enum class UiTyping { Take, Skip, Stop };

// Input text: what the player types, kept and shown exactly as typed (never parsed as markup).
class UiInputText : public UiText {
 public:
  UiInputText() : UiText(UiKind::InputText) {}

  // Stored as given, as plain text.
  void SetText(std::string text) override;
  // Shown (by the renderer) while the text is empty.
  const std::string& promptText() const { return prompt_; }
  void SetPromptText(std::string prompt) { prompt_ = std::move(prompt); }
  // Most code points typing may reach; 0 for no limit.
  int maxLength() const { return maxLength_; }
  void SetMaxLength(int codePoints) { maxLength_ = codePoints < 0 ? 0 : codePoints; }
  // Typing: appends UTF-8 text (cut at maxLength, then as the filter says) / removes the last code point.
  void InsertText(std::string_view utf8);
  void DeleteBackward();
  // Asked for each typed character with the text so far (a name's rules: its width, the characters its font
  // draws). Setting the text directly does not ask it.
  using TypingFilter = std::function<UiTyping(std::string_view text, char32_t next)>;
  void SetTypingFilter(TypingFilter filter) { filter_ = std::move(filter); }
  // After each typing: how many characters were left out, and whether the rest was stopped.
  UiEvent<int, bool> onTyped;

  // A tap focuses it, so it takes taps even without handlers.
  bool TakesClicks() const override { return true; }

 protected:
  void OnClicked() override;

 private:
  std::string prompt_;
  int maxLength_ = 0;
  TypingFilter filter_;
};

}  // namespace duv
