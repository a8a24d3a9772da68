#include "platform/core/LibraryLock.h"

namespace duv {

std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace duv
