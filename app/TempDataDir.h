// A fresh folder for a run's saved state (a script, a screenshot, the autoplayer), removed when the run ends,
// so every such run starts as a first start and leaves nothing behind; a run that was killed leaves its
// folder, and the next run removes it.
#pragma once

#include <string>

namespace app {

class TempDataDir {
 public:
  // Removes the folders of earlier runs that are no longer running, then makes this run's under `parent`
  // (the system's temp folder when empty). Throws std::runtime_error when no folder can be made.
  explicit TempDataDir(const std::string& parent = "");
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::string& path() const { return path_; }

  // Removes every "duvuve-*" folder under `parent` that this program made for a run that has ended: a real
  // folder of the current user holding the marker file each run writes first, whose lock is free (or, with
  // no lock, made over an hour ago). Anything else is left alone, whoever's it is and whatever its name.
  // Returns how many it removed.
  static int RemoveStale(const std::string& parent);

 private:
  std::string path_;
  int lockFd_ = -1;  // held locked for the run: the sign, to other runs, that the folder is in use
};

}  // namespace app
