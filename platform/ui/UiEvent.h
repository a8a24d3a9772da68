// A list of handlers for one kind of UI event (a click, a page change): add, remove, replace all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace duv {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler at the end; the returned id removes it again.
  int Add(Handler handler) {
    int id = ++lastId_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return id;
  }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }
  // Replaces every handler with this one (an empty handler just clears). Returns its id (0 when cleared).
  int Set(Handler handler) {
    Clear();
    return handler ? Add(std::move(handler)) : 0;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // Runs the handlers present at the start of the call, in order; one removed meanwhile is skipped.
  // `keepGoing` (optional) is asked before each handler, so a call can stop once its object is gone.
  void Call(Args... args, const std::function<bool()>& keepGoing = {}) const {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (keepGoing && !keepGoing()) return;
      e->fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Handler fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace duv
