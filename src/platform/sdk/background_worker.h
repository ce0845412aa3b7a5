#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace pq {

/// One worker thread that runs a service's slow jobs (file reads, simulated answer delays) in
/// the order they were posted. The thread starts with the first job. Destroying the worker
/// asks the running job to stop, drops the jobs not yet started and joins the thread, so a
/// service can be destroyed at any moment without leaving a thread behind.
///
/// A job must not touch game state: it reports through the service's `CompletionQueue`.
class BackgroundWorker {
 public:
  using Job = std::function<void(std::stop_token)>;

  BackgroundWorker() = default;
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;
  ~BackgroundWorker();

  /// Queues a job; any thread.
  void Post(Job job);

  /// For jobs: waits `duration`, waking early when the worker is being destroyed. Returns false
  /// when it woke early, and the job should give up.
  bool Sleep(std::chrono::milliseconds duration, std::stop_token stop);

 private:
  void Run(std::stop_token stop);

  std::mutex _mutex;
  std::condition_variable_any _wake;
  std::deque<Job> _jobs;
  // Last, so it is joined before the queue and the lock go away.
  std::jthread _thread;
};

}  // namespace pq
