// Opening the preference store from arbitrary bytes: the first two bytes give the length of the main file,
// the rest is its -wal. Whatever lies there, the store opens or refuses; once open it takes a write that a
// second opening reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

// The run's folder, removed when the fuzzer exits.
class Folder {
 public:
  Folder() {
    // A file system in memory where there is one: a disk's syncs would make each run a hundred times slower.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "duv-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const Folder run;
  const fs::path& folder = run.path();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const size_t mainSize =
      std::min<size_t>(size - 2, static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8));
  const std::string path = (folder / "prefs.db").string();
  Write(path, data + 2, mainSize);
  if (size - 2 > mainSize) Write(path + "-wal", data + 2 + mainSize, size - 2 - mainSize);

  duv::Log log;
  log.SetStderr(false);
  std::string error;
  auto store = duv::SqlitePreferences::Open(path, log, &error);
  if (!store) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Whatever it kept reads without fault; a fresh write is on disk for the next start.
  (void)store->GetString("Player_Name");
  store->SetInt("Player_level", 42);
  store->SetString("Player_Name", "名字");
  const bool saved = !store->HasUnsavedValues();
  store.reset();
  store = duv::SqlitePreferences::Open(path, log, &error);
  if (!store) __builtin_trap();
  if (saved && (store->GetInt("Player_level") != 42 || store->GetString("Player_Name") != "名字"))
    __builtin_trap();
  return 0;
}
