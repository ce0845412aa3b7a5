#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/headless/headless_hooks.h"

namespace pq {

class Runtime;

/// Plays a runtime without a window: fixed frames of 1/60 s, as fast as the machine allows.
/// Real time is simulated too (it advances by the frame step, never by the wall clock), and a
/// simulated clock moves with it, so the same run with the same seed repeats exactly.
///
/// Pointer steps (press, move, release) queue their event and run one frame, so the game has
/// seen each of them before the next step; the event takes effect at that frame's start.
class HeadlessDriver {
 public:
  /// Seconds of real time in one frame.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  /// A game-time wait gives up after this many times its length in real time, so it ends
  /// even while the game has stopped time (time scale 0).
  static constexpr double kWaitRealTimeFactor = 10.0;

  /// Uses `DefaultHeadlessHooks(runtime)`.
  explicit HeadlessDriver(Runtime& runtime);
  HeadlessDriver(Runtime& runtime, HeadlessHooks hooks);
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Runtime& GetRuntime() const { return _runtime; }
  const HeadlessHooks& Hooks() const { return _hooks; }

  // --- time ----------------------------------------------------------------------------------
  /// One frame: advances the simulated clock (when the clock is simulated) by the frame step,
  /// then runs the runtime's frame.
  void Frame();
  void Frames(long long count);
  /// Runs frames until `seconds` of simulated real time have passed (rounded up to a whole
  /// frame); nothing for zero or less.
  void RunRealSeconds(double seconds);
  /// Runs frames until `seconds` of game (scaled) time have passed, or until
  /// `kWaitRealTimeFactor * seconds` of real time have, whichever comes first. True when game
  /// time got there; false when the cap stopped it (time scale 0 or near it).
  bool WaitGameSeconds(double seconds);
  /// Frames and simulated real seconds run by this driver; during a frame, that frame is
  /// counted already (a scene opened at its end reads as opened at its end).
  long long FramesRun() const { return _frames; }
  double RealSeconds() const { return static_cast<double>(_frames) * kFrameSeconds; }

  // --- pointer -------------------------------------------------------------------------------
  /// Presses at a screen point (pixels, origin top left) and runs one frame.
  void PressScreen(Vec2 screen);
  /// Moves the pointer (held or not) and runs one frame.
  void MoveScreen(Vec2 screen);
  /// Releases where the pointer is and runs one frame.
  void Release();
  /// Press in one frame, release in the next.
  void TapScreen(Vec2 screen);
  bool IsPointerHeld() const { return _held; }
  Vec2 PointerPosition() const { return _pointer; }

  /// A world point in screen pixels through the main camera; empty with `error` filled when
  /// there is no camera to look through.
  std::optional<Vec2> WorldToScreen(Vec2 world, std::string* error = nullptr) const;
  /// The screen point at the centre of the active node `name` (or path of names); empty with
  /// `error` filled when there is no such active node or no camera to see it through.
  std::optional<Vec2> NodeScreenCentre(const std::string& name, std::string* error = nullptr) const;

  // --- what the services saw -----------------------------------------------------------------
  /// The clock, or null when this build has none.
  Clock* GetClock() const;
  bool HasEvents() const { return static_cast<bool>(_hooks.events); }
  bool HasCues() const { return static_cast<bool>(_hooks.cues); }
  /// Analytics events logged since this driver was made (earlier runs' events left out).
  std::vector<EventRecord> EventsSinceStart() const;
  /// Sound cues played since this driver was made.
  std::vector<std::string> CuesSinceStart() const;

 private:
  Runtime& _runtime;
  HeadlessHooks _hooks;
  long long _frames = 0;
  bool _held = false;
  Vec2 _pointer;
  long long _eventBaseline = 0;
  size_t _cueBaseline = 0;
};

}  // namespace pq
