// The engine's one rule for an exception thrown by game code it calls back (component hooks, UI handlers,
// tween completions, routines, timers, event handlers): it is caught where the engine made the call, logged
// as one error line naming the kind of callback and its object, and the frame goes on. A logged error fails
// every test and script, so nothing is hidden; a player's game keeps running.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace duv {

// Runs `fn`; on an exception logs "<describe()> failed: <message>" and returns false. `describe` is only
// called on failure, so naming the callback costs nothing on the way that works.
template <class F, class Describe>
bool RunGuarded(Log& log, F&& fn, Describe&& describe) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    log.Error(std::string(describe()) + " failed: " + e.what());
  } catch (...) {
    log.Error(std::string(describe()) + " failed: an exception that is not a std::exception");
  }
  return false;
}

}  // namespace duv
