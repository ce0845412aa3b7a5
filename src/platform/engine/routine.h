#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace pq {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Predicate, Child };
  Kind kind = Kind::None;
  double until = 0.0;
  std::function<bool()> predicate;
};

/// A waiting sequence written as a C++20 coroutine and hosted by a component:
///
///   Routine Blink() { co_await Seconds(2); Show(); co_await NextFrame(); Hide(); }
///   StartRoutine(Blink());
///
/// It dies with its host (the coroutine frame is destroyed with the component), and a
/// routine that is never started is destroyed with its `Routine` value.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_h); }
  bool Done() const { return !_h || _h.done(); }
  Handle Release() { return std::exchange(_h, {}); }

  /// Awaiting a routine from another one runs it to its end first.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent) noexcept {
    _h.resume();  // the child runs to its first wait at once
    if (_h.done()) return false;
    parent.promise().child = Release();
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    return true;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

/// Base of the simple awaitables below: they only record what the routine waits for.
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits this many seconds of game (scaled) time; stands still while the time scale is 0.
WaitAwaitable Seconds(double seconds);
/// Waits this many seconds of real time, whatever the time scale.
WaitAwaitable RealSeconds(double seconds);
/// Resumes in the next frame's routine phase.
WaitAwaitable NextFrame();
/// Resumes at the end of this frame, after LateUpdate.
WaitAwaitable EndOfFrame();
/// Resumes in the first routine phase (from the next frame on) in which the predicate holds.
WaitAwaitable WaitUntil(std::function<bool()> predicate);

/// Identifies a started routine on its host, for StopRoutine.
using RoutineId = unsigned;

}  // namespace pq
