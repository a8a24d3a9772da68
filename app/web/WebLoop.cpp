#include "app/web/WebLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "game/data/DataInfos.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/StoreWritten.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRoot.h"

// clang-format off
// Copies the data folder to IndexedDB (app/web/pre.js queues a copy that is asked for while one runs).
EM_JS(void, duv_web_persist_store, (), {
  if (Module.duvPersistStore) Module.duvPersistStore();
});
// The page's loading bar goes once the first frame is drawn.
EM_JS(void, duv_web_first_frame, (), {
  if (Module.duvFirstFrame) Module.duvFirstFrame();
});
// The moment the main screen is first drawn, on the page's clock (the load benchmark reads it).
EM_JS(void, duv_web_main_screen_drawn, (), {
  if (typeof window !== "undefined") window.duvMainScreenAt = performance.now();
});
// A victory raised the player's level: the page asks the browser to keep the saved state for good.
EM_JS(void, duv_web_victory, (), {
  if (Module.duvVictory) Module.duvVictory();
});
// clang-format on

namespace web {

namespace {

// The browser owns the loop, so the game lives here, for the life of the page.
app::GameApp* g_game = nullptr;
bool g_storeWritten = false;
bool g_firstFrame = true;
bool g_mainScreenSeen = false;
int g_level = 0;  // the player's level when last looked at

int PlayerLevel() {
  return g_game->engine().Get<duv::Preferences>().GetInt(game::DataInfos::Player_level);
}

void Frame() {
  // The browser calls at the display's pace (requestAnimationFrame), which the game's pacer sees as vsync.
  g_game->Frame();
  // One copy per frame whatever the number of writes: a write burst lands in IndexedDB as a whole. The
  // store commits each write with the rollback journal, so between frames the file alone is the store.
  if (g_storeWritten) {
    g_storeWritten = false;
    duv_web_persist_store();
    // Only a victory raises the level from its first-run 1; the level met at start (0 before the first
    // run's defaults are written) is no victory of this visit.
    const int level = PlayerLevel();
    if (g_level >= 1 && level > g_level) duv_web_victory();
    g_level = level;
  }
  if (g_firstFrame) {
    g_firstFrame = false;
    duv_web_first_frame();
  }
  if (!g_mainScreenSeen) {
    const duv::UiObject* main = g_game->engine().Get<duv::UiRoot>().FindByPath("MainUI");
    if (main && main->visibleInTree()) {
      g_mainScreenSeen = true;
      duv_web_main_screen_drawn();
    }
  }
}

}  // namespace

// The page lays its own card over the canvas (the phone held sideways): the game stands still under it.
extern "C" EMSCRIPTEN_KEEPALIVE void duv_web_set_covered(int covered) {
  if (g_game && g_game->window()) g_game->window()->SetCovered(covered != 0);
}

// Read-only looks into the running game for the browser check (scripts/test-web.sh) and testers'
// consoles: Module.ccall("duv_web_probe", "string", ["string", "string"], [kind, name]).
// Kinds: those of a script's "expect" (visible, text, pref, state), "point" for the centre of a UI object
// in page pixels of the canvas ("x y"), and "paused" ("true" while the game stands still). Unknown or missing
// things give "?" and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duv_web_probe(const char* kind, const char* name) {
  static std::string answer;
  answer = "?";
  if (!g_game || !kind || !name) return answer.c_str();
  const std::string k = kind, n = name;
  if (k == "paused") return (answer = g_game->paused() ? "true" : "false").c_str();
  if (k == "point") {
    duv::UiObject* o = g_game->engine().Get<duv::UiRoot>().FindByPath(n);
    duv::Window* w = g_game->window();
    if (!o || !w) return (answer = "? no UI object or window").c_str();
    int width = 0, height = 0;
    SDL_GetWindowSize(w->sdlWindow(), &width, &height);
    const duv::Vec2 p = duv::Letterbox::Fit(static_cast<float>(width), static_cast<float>(height))
                            .FromDesign(o->worldRect().Center());
    return (answer = std::to_string(p.x) + " " + std::to_string(p.y)).c_str();
  }
  app::GameScriptHost host(*g_game);
  std::string why;
  const auto value = host.Query(k, n, &why);
  answer = value ? *value : "? " + why;
  return answer.c_str();
}

void RunInBrowser(std::unique_ptr<app::GameApp> game) {
  g_game = game.release();
  duv::SetStoreWrittenHook([] { g_storeWritten = true; });
  g_storeWritten = true;  // opening may have made or mended the store
  // 0 fps: the browser's display pace (requestAnimationFrame). The call does not return: main() ends
  // here and the page keeps calling Frame.
  emscripten_set_main_loop(Frame, 0, 1);
}

}  // namespace web
