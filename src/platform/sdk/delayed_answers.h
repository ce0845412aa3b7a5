#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pq {

/// The answers a stand-in service gives some time after it was asked, as the real service
/// would. The time is what the frame loop hands to `Advance`, once per frame: real time in the
/// window, and in a headless run the simulated time of its fixed frames, so a headless run with
/// the same script gets every answer at the same frame, however fast the machine runs it.
///
/// Main thread only. An answer runs inside `Advance`, never inside `Post`, and never in the
/// `Advance` right after it was posted: like a real service's, it comes one frame later at the
/// earliest, even with no delay.
class DelayedAnswers {
 public:
  /// Queues `answer` to run once `delaySeconds` (0 or less: none) have passed.
  void Post(double delaySeconds, std::function<void()> answer);

  /// Moves time on by `seconds` and runs every answer now due, earliest first (in posting
  /// order among equals). An answer posted meanwhile, also by a running answer, waits for a
  /// later call, so one call always ends. Returns how many ran.
  std::size_t Advance(double seconds);

  bool Empty() const { return _pending.empty(); }

 private:
  struct Pending {
    int64_t dueMicros;
    /// Posted since the last `Advance`: not answered before the next one.
    bool fresh;
    std::function<void()> answer;
  };

  // Whole microseconds, so a run adds up its frames the same way every time and a delay of
  // 0.1 s is due after six frames of 1/60 s, not a rounding error later.
  int64_t _nowMicros = 0;
  // Kept in order of due time; equal times keep their posting order.
  std::vector<Pending> _pending;
};

}  // namespace pq
