#include "platform/sdk/delayed_answers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pq {
namespace {

int64_t Micros(double seconds) { return seconds > 0.0 ? std::llround(seconds * 1e6) : 0; }

}  // namespace

void DelayedAnswers::Post(double delaySeconds, std::function<void()> answer) {
  if (!answer) return;
  const int64_t due = _nowMicros + Micros(delaySeconds);
  auto at = std::upper_bound(_pending.begin(), _pending.end(), due,
                             [](int64_t time, const Pending& p) { return time < p.dueMicros; });
  _pending.insert(at, Pending{due, true, std::move(answer)});
}

std::size_t DelayedAnswers::Advance(double seconds) {
  _nowMicros += Micros(seconds);
  // What is due is taken out before any of it runs: an answer may ask the service again.
  std::vector<Pending> due;
  std::vector<Pending> kept;
  for (Pending& p : _pending) {
    if (!p.fresh && p.dueMicros <= _nowMicros) {
      due.push_back(std::move(p));
    } else {
      p.fresh = false;
      kept.push_back(std::move(p));
    }
  }
  _pending = std::move(kept);
  for (Pending& p : due) p.answer();
  return due.size();
}

}  // namespace pq
