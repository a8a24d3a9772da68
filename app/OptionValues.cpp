#include "app/OptionValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/data/SavedKeys.h"

namespace app {

namespace {

// The whole word is one number as strtod reads it; NaN and the infinities are no amount of anything.
std::optional<double> ReadNumber(const std::string& word) {
  const char* s = word.c_str();
  char* end = nullptr;
  const double n = std::strtod(s, &end);
  if (end == s || *end != '\0' || !std::isfinite(n)) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::uint64_t> ReadSeed(const std::string& word) {
  std::uint64_t n = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, n);
  if (ec != std::errc() || p != end) return std::nullopt;
  return n;
}

std::optional<double> ReadSeconds(const std::string& word, double most, std::optional<double> above) {
  auto n = ReadNumber(word);
  if (!n || *n < 0 || *n > most || (above && !(*n > *above))) return std::nullopt;
  return n;
}

std::optional<int> ReadCount(const std::string& word, int least, int most) {
  auto n = ReadNumber(word);
  if (!n || *n < least || *n > most || *n != std::floor(*n)) return std::nullopt;
  return static_cast<int>(*n);
}

std::optional<WindowSize> ReadWindowSize(const std::string& word) {
  WindowSize size;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, size.width);
  if (ec != std::errc() || p == end || (*p != 'x' && *p != 'X')) return std::nullopt;
  auto [q, ec2] = std::from_chars(p + 1, end, size.height);
  if (ec2 != std::errc() || q != end) return std::nullopt;
  if (size.width < 90 || size.height < 160 || size.width > 8192 || size.height > 8192) return std::nullopt;
  return size;
}

std::optional<std::vector<int>> ReadLevels(const std::string& word) {
  std::vector<int> levels;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = word.find(',', at);
    auto level = ReadCount(word.substr(at, comma == std::string::npos ? std::string::npos : comma - at), 1,
                           game::kMaxLevel);
    if (!level) return std::nullopt;
    levels.push_back(*level);
    if (comma == std::string::npos) return levels;
    at = comma + 1;
  }
}

}  // namespace app
