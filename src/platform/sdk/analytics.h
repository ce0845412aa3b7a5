#pragma once

#include "platform/sdk/service_log.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pq {

/// The analytics service as the game uses it: a user id, a readiness check, and events made of
/// a name and text parameters. Every call comes from the main thread; answers come back through
/// `PollCompletions`, which the runtime calls once per frame.
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual std::string UserId() const = 0;
  virtual void SetUserId(const std::string& id) = 0;

  /// Asks the service to check and prepare what it depends on. The answer comes later, never
  /// inside this call: `done(available)` runs in a later `PollCompletions` on the main thread.
  /// If the service is destroyed first, `done` never runs.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;

  /// Sends one event; the parameters keep their order. An event with no parameters is a bare
  /// name (the milestone events).
  virtual void LogEvent(const std::string& name, const EventParams& params = {}) = 0;

  /// What was sent, oldest first; with `tail` > 0 only the last `tail` events. Used by the
  /// `pinquest analytics` command and by scenario checks.
  virtual std::vector<EventRecord> Events(std::size_t tail = 0) const = 0;

  /// Main thread, once per frame with the frame's real seconds (simulated in a headless run):
  /// delivers the answers that are due.
  virtual void PollCompletions(double elapsedSeconds) = 0;
};

}  // namespace pq
