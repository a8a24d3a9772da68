// Internal to platform/prefs: what is done to a store file at start, before anything writes to it: a -wal
// that is not the file's own goes aside; a file that will not read goes aside and its backup takes its
// place, or what still reads of it is kept; an empty or missing file takes its backup's place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefValueMap.h"
#include "platform/prefs/Preferences.h"

namespace duv {

// Keys as a log line names them: "a, b, c".
std::string JoinKeys(const std::vector<std::string>& keys);

struct StoreStart {
  bool ok = false;
  std::string error;  // when not ok: the store cannot be used, one line
  SaveRecovery recovery = SaveRecovery::None;
  // Values read from a damaged file that the new store (or the backup put in its place) lacks.
  std::vector<std::pair<std::string, PrefValueMap::Value>> salvaged;
};

// Readies the file at `path` for opening; each thing done is logged as one error line that says which file,
// what was wrong, what was kept and where the set-aside file went. `unixTime` names the set-aside files.
StoreStart PrepareStoreFile(const std::string& path, long long unixTime, Log& log);

}  // namespace duv
