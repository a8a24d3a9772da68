// Plays a script of lines against a ScriptHost. The language is documented in docs/scripts.md.
#pragma once

#include <ostream>
#include <string>

#include "app/ExitCodes.h"
#include "app/ScriptHost.h"

namespace app {

struct ScriptResult {
  int exitCode = kExitOk;  // see app/ExitCodes.h
  int line = 0;            // the line that ended the run (or during which the error was logged)
  std::string message;
};

// Frames are 1/60 s. `out` receives print lines and failure reports; `name` is for messages. A run whose game
// logged an error that no `expect error TEXT` line declared ends with kExitLoggedError.
ScriptResult RunScript(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& out);

// True when two printed values mean the same: numbers within 1e-3, vectors "(x, y, z)" within 0.01 each.
bool SameValue(const std::string& expected, const std::string& actual);

// A key name as the game's input knows it ("space", "f1", "g"), from any letter case; "" when unknown.
std::string KeyNameOf(const std::string& name);

}  // namespace app
