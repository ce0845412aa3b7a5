/*
 * Each function describes one kind of wait for a routine to await. Deadlines and frame numbers are
 * taken when the function is called, so call it at the point of waiting.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/runtime.h"

namespace pq {

// An exception that leaves a routine ends the process.
void Routine::promise_type::unhandled_exception() { std::terminate(); }

WaitAwaitable Seconds(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::ScaledUntil;
  // At game time 10, Seconds(2) stores 12.
  w.until = Runtime::Current().time.time + seconds;
  return {std::move(w)};
}

WaitAwaitable RealSeconds(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealUntil;
  w.until = Runtime::Current().time.realtimeSinceStartup + seconds;
  return {std::move(w)};
}

WaitAwaitable NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::NextFrame;
  // Stores the frame of the call, not the one to resume in.
  w.until = static_cast<double>(Runtime::Current().time.frameCount);
  return {std::move(w)};
}

WaitAwaitable EndOfFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::EndOfFrame;
  return {std::move(w)};
}

WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Predicate;
  w.predicate = std::move(predicate);
  w.until = static_cast<double>(Runtime::Current().time.frameCount);
  return {std::move(w)};
}

}  // namespace pq
