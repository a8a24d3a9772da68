// The exit statuses of the duvuve executable, one meaning each (listed by --help and docs/scripts.md).
#pragma once

namespace app {

enum ExitCode : int {
  kExitOk = 0,
  kExitExpectFailed = 1,  // a script's expectation did not hold
  kExitBadInput = 2,      // a bad option, or a script line that could not be read or done
  kExitLoggedError = 3,   // the game logged an error (a script had not declared it), or failed while running
  kExitStartFailed = 4,   // the game could not start: bad data, settings, data folder or window
};

}  // namespace app
