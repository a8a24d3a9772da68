// The command line of the duvuve executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool demo = false;
  std::string script;
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  double screenshotAt = 3.0;
  int autoplay = 0;
  bool dev = false;  // developer panels for testers
  std::vector<std::string> extra;  // unrecognised words, reported as errors
};

// Parses argv; on a bad option returns nullopt and sets *error to a one-line message.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
const char* HelpText();

}  // namespace app
