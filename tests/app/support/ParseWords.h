// The command line as a list of words, parsed as the executable parses its own (the program name first).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app::testing {

inline std::optional<app::Options> ParseWords(std::vector<std::string> words, std::string* error) {
  words.insert(words.begin(), "duvuve");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace app::testing
