// Where the player's files live: the save (preference store, replays) in the data folder, the log in the
// state folder; one of each per player account.
#pragma once

#include <string>

namespace duv {

// The data folder: `overrideDir` when not empty (the --data-dir option), else $XDG_DATA_HOME/duvuve when that
// is an absolute path, else $HOME/.local/share/duvuve. Creates it with its parents when missing. Returns its
// path, or "" with *error (when not null) set to a message naming the folder when it cannot be created. A
// folder that cannot be written to is returned all the same (the store plays from memory then).
std::string ResolveDataDir(const std::string& overrideDir, std::string* error);

// The folder of the log: $XDG_STATE_HOME/duvuve when that is an absolute path, else
// $HOME/.local/state/duvuve; made with its parents when missing. "" with *error set when it cannot be made
// (the game then logs to the terminal only).
std::string ResolveStateDir(std::string* error);

// Moves a log an older build kept beside the save (duvuve.log and duvuve.log.1 in `dataDir`) to `stateDir`,
// once: only while `stateDir` has no log of its own. Returns what it moved, for the log to say.
std::string MoveOldLog(const std::string& dataDir, const std::string& stateDir);

}  // namespace duv
