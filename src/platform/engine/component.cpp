/*
 * Hosts coroutines on a component and pairs its enable and disable hooks. A started routine runs
 * to its first wait at once and is then kept in `_routines`; StepRoutines resumes those whose wait
 * is over, in one of two phases, normal or end of frame. Stopping only marks an entry while a step
 * is under way, and the outermost step destroys the marked ones when it ends. Invoke and
 * InvokeRepeating are small routines over the same path.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pq {
namespace {
// Lets a wait end when rounding leaves the clock just short: at 1.99999995 a wait until 2.0 is
// over.
constexpr double kTimeEpsilon = 1e-7;

/// Innermost-first: resumes the routine (or the child it awaits) when its wait is over.
/// Returns true when the routine has finished.
bool StepOne(Routine::Handle h, bool endOfFrame, const Time& time) {
  auto& p = h.promise();
  if (p.child) {
    if (!p.child.done()) StepOne(p.child, endOfFrame, time);
    // A child that ended in this very step lets the parent go on without losing a frame.
    if (!p.child.done()) return false;
    p.child.destroy();
    p.child = {};
    p.wait = {};
    h.resume();
    return h.done();
  }
  bool ready = false;
  switch (p.wait.kind) {
    case RoutineWait::Kind::None: ready = !endOfFrame; break;
    case RoutineWait::Kind::NextFrame:
      // `until` holds a frame number here, not a time, and the comparison is strict: with 10 the
      // wait ends in frame 11 at the earliest.
      ready = !endOfFrame && static_cast<double>(time.frameCount) > p.wait.until;
      break;
    case RoutineWait::Kind::EndOfFrame: ready = endOfFrame; break;
    case RoutineWait::Kind::ScaledUntil:
      ready = !endOfFrame && time.time + kTimeEpsilon >= p.wait.until;
      break;
    case RoutineWait::Kind::RealUntil:
      ready = !endOfFrame && time.realtimeSinceStartup + kTimeEpsilon >= p.wait.until;
      break;
    case RoutineWait::Kind::Predicate:
      ready = !endOfFrame && static_cast<double>(time.frameCount) > p.wait.until &&
              (!p.wait.predicate || p.wait.predicate());
      break;
    case RoutineWait::Kind::Child: ready = false; break;
  }
  if (!ready) return false;
  p.wait = {};
  h.resume();
  return h.done();
}

Routine InvokeRoutine(double delay, std::function<void()> action, bool realTime) {
  if (realTime) co_await RealSeconds(delay);
  else co_await Seconds(delay);
  if (action) action();
}

Routine RepeatRoutine(double delay, double period, std::function<void()> action, bool realTime) {
  if (realTime) co_await RealSeconds(delay);
  else co_await Seconds(delay);
  for (;;) {
    if (action) action();
    // A period of zero or less means once per frame; the wait keeps this endless loop from holding
    // the thread.
    if (period <= 0.0) co_await NextFrame();
    else if (realTime) co_await RealSeconds(period);
    else co_await Seconds(period);
  }
}
}  // namespace

Component::~Component() { DestroyRoutines(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_gameObject || !_awoken || _destroying) return;
  // `_enabledCalled` is set before the hook runs, so a SetEnabled(false) from inside OnEnable
  // still gets its OnDisable.
  if (enabled && _gameObject->ActiveInHierarchy() && !_enabledCalled) {
    _enabledCalled = true;
    OnEnable();
  } else if (!enabled && _enabledCalled) {
    _enabledCalled = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroying && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  // Ids start at 1, so 0 names no routine.
  if (!routine.Valid() || _destroying) return 0;
  RoutineId id = _nextRoutineId++;
  Routine::Handle h = routine.Release();
  h.resume();  // run to its first wait now
  if (h.done()) {
    h.destroy();
    return id;
  }
  _routines.push_back({id, h, false});
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto& r : _routines)
    if (r.id == id) r.stopped = true;
  // The routine being stopped may be the one now running, and a coroutine may be destroyed only
  // while it is suspended.
  if (_steppingDepth == 0) PruneStopped();
}

void Component::PruneStopped() {
  for (size_t i = 0; i < _routines.size();) {
    if (_routines[i].stopped) {
      _routines[i].handle.destroy();
      _routines.erase(_routines.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void Component::StopAllRoutines() {
  for (auto& r : _routines) r.stopped = true;
  if (_steppingDepth == 0) {
    for (auto& r : _routines) r.handle.destroy();
    _routines.clear();
  }
}

RoutineId Component::Invoke(double delay, std::function<void()> action, bool realTime) {
  return StartRoutine(InvokeRoutine(delay, std::move(action), realTime));
}

RoutineId Component::InvokeRepeating(double delay, double period, std::function<void()> action,
                                     bool realTime) {
  return StartRoutine(RepeatRoutine(delay, period, std::move(action), realTime));
}

void Component::StepRoutines(bool endOfFrame) {
  const Time& time = Runtime::Current().time;
  ++_steppingDepth;
  // Routines started while stepping are appended; index-based so the vector may grow.
  size_t count = _routines.size();
  for (size_t i = 0; i < count && i < _routines.size(); ++i) {
    if (_routines[i].stopped || _destroying) continue;
    Routine::Handle h = _routines[i].handle;
    // The entry is looked up again by index because the step may have grown the vector; indices
    // hold, as nothing is erased while the depth is above zero.
    if (StepOne(h, endOfFrame, time)) _routines[i].stopped = true;
  }
  --_steppingDepth;
  if (_steppingDepth == 0) PruneStopped();
}

void Component::DestroyRoutines() {
  for (auto& r : _routines) {
    r.stopped = true;
    if (_steppingDepth == 0) r.handle.destroy();
  }
  if (_steppingDepth == 0) _routines.clear();
}

}  // namespace pq
