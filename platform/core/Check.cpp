#include "platform/core/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace duv {

namespace {
std::atomic<CheckHook> hookInUse{nullptr};
}  // namespace

CheckHook SetCheckHook(CheckHook hook) {
  return hookInUse.exchange(hook);
}

}  // namespace duv

namespace duv::detail {

void CheckFailed(const char* file, int line, const char* condition, std::string_view message) {
  if (CheckHook hook = hookInUse.load()) hook(CheckFailure{file, line, condition, std::string(message)});
  std::fprintf(stderr, "%s:%d: check failed: %s%s%.*s\n", file, line, condition, message.empty() ? "" : ": ",
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace duv::detail
