/*
 * Turns markup into styled runs in three steps: Tokenize cuts the text into literal pieces and
 * tags, ParseMarkup pairs the tags, and a last walk over the tokens emits text under a stack of
 * styles. Each tag token keeps the characters it was written with, so a tag that finds no partner
 * can still be shown as text. Bad input therefore needs no error path.
 */
#include "platform/ui/UiMarkup.h"

#include <optional>

namespace duv {

namespace {

enum class TokenKind { Text, Open, Close };
enum class TagKind { Color, Size };

struct Token {
  TokenKind kind = TokenKind::Text;
  TagKind tag = TagKind::Color;
  std::string text;  // shown characters for Text; the tag as written for Open and Close
  UiColor color;
  int size = 0;
  // Set by ParseMarkup once a tag has its partner; a tag left false is emitted as text.
  bool paired = false;
};

std::optional<int> ParseSize(std::string_view s) {
  // Three digits at most, so the sum below cannot overflow. Signs and spaces fail the digit test,
  // and 0 fails the range test.
  if (s.empty() || s.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > kMaxMarkupFontSize) return std::nullopt;
  return v;
}

// Reads the tag body between "[" and "]"; false when it is not one of ours.
bool ReadTag(std::string_view body, Token& t) {
  if (body == "/color") {
    t.kind = TokenKind::Close;
    t.tag = TagKind::Color;
    return true;
  }
  if (body == "/size") {
    t.kind = TokenKind::Close;
    t.tag = TagKind::Size;
    return true;
  }
  constexpr std::string_view kColor = "color=", kSize = "size=";
  if (body.substr(0, kColor.size()) == kColor) {
    std::string_view value = body.substr(kColor.size());
    if (value.size() != 7) return false;  // "#RRGGBB" only: alpha has no place in markup
    auto c = ParseUiColor(value);
    if (!c) return false;
    t.kind = TokenKind::Open;
    t.tag = TagKind::Color;
    t.color = *c;
    return true;
  }
  if (body.substr(0, kSize.size()) == kSize) {
    auto v = ParseSize(body.substr(kSize.size()));
    if (!v) return false;
    t.kind = TokenKind::Open;
    t.tag = TagKind::Size;
    t.size = *v;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  auto literal = [&](std::string_view piece) {
    if (out.empty() || out.back().kind != TokenKind::Text) out.push_back(Token{});
    out.back().text.append(piece);
  };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '[') {
      std::size_t next = s.find('[', i);
      if (next == std::string_view::npos) next = s.size();
      literal(s.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '[') {
      literal("[");
      i += 2;
      continue;
    }
    std::size_t close = s.find(']', i + 1);
    std::size_t nextOpen = s.find('[', i + 1);
    Token t;
    // A tag body holds no "[". In "[x[size=20]" the first bracket has another before the "]", so
    // it becomes text and scanning resumes one character on, where the real tag is still found.
    if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
        ReadTag(s.substr(i + 1, close - i - 1), t)) {
      t.text = std::string(s.substr(i, close - i + 1));
      out.push_back(std::move(t));
      i = close + 1;
    } else {
      literal("[");
      ++i;
    }
  }
  return out;
}

}  // namespace

std::vector<UiTextRun> ParseMarkup(std::string_view text, UiColor baseColor, int baseSize) {
  std::vector<Token> tokens = Tokenize(text);

  // Pair each close with the innermost open tag; unpaired tags fall back to literal text below.
  std::vector<std::size_t> open;
  // Only the innermost open tag can be matched, and a failed close leaves it on the stack. In
  // "[color=#FF0000]a[size=20]b[/color]" the unclosed size tag blocks the colour pair, so all
  // three tags show as text.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == TokenKind::Open) {
      open.push_back(i);
    } else if (t.kind == TokenKind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
      tokens[open.back()].paired = true;
      t.paired = true;
      open.pop_back();
    }
  }

  struct Style {
    UiColor color;
    int size;
  };
  // The base style stays at the bottom. Paired tags nest properly, so each pop below removes what
  // its own open tag pushed and back() is valid throughout.
  std::vector<Style> styles{{baseColor, baseSize}};
  std::vector<UiTextRun> runs;
  auto emit = [&](const std::string& piece) {
    if (piece.empty()) return;
    const Style& s = styles.back();
    if (!runs.empty() && runs.back().color == s.color && runs.back().fontSize == s.size)
      runs.back().text += piece;
    else
      runs.push_back({piece, s.color, s.size});
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Text || !t.paired) {
      emit(t.text);
    } else if (t.kind == TokenKind::Open) {
      // Starts from the enclosing style, so a size tag inside a colour tag keeps the colour.
      Style s = styles.back();
      if (t.tag == TagKind::Color)
        s.color = t.color;
      else
        s.size = t.size;
      styles.push_back(s);
    } else {
      styles.pop_back();
    }
  }
  return runs;
}

std::vector<UiTextRun> PlainRuns(std::string_view text, UiColor color, int size) {
  if (text.empty()) return {};
  return {UiTextRun{std::string(text), color, size}};
}

// Working byte by byte is fine for UTF-8, where "[" never occurs inside a longer sequence. "]"
// needs no escape, since it means something only after an opening bracket.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '[') out += '[';
  }
  return out;
}

std::string JoinRuns(const std::vector<UiTextRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}

}  // namespace duv
