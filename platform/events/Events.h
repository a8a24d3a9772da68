// Named events without data: parts of the game that hold no reference to each other meet through a name.
// Main thread only: nothing here is thread-safe, and callbacks run on the broadcasting thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace duv {

// Raised to the broadcaster's caller, e.g. for a name that nobody listens to.
class EventError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Log;

class Events {
 public:
  using Callback = std::function<void()>;

  // An exception from a callback is logged here as one error line and the broadcast goes on.
  explicit Events(Log& log) : log_(log) {}

  // Adds `cb` to the end of `name`'s list. `owner` (the subscribing object, never dereferenced) and
  // `operation` (the name of its handler) identify the listener for RemoveListener. The same pair may be
  // added twice.
  void AddListener(std::string_view name, const void* owner, std::string_view operation, Callback cb);

  // Takes the most recently added listener with this owner and operation off `name`'s list; nothing if
  // absent. Safe inside a callback: a listener removed during a broadcast before its turn does not run.
  void RemoveListener(std::string_view name, const void* owner, std::string_view operation);

  // Runs the callbacks on `name`'s list in the order they were added, inside this call. The list is the one
  // at the start of the call: listeners added meanwhile wait for the next broadcast, removed ones are
  // skipped. Throws EventError naming the event when it has no listener; an exception from a callback is
  // logged (naming the event and the handler) and the next callback runs.
  void Broadcast(std::string_view name);

  bool HasListener(std::string_view name) const { return ListenerCount(name) > 0; }
  std::size_t ListenerCount(std::string_view name) const;

 private:
  struct Listener {
    const void* owner;
    std::string operation;
    Callback cb;
    bool removed = false;  // seen by a broadcast that took its snapshot before the removal
  };
  // Shared so that a broadcast's snapshot keeps a callback alive even when it removes itself while running.
  using List = std::vector<std::shared_ptr<Listener>>;

  Log& log_;
  std::map<std::string, List, std::less<>> lists_;
};

}  // namespace duv
