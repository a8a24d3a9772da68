// The replay file reader from arbitrary bytes: every file is read or refused with one line that holds no
// control character (it quotes the file), and what it reads is what a playback can follow (inputs and
// hashes in time order, every time within a day, a state hash for every second it speaks of).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto r = app::replay::Parse(bytes, "fuzz.duvr", "fuzz", &error);
  if (!r) {
    if (error.empty()) std::abort();
    for (const char c : error)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    return 0;
  }
  if (static_cast<std::size_t>(r->LastFrame() / 60) > r->hashes.size() + 1) std::abort();
  for (std::size_t i = 1; i < r->events.size(); ++i)
    if (r->events[i].frame < r->events[i - 1].frame) std::abort();
  for (std::size_t i = 1; i < r->hashes.size(); ++i)
    if (r->hashes[i].second <= r->hashes[i - 1].second) std::abort();
  if (r->LastFrame() < 0 || r->LastFrame() > 24ll * 3600 * 60) std::abort();
  return 0;
}
