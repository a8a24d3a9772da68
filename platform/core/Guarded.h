// The engine's one rule for an exception thrown by game code it calls back (component hooks, UI handlers,
// tween completions, routines, timers, event handlers): it is caught where the engine made the call, logged
// as one error line naming the kind of callback and its object, and the frame goes on. A logged error fails
// every test and script, so nothing is hidden; a player's game keeps running.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace duv {

// Logs the exception being handled as "<described> failed: <message>". Only inside a catch block.
inline void LogCaughtFailure(Log& log, const std::string& described) {
  try {
    throw;
  } catch (const std::exception& e) {
    log.Error(described + " failed: " + e.what());
  } catch (...) {
    log.Error(described + " failed: an exception that is not a std::exception");
  }
}

// Runs `fn`; on an exception logs "<describe()> failed: <message>" and returns false. `describe` is only
// called on failure, so naming the callback costs nothing on the way that works.
template <class F, class Describe>
bool RunGuarded(Log& log, F&& fn, Describe&& describe) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    LogCaughtFailure(log, std::string(describe()));
  }
  return false;
}

// Calls `each(i)` for every i from 0 while i < `end()`, under one guard for the whole pass rather than
// one a call (a frame's hooks are many and cheap): a call that throws is logged as RunGuarded logs it,
// naming it by `describe(i)`, and the pass goes on with the next i.
template <class Each, class End, class Describe>
void RunGuardedPass(Log& log, End&& end, Each&& each, Describe&& describe) {
  std::size_t i = 0;
  while (i < end()) {
    try {
      for (; i < end(); ++i) each(i);
    } catch (...) {
      LogCaughtFailure(log, std::string(describe(i)));
      ++i;
    }
  }
}

}  // namespace duv
