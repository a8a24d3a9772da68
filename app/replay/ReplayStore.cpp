/*
 * Makes a finished file of the session's recording and finds such files again. The end chunk is
 * added only to the copy, so the session file stays as it was. The time stamp in a name carries
 * the order, so one sorted listing gives both the oldest copies to delete and the newest to play.
 */
#include "app/replay/ReplayStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/replay/ReplayFile.h"

namespace app::replay {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefix = "replay-";
// Five characters, the length Kept() compares at the end of a name; change both together.
constexpr const char* kSuffix = ".duvr";

// Kept copies sort by name in the order they were made: a UTC time stamp to the microsecond, moved on
// by one while a file of that name exists (two results within a microsecond).
fs::path StampedPath(const std::string& dir, const std::string& label) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  long us = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  // Seven digits leave room to move past the second's last microsecond: 1000000 still sorts after
  // 0999999.
  for (;; ++us) {
    char name[128];
    std::snprintf(name, sizeof name, "%s%s-%07ld-%s%s", kPrefix, stamp, us, label.c_str(), kSuffix);
    fs::path p = fs::path(dir) / name;
    if (!fs::exists(p, ec)) return p;
  }
}

std::vector<fs::path> Kept(const std::string& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // A leftover .part file fails the suffix test, so it is neither counted nor returned as the
    // newest.
    if (entry.is_regular_file(ec) && name.rfind(kPrefix, 0) == 0 && name.size() > 5 &&
        name.compare(name.size() - 5, 5, kSuffix) == 0)
      out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::string ReplayDir(const std::string& dataDir) {
  return (fs::path(dataDir) / "replays").string();
}

std::string KeepReplay(const std::string& sessionPath, std::int64_t endFrame, const std::string& dir,
                       const std::string& label, std::string* error) {
  std::ifstream in(sessionPath, std::ios::binary);
  if (!in) {
    *error = "cannot read " + sessionPath;
    return "";
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::error_code ec;
  // A folder that could not be made shows up below, where the unopened stream fails its flush.
  fs::create_directories(dir, ec);
  const fs::path target = StampedPath(dir, label);
  // Written aside and renamed, so a kept replay is whole or absent.
  const fs::path part = target.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << bytes.str() << EndChunk(endFrame);
    if (!out.flush()) {
      *error = "cannot write " + part.string();
      fs::remove(part, ec);
      return "";
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    *error = "cannot write " + target.string() + ": " + ec.message();
    return "";
  }
  std::vector<fs::path> kept = Kept(dir);
  // With 12 files, i = 0 and 1 go; with ten or fewer, none. Adding to i instead of subtracting
  // from size() keeps the unsigned count from wrapping.
  for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) fs::remove(kept[i], ec);
  return target.string();
}

std::string LastKeptReplay(const std::string& dir) {
  std::vector<fs::path> kept = Kept(dir);
  return kept.empty() ? "" : kept.back().string();
}

}  // namespace app::replay
