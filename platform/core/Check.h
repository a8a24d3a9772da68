// Debug checks at the engine's API edges: a misuse (dereferencing an empty Ref, a handle of another engine,
// a tween on an object being destroyed, an index out of range) stops the program at once with the file, the
// line and what was wrong, where it would otherwise read freed memory or silently do nothing. On in Debug,
// sanitizer and test builds (the DUV_CHECKS option; scripts/build.sh turns it on in every flavour but
// release); elsewhere the condition is not evaluated.
#pragma once

#include <string>
#include <string_view>

namespace duv {

// What a failed check reports.
struct CheckFailure {
  const char* file;
  int line;
  const char* condition;
  std::string message;
};

// Called first when a check fails. A test sets one that throws, to see a misuse caught in its own process;
// when the hook returns, or none is set (the default), the program prints the line and stops. Returns the
// hook it replaces.
using CheckHook = void (*)(const CheckFailure& failure);
CheckHook SetCheckHook(CheckHook hook);

}  // namespace duv

namespace duv::detail {
// Gives the failure to the hook, then prints "FILE:LINE: check failed: CONDITION: MESSAGE" to stderr and
// aborts.
[[noreturn]] void CheckFailed(const char* file, int line, const char* condition, std::string_view message);
}  // namespace duv::detail

#if defined(DUV_CHECKS)
#define DUV_CHECKS_ON 1
#define DUV_CHECK(condition, message) \
  ((condition) ? void(0) : ::duv::detail::CheckFailed(__FILE__, __LINE__, #condition, (message)))
#else
#define DUV_CHECKS_ON 0
#define DUV_CHECK(condition, message) ((void)sizeof(!(condition)))
#endif

// A check without a message of its own: the condition says it.
#define DUV_ASSERT(condition) DUV_CHECK(condition, "")
