// The ad settings file from arbitrary text: settings or an error line naming the file, never an exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto settings =
      duv::ParseAdSettings(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
  if (!settings && settings.error().rfind("ads.json", 0) != 0) __builtin_trap();
  return 0;
}
