// The browser's frame loop: the page calls back once per display frame, and the store is copied to
// IndexedDB after every frame that wrote to it.
#pragma once

#include <memory>

namespace app {
class GameApp;
}

namespace web {

// Hands the game to the browser's frame callback and returns to it; the game lives as long as the page.
void RunInBrowser(std::unique_ptr<app::GameApp> game);

}  // namespace web
