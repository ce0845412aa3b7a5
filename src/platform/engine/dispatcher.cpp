/*
 * Keeps handlers in one list per event name and calls them in the order they were added, on the
 * caller's stack, before the send returns. Ids come from a single counter shared by all events, so
 * an id alone identifies a listener for removal.
 */
#include "platform/engine/dispatcher.h"

#include <algorithm>

namespace pq {

ListenerId Dispatcher::AddListener(const std::string& eventName, Handler handler) {
  ListenerId id = _nextId++;
  _listeners[eventName].push_back({id, std::move(handler)});
  return id;
}

ListenerId Dispatcher::AddListener(const std::string& eventName, std::function<void()> handler) {
  return AddListener(eventName, Handler([h = std::move(handler)](const EventData&) { h(); }));
}

void Dispatcher::RemoveListener(ListenerId id) {
  // The id does not tell its event, so the lists are searched in turn; an unknown id changes
  // nothing.
  for (auto& [name, list] : _listeners) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
}

void Dispatcher::RemoveAllListeners() { _listeners.clear(); }

size_t Dispatcher::ListenerCount(const std::string& eventName) const {
  auto it = _listeners.find(eventName);
  return it == _listeners.end() ? 0 : it->second.size();
}

void Dispatcher::Send(const std::string& eventName, const EventData& data) {
  auto it = _listeners.find(eventName);
  if (it == _listeners.end()) return;
  // Work on a copy of the ids present now; a handler may add or remove listeners.
  std::vector<ListenerId> ids;
  ids.reserve(it->second.size());
  for (const auto& l : it->second) ids.push_back(l.id);
  for (ListenerId id : ids) {
    // Looked up afresh for each id, because a handler may have cleared the map or grown the list,
    // which would leave older iterators dangling.
    auto found = _listeners.find(eventName);
    if (found == _listeners.end()) return;
    auto& list = found->second;
    auto l = std::find_if(list.begin(), list.end(), [id](const Listener& x) { return x.id == id; });
    if (l == list.end()) continue;
    Handler handler = l->handler;  // the listener may remove itself while running
    handler(data);
  }
}

}  // namespace pq
