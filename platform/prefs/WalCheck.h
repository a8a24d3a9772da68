// Internal to platform/prefs: whether a -wal file was damaged after it was written. SQLite replays a -wal
// up to the first frame whose checksum fails and silently drops the rest; that is right for the last
// frames of a write cut short, but sound frames after a failing one mean bytes changed in the middle.
#pragma once

#include <string>

namespace duv {

// "" when the -wal at `walPath` is absent, sound, or only ends in a write cut short; else what is wrong
// and what SQLite will drop ("a frame at byte 1104 fails its checksum; 5 frames after it are lost").
std::string WalDamage(const std::string& walPath);

}  // namespace duv
