#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pq {

/// What an event carries: nothing, one int (a `ColorType` travels as its int), or a pair.
struct EventData {
  enum class Kind { None, Int, Pair };
  Kind kind = Kind::None;
  int first = 0;
  int second = 0;

  static EventData None() { return {}; }
  static EventData Int(int value) { return {Kind::Int, value, 0}; }
  static EventData Pair(int a, int b) { return {Kind::Pair, a, b}; }
};

using ListenerId = unsigned;

/// Message dispatcher keyed by event name. A send reaches every listener present when it
/// started, before `Send` returns; listeners added or removed during a send are safe (added
/// ones are not called by that send, removed ones are not called after their removal).
class Dispatcher {
 public:
  using Handler = std::function<void(const EventData&)>;

  ListenerId AddListener(const std::string& eventName, Handler handler);
  /// Convenience for handlers that take no data.
  ListenerId AddListener(const std::string& eventName, std::function<void()> handler);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  size_t ListenerCount(const std::string& eventName) const;

  void Send(const std::string& eventName, const EventData& data = {});
  void Send(const std::string& eventName, int value) { Send(eventName, EventData::Int(value)); }
  void Send(const std::string& eventName, int a, int b) {
    Send(eventName, EventData::Pair(a, b));
  }

 private:
  struct Listener {
    ListenerId id;
    Handler handler;
  };
  std::map<std::string, std::vector<Listener>> _listeners;
  ListenerId _nextId = 1;
};

}  // namespace pq
