// Hears of every write burst that reached a store file, so a platform that keeps files elsewhere than the
// disk (the browser copies them to IndexedDB) can persist them after the burst. Main thread only.
#pragma once

namespace duv {

using StoreWrittenHook = void (*)();
// Sets the one hook (nullptr removes it); it runs after each committed write of any SqlitePreferences.
void SetStoreWrittenHook(StoreWrittenHook hook);
void NotifyStoreWritten();

}  // namespace duv
