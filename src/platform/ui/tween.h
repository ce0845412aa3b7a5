#pragma once

#include <cstdint>
#include <functional>

namespace pq {

class TweenEngine;

/// The named eases of the tween engine. `OutQuad` is what a tween uses when none is set.
enum class Ease { Linear, OutQuad, OutBack, OutCubic, InOutQuint, InQuart, OutSine };

/// How a looping tween begins its next loop: from its start value again (`Restart`), or by
/// playing the previous loop backwards (`Yoyo`, so two loops go there and back).
enum class LoopType { Restart, Yoyo };

/// The eased fraction at `t` (0..1, clamped): 0 at 0 and 1 at 1. `OutBack` overshoots above 1
/// before it settles.
float EaseValue(Ease ease, float t);

/// A handle to one tween (or sequence) of the tween engine. It is a weak reference: once the
/// tween has completed or was killed, the handle reads as inactive and every call on it does
/// nothing. Setters chain and may be called any time before the tween completes; they are
/// meant for the frame the tween is made in (a delay set later does not rewind it).
///
/// A handle must not outlive the runtime whose engine made it (components are destroyed
/// before runtime services, so a component field is fine).
class Tween {
 public:
  Tween() = default;

  /// The ease of each loop; default `OutQuad`.
  Tween& SetEase(Ease ease);
  /// Waits this long (once, before the first loop) before it starts. Start values are read
  /// when the delay is over, as the tween starts.
  Tween& SetDelay(float seconds);
  /// Plays `loops` times in all (0 and 1 both mean once); -1 repeats without end and never
  /// completes. With `Yoyo` every second loop plays backwards, so an even count ends back at
  /// the start value.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Advances in real time, so a time scale of 0 does not hold it. Default: scaled game time.
  Tween& SetUnscaledTime(bool unscaled = true);
  /// Runs once the last loop has ended, after the end value was applied. Not run when the
  /// tween is killed (unless killed with `complete`) or when its target was destroyed.
  Tween& OnComplete(std::function<void()> action);

  /// Stops the tween where it is. With `complete`, it first jumps to its end value and runs
  /// its completion action (an endless tween is only stopped).
  void Kill(bool complete = false);
  /// Still running (waiting for its delay counts): not completed, killed or stopped because
  /// its target went away.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  /// Loops completed so far (0 while the first one plays).
  int CompletedLoops() const;

 protected:
  friend class TweenEngine;
  friend class Sequence;
  Tween(TweenEngine* engine, uint64_t id) : _engine(engine), _id(id) {}

  TweenEngine* _engine = nullptr;
  uint64_t _id = 0;
};

/// Tweens played one after the other, each starting as the previous ends (time left over in
/// a frame carries into the next one, so a sequence lasts exactly the sum of its steps).
/// The steps' own eases, delays, loops and completion actions apply; an endless step never
/// lets the sequence go on. A sequence plays once (loops are not supported on sequences).
/// If the target of any step is destroyed, the whole sequence stops silently.
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// Takes a tween made in this frame (not yet started) out of the engine's own list and
  /// plays it as the next step. A tween that already started is left alone (logged).
  Sequence& Append(Tween tween);
  /// A pause of `seconds` as the next step.
  Sequence& AppendInterval(float seconds);
  /// An action run when the steps before it have ended.
  Sequence& AppendCallback(std::function<void()> action);

 private:
  friend class TweenEngine;
  Sequence(TweenEngine* engine, uint64_t id) : Tween(engine, id) {}
};

}  // namespace pq
