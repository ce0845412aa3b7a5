/*
 * Runs posted jobs one at a time on a thread started on demand, with `_mutex` guarding both the
 * queue and the thread's start.
 */
#include "platform/sdk/background_worker.h"

#include <utility>

namespace pq {

BackgroundWorker::~BackgroundWorker() {
  if (_thread.joinable()) {
    _thread.request_stop();
    _thread.join();
  }
}

void BackgroundWorker::Post(Job job) {
  if (!job) return;
  std::lock_guard lock(_mutex);
  _jobs.push_back(std::move(job));
  if (!_thread.joinable()) {
    _thread = std::jthread([this](std::stop_token stop) { Run(stop); });
  }
  _wake.notify_all();
}

bool BackgroundWorker::Sleep(std::chrono::milliseconds duration, std::stop_token stop) {
  std::unique_lock lock(_mutex);
  // The predicate is only the stop request: nothing else should cut a delay short.
  _wake.wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

void BackgroundWorker::Run(std::stop_token stop) {
  while (true) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      if (!_wake.wait(lock, stop, [this] { return !_jobs.empty(); })) return;  // stopping
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    // Runs without the lock, since a job may call `Post` or `Sleep`, which take it.
    job(stop);
    // `wait` returns true while jobs are queued, even after a stop request, so this check is what
    // drops the rest.
    if (stop.stop_requested()) return;
  }
}

}  // namespace pq
