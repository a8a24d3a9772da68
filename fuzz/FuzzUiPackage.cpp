// A UI package from arbitrary text: a package or one UiPackageError naming the file, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/UiError.h"
#include "platform/ui/UiPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    duv::UiPackage::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "UI/Fuzz.json");
  } catch (const duv::UiPackageError& e) {
    if (e.file().empty()) __builtin_trap();
  }
  return 0;
}
