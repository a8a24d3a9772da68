// Where a line of UI text may break: the Unicode line-breaking rules (through libunibreak, for Chinese)
// with one tailoring of our own, that a number keeps the character next to it.
#pragma once

#include <string>
#include <vector>

namespace duv {

// One flag per code point of `text`: true where a new line may begin, before that code point. Never
// before closing punctuation (，。）」！), never after opening punctuation (（「), never inside a number
// or a Latin word, and never between a number and the wide character beside it, spaces between or not
// ("3 人", "第2关"). Index 0 is false. A "\n" forces nothing here; the layout handles it.
std::vector<bool> LineStarts(const std::u32string& text);

}  // namespace duv
