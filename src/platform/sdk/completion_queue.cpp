#include "platform/sdk/completion_queue.h"

#include <utility>

namespace pq {

void CompletionQueue::Post(std::function<void()> completion) {
  if (!completion) return;
  std::lock_guard lock(_mutex);
  _pending.push_back(std::move(completion));
}

std::size_t CompletionQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    batch.swap(_pending);
  }
  // Run outside the lock: a completion may post again or start new work.
  for (auto& completion : batch) completion();
  return batch.size();
}

bool CompletionQueue::Empty() const {
  std::lock_guard lock(_mutex);
  return _pending.empty();
}

}  // namespace pq
