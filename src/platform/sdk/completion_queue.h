#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace pq {

/// Hands results from a service's worker thread back to the main thread. Workers `Post` the
/// continuation; the service's `PollCompletions` (called by the runtime once per frame) runs
/// them in posting order on the calling thread, so game code never runs on a worker.
class CompletionQueue {
 public:
  /// Any thread.
  void Post(std::function<void()> completion);

  /// Main thread. Runs what was posted before this call; a completion that posts again is run
  /// at the next call, so one poll always ends. Returns how many ran.
  std::size_t RunPending();

  /// Any thread. True when nothing is waiting.
  bool Empty() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace pq
