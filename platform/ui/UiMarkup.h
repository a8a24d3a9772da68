// Text markup of the UI kit: [color=#RRGGBB]…[/color] and [size=N]…[/size], parsed into styled runs.
// "[[" stands for a literal "["; EscapeMarkup makes any text (a player's name) show exactly as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace duv {

// A stretch of text in one style. Font sizes are design pixels.
struct UiTextRun {
  std::string text;  // UTF-8
  UiColor color;
  int fontSize = 0;
  bool operator==(const UiTextRun&) const = default;
};

// Largest size a [size=N] tag accepts; larger values are malformed and show literally.
constexpr int kMaxMarkupFontSize = 999;

// Parses markup into runs, starting from the base style. Tags nest. Anything malformed (an unknown tag, a bad
// colour or size, a close tag that does not match the innermost open one, an open tag never closed) is shown
// literally as the characters it was written with; nothing here throws. Adjacent runs of one style are
// merged.
std::vector<UiTextRun> ParseMarkup(std::string_view text, UiColor baseColor, int baseSize);

// One run holding the text exactly as given (no markup), or none for an empty text.
std::vector<UiTextRun> PlainRuns(std::string_view text, UiColor color, int size);

// Text that ParseMarkup shows exactly as `text`: every "[" becomes "[[".
std::string EscapeMarkup(std::string_view text);

// The characters the runs show, concatenated.
std::string JoinRuns(const std::vector<UiTextRun>& runs);

}  // namespace duv
