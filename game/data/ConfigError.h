// The one error that stops start-up on bad designer data: a single line naming the text and its fault.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

// The app prints what() and exits non-zero; nothing stored is touched before it is thrown.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
