#include "platform/events/Events.h"

#include <string>
#include <utility>

#include "platform/core/Check.h"
#include "platform/core/Guarded.h"

namespace duv {

void Events::AddListener(std::string_view name, const void* owner, std::string_view operation, Callback cb) {
  // The owner and operation are how the listener is removed again; without them it could never be.
  DUV_CHECK(owner != nullptr, "a listener of \"" + std::string(name) + "\" without an owner");
  DUV_CHECK(static_cast<bool>(cb), "a listener of \"" + std::string(name) + "\" without a callback");
  auto it = lists_.find(name);
  if (it == lists_.end()) it = lists_.emplace(std::string(name), List{}).first;
  it->second.push_back(std::make_shared<Listener>(Listener{owner, std::string(operation), std::move(cb)}));
}

void Events::RemoveListener(std::string_view name, const void* owner, std::string_view operation) {
  auto it = lists_.find(name);
  if (it == lists_.end()) return;
  List& list = it->second;
  // Searching from the back finds the newest of equal pairs: in A, B, A the last A goes and the
  // first keeps its turn.
  for (auto l = list.rbegin(); l != list.rend(); ++l) {
    if ((*l)->owner == owner && (*l)->operation == operation) {
      (*l)->removed = true;
      // A reverse iterator's base() points one element past it, hence the extra step.
      list.erase(std::next(l).base());
      break;
    }
  }
  // A callback may drop the entry here, as Broadcast no longer uses its iterator once it has the
  // snapshot.
  if (list.empty()) lists_.erase(it);
}

void Events::Broadcast(std::string_view name) {
  auto it = lists_.find(name);
  if (it == lists_.end() || it->second.empty()) {
    throw EventError("broadcast of event \"" + std::string(name) + "\", which has no listener");
  }
  // Callbacks may change any list, this one included, so run from a copy and honour removals as they happen.
  const List snapshot = it->second;
  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    RunGuarded(log_, listener->cb,
               [&] { return "handler " + listener->operation + " of event \"" + std::string(name) + "\""; });
  }
}

std::size_t Events::ListenerCount(std::string_view name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? 0 : it->second.size();
}

}  // namespace duv
