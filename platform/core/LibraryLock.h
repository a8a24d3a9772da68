// One lock for what the libraries keep for the whole process: SDL's subsystem counts, SDL_ttf's FreeType
// library (which opens and closes faces). Engines may run on several threads at once (the balance
// simulator's battles), so every start, stop, open and close there takes it.
#pragma once

#include <mutex>

namespace duv {

std::mutex& LibraryLock();

}  // namespace duv
