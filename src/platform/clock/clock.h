#pragma once

#include "platform/clock/date_time.h"

namespace pq {

/// The device's local clock, as the game reads it for timers, daily rewards and reminders.
/// The runtime owns one instance and hands it to whoever needs the time; nothing reads the
/// system clock behind its back, so a test or the headless driver can put the game at any
/// moment and move time forward at will.
///
/// Two modes:
/// - real (the default): `Now()` is the system's local time, plus whatever `Advance` added;
/// - simulated, entered by `SetNow`: `Now()` is the set moment plus everything advanced since,
///   and moves only when told. Fractions of a second accumulate, so sixty `Advance(1.0 / 60)`
///   calls move the clock by one second.
class Clock {
 public:
  /// The current local time, to the second.
  DateTime Now() const;

  /// Switches to simulated mode at `moment`. An invalid moment is ignored (the clock keeps its
  /// mode and time), so a bad `--clock` value cannot put the game in a nonsense year.
  void SetNow(const DateTime& moment);

  /// Moves the clock forward (or back, when negative). In real mode this shifts the system
  /// time we report, so "two hours later" can be tried on a live build too. NaN and infinite
  /// amounts are ignored.
  void Advance(double seconds);
  void AdvanceMinutes(double minutes) { Advance(minutes * 60.0); }

  /// Back to the system's local time, forgetting any simulated moment and any shift.
  void UseRealTime();

  bool IsSimulated() const { return _simulated; }

 private:
  bool _simulated = false;
  // Simulated mode: the moment as whole serial seconds plus a fraction in [0, 1).
  long long _serial = 0;
  double _fraction = 0.0;
  // Real mode: seconds added to the system time by `Advance`.
  double _shift = 0.0;
};

/// The system's local time now (the time zone and daylight saving of the machine).
DateTime SystemLocalTime();

}  // namespace pq
