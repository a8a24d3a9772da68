#include "platform/audio/QuietAlsa.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace duv {

#if defined(__linux__)
namespace {
// The shape of ALSA's snd_lib_error_handler_t; loaded by name so that the build needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietAlsaErrors() {
  // The handle stays open: SDL loads the same library, and the handler must outlive every call into it.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&Silent);
}
#else
void QuietAlsaErrors() {}
#endif

}  // namespace duv
