// The replays the game keeps in its data folder: one whole copy of the run for each result shown, the
// newest ten kept.
#pragma once

#include <cstdint>
#include <string>

namespace app::replay {

constexpr int kKeptReplays = 10;

// Copies the replay being written at `sessionPath` into `dir` as a whole file that ends at `endFrame`, then
// removes the oldest copies beyond kKeptReplays. Returns the copy's path, "" (with *error) on failure.
std::string KeepReplay(const std::string& sessionPath, std::int64_t endFrame, const std::string& dir,
                       const std::string& label, std::string* error);
// The newest kept replay in `dir`; "" when there is none.
std::string LastKeptReplay(const std::string& dir);
// The folder of kept replays inside a data folder.
std::string ReplayDir(const std::string& dataDir);

}  // namespace app::replay
