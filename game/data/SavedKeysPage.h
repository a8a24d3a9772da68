// docs/saved-keys.md, written out of the table of saved keys, so that the page cannot drift from the code.
#pragma once

#include <string>

namespace game {

std::string SavedKeysPage();

}  // namespace game
