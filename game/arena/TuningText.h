// Number texts of the tuning panels: what an input shows for a stored value, and what a typed text means.
// C locale always (a decimal point, never a comma), no exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Up to six significant digits with trailing zeros dropped: 3.12f is "3.12", 2.0f is "2".
std::string FormatTuningFloat(float value);
std::string FormatTuningInt(int32_t value);
// The whole text must be the number; spaces around it are allowed. Empty, trailing garbage ("3.1x"), a
// comma, a value out of range, infinity and NaN give nothing. "1e-2" and ".5" are numbers.
std::optional<float> ParseTuningFloat(std::string_view text);
// Decimal digits with an optional leading '-'; "3.0" is not an integer.
std::optional<int32_t> ParseTuningInt(std::string_view text);

}  // namespace game
