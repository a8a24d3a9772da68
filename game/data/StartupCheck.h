// The designer data that the game otherwise reads only later in the run, checked before anything is stored:
// a fault ends start-up with one line instead of ending a battle half way.
#pragma once

namespace duv {
class Engine;
}

namespace game {

// Loads the record "PlayerData" and the UI package "UI/DuvUve" and checks that the package has every
// component the game builds a screen or a window from. Throws ConfigError (or the UI kit's UiPackageError)
// with one line naming the file and what is wrong.
void CheckDesignerData(duv::Engine& engine);

// After the tables are loaded: every top and arena row has its template and a page in the shop (the
// controller "c1" of "SelectUI"). Throws ConfigError with one line naming the row.
void CheckTableRows(duv::Engine& engine);

}  // namespace game
