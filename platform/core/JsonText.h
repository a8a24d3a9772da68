// Parses the JSON texts the game is given (configuration, package and settings files) with one kind of
// error line: what is wrong, and where, by line, column and member.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace duv {

// The parsed text, or the error: a line such as
// `number overflow parsing '1e309' at line 3, column 17 (member DuvUveBase[2].Gold)`: syntax errors, numbers
// beyond a double and the like never escape as the JSON library's exceptions.
Result<nlohmann::json> ParseJsonText(std::string_view text);

}  // namespace duv
