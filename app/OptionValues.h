// Readers of the command line's option values: each takes the word as typed and gives the value, or
// nothing when the word does not hold one (the caller says what it wanted).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct WindowSize {
  int width = 0, height = 0;
};

// A whole number of the unsigned 64-bit range, digits only.
std::optional<std::uint64_t> ReadSeed(const std::string& word);
// Seconds: a finite number from 0 (from `above`, exclusive, when given) up to `most`.
std::optional<double> ReadSeconds(const std::string& word, double most, std::optional<double> above = {});
// A whole number from `least` to `most`, written as any number strtod reads ("20", "2e1").
std::optional<int> ReadCount(const std::string& word, int least, int most);
// WIDTHxHEIGHT (or X) in points, each side within the bounds a window may take.
std::optional<WindowSize> ReadWindowSize(const std::string& word);
// Levels from 1 to the highest a saved level may be, separated by commas.
std::optional<std::vector<int>> ReadLevels(const std::string& word);

}  // namespace app
