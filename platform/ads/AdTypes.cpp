/*
 * Turns an ad kind into fixed text through a switch over the enumerators.
 */
#include "platform/ads/AdTypes.h"

namespace duv {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Splash:
      return "splash";
    case AdKind::Banner:
      return "banner";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::FullScreen:
      return "full_screen";
  }
  // Reached only by a value outside the enumeration.
  return "unknown";
}

}  // namespace duv
