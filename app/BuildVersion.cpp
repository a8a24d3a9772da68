#include "app/BuildVersion.h"

#include "duv_build_version.h"

namespace app {

std::string BuildVersion() {
  return std::string(DUV_PROJECT_VERSION) + "+" + DUV_COMMIT;
}

}  // namespace app
