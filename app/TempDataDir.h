// A fresh folder for a run's saved state (a script, a screenshot, the autoplayer), removed when the run ends,
// however it ends, so every such run starts as a first start and leaves nothing behind.
#pragma once

#include <string>

namespace app {

class TempDataDir {
 public:
  // Throws std::runtime_error when no folder can be made.
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
