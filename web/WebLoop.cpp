#include "web/WebLoop.h"

#include <emscripten/emscripten.h>

#include "app/GameApp.h"
#include "platform/prefs/StoreWritten.h"

// clang-format off
// Copies the data folder to IndexedDB (web/pre.js queues a copy that is asked for while one runs).
EM_JS(void, duv_web_persist_store, (), {
  if (Module.duvPersistStore) Module.duvPersistStore();
});
// The page's loading bar goes once the first frame is drawn.
EM_JS(void, duv_web_first_frame, (), {
  if (Module.duvFirstFrame) Module.duvFirstFrame();
});
// clang-format on

namespace web {

namespace {

// The browser owns the loop, so the game lives here, for the life of the page.
app::GameApp* g_game = nullptr;
bool g_storeWritten = false;
bool g_firstFrame = true;

void Frame() {
  // The browser calls at the display's pace (requestAnimationFrame), which the game's pacer sees as vsync.
  g_game->Frame();
  // One copy per frame whatever the number of writes: a write burst lands in IndexedDB as a whole. The
  // store commits each write with the rollback journal, so between frames the file alone is the store.
  if (g_storeWritten) {
    g_storeWritten = false;
    duv_web_persist_store();
  }
  if (g_firstFrame) {
    g_firstFrame = false;
    duv_web_first_frame();
  }
}

}  // namespace

void RunInBrowser(std::unique_ptr<app::GameApp> game) {
  g_game = game.release();
  duv::SetStoreWrittenHook([] { g_storeWritten = true; });
  g_storeWritten = true;  // opening may have made or mended the store
  // 0 fps: the browser's display pace (requestAnimationFrame). The call does not return: main() ends
  // here and the page keeps calling Frame.
  emscripten_set_main_loop(Frame, 0, 1);
}

}  // namespace web
