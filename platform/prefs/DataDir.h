// Where the player's files live (preference store, log): one folder per player account.
#pragma once

#include <string>

namespace duv {

// The data folder: `overrideDir` when not empty (the --data-dir option), else $XDG_DATA_HOME/duvuve when that
// is an absolute path, else $HOME/.local/share/duvuve. Creates it with its parents when missing. Returns its
// path, or "" with *error (when not null) set to a message naming the folder when it cannot be created. A
// folder that cannot be written to is returned all the same (the store plays from memory then).
std::string ResolveDataDir(const std::string& overrideDir, std::string* error);

}  // namespace duv
