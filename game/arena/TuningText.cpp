/*
 * Converts between numbers and panel texts with to_chars and from_chars, which ignore the locale
 * and report failure by a code. Both parsers trim, convert, and then require that the conversion
 * reached the end of the text.
 */
#include "game/arena/TuningText.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string FormatTuningFloat(float value) {
  // Ample for six digits with sign, point and exponent: "-1.23457e-05" takes 12 characters.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string FormatTuningInt(int32_t value) {
  return std::to_string(value);
}

std::optional<float> ParseTuningFloat(std::string_view text) {
  text = Trim(text);
  float value = 0;
  const char* last = text.data() + text.size();
  // from_chars skips no leading spaces, hence the trim, and takes no leading plus: "+3" is
  // refused.
  auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  // from_chars reads "inf" and "nan" as valid floats, so they need the isfinite test.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseTuningInt(std::string_view text) {
  text = Trim(text);
  int32_t value = 0;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value, 10);
  if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace game
