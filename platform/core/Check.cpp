/*
 * Prints a failed check and aborts; the message is a view that may lack a terminator, so its
 * length is passed explicitly.
 */
#include "platform/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace duv::detail {

void CheckFailed(const char* file, int line, const char* condition, std::string_view message) {
  std::fprintf(stderr, "%s:%d: check failed: %s%s%.*s\n", file, line, condition, message.empty() ? "" : ": ",
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace duv::detail
