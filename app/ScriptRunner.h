// Plays a script of lines against a ScriptHost. The language is documented in docs/scripts.md.
#pragma once

#include <ostream>
#include <string>

#include "app/ScriptHost.h"

namespace app {

struct ScriptResult {
  int exitCode = 0;  // 0 all well, 1 an expectation failed, 2 a line could not be read or done
  int line = 0;      // the line that ended the run, when exitCode != 0
  std::string message;
};

// Frames are 1/60 s. `out` receives print lines and failure reports; `name` is for messages.
ScriptResult RunScript(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& out);

// True when two printed values mean the same: numbers within 1e-3, vectors "(x, y, z)" within 0.01 each.
bool SameValue(const std::string& expected, const std::string& actual);

}  // namespace app
