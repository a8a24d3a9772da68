#include "app/TempDataDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace app {

TempDataDir::TempDataDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "duvuve-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary data folder");
  path_ = templ;
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
