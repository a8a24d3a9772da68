// Files from outside (a save, a log, a replay, a script) are opened only when they are regular files: a
// FIFO would block the reader for ever, a device never ends, a folder reads as nothing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Result.h"

namespace duv {

// "" when `path` is a regular file (a link to one counts) or does not exist; else what it is, for a message:
// "it is a folder", "it is a FIFO", "it is a device", "it is a socket".
std::string NotRegularReason(const std::string& path);

// Reads the whole regular file at `path` in bounded chunks, never blocking on it and never holding more
// than `cap` bytes. The bytes, or the error ("it is a FIFO", "it is larger than 64 MB", the system's reason
// when it cannot be opened or read); the message does not name the file, so callers can word it.
Result<std::string> ReadRegularFile(const std::string& path, std::size_t cap);

// "64 MB", "512 KB" or "900 bytes": a size cap as a message names it.
std::string SizeText(std::size_t bytes);

}  // namespace duv
