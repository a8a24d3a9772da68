/*
 * Keeps one process-wide callback and runs it synchronously on each notification.
 */
#include "platform/prefs/StoreWritten.h"

namespace duv {

namespace {
StoreWrittenHook g_hook = nullptr;
}

void SetStoreWrittenHook(StoreWrittenHook hook) {
  g_hook = hook;
}

void NotifyStoreWritten() {
  if (g_hook) g_hook();
}

}  // namespace duv
