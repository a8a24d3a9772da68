/*
 * Turns the build header's version and commit macros into strings, separately or joined by '+'.
 */
#include "app/BuildVersion.h"

#include "duv_build_version.h"

namespace app {

const char* ProjectVersion() {
  return DUV_PROJECT_VERSION;
}
const char* BuildCommit() {
  return DUV_COMMIT;
}
std::string BuildVersion() {
  return std::string(DUV_PROJECT_VERSION) + "+" + DUV_COMMIT;
}

}  // namespace app
