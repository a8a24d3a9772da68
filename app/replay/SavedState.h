// The saved player state a battle depends on (level, tops, arenas, gold, boosts, switches, tuning values),
// read from the preference store at the start of a recorded run and written back before a replay starts.
#pragma once

#include <vector>

#include "app/replay/ReplayFile.h"
#include "platform/prefs/Preferences.h"

namespace app::replay {

// Every key the game keeps that is present, with its type.
std::vector<SavedValue> SnapshotSavedState(const duv::Preferences& prefs);
void RestoreSavedState(duv::Preferences& prefs, const std::vector<SavedValue>& values);

}  // namespace app::replay
