#pragma once

#include <compare>
#include <optional>

namespace pq {

/// True for the leap years of the proleptic Gregorian calendar (every 4th year, except
/// centuries not divisible by 400).
bool IsLeapYear(int year);

/// Days in `month` (1..12) of `year`; 0 for a month out of range.
int DaysInMonth(int year, int month);

/// A length of time in whole seconds, as the difference of two `DateTime`s. The `Total…`
/// readings count fractions ("2.5 minutes"), `Days()` counts whole days only.
struct TimeSpan {
  long long seconds = 0;

  double TotalSeconds() const { return static_cast<double>(seconds); }
  double TotalMinutes() const { return static_cast<double>(seconds) / 60.0; }
  double TotalHours() const { return static_cast<double>(seconds) / 3600.0; }
  double TotalDays() const { return static_cast<double>(seconds) / 86400.0; }
  /// Whole days, rounded toward zero (-1.5 days gives -1).
  long long Days() const { return seconds / 86400; }

  auto operator<=>(const TimeSpan&) const = default;
};

/// A local calendar date and time of day to the second, with no time zone. Years run from 1 to
/// 9999. Fields are public so content and tests can write one directly; a hand-built value may
/// be invalid (13th month), so anything that came from outside is checked with `IsValid()` or
/// built with `Make`. Field order makes the defaulted comparison chronological.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// The checked constructor: empty when any field is out of range (Feb 30, 25 h, year 0).
  static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);
  /// Earliest and latest representable moments; arithmetic clamps to them.
  static DateTime Min();
  static DateTime Max();

  bool IsValid() const;

  /// Seconds since 0001-01-01 00:00:00. Only meaningful for a valid value.
  long long SerialSeconds() const;
  /// The moment `serial` seconds after 0001-01-01 00:00:00, clamped to [Min, Max].
  static DateTime FromSerialSeconds(long long serial);

  /// Calendar arithmetic; negative amounts go back. Results are clamped to [Min, Max] rather
  /// than wrapping, so a corrupted saved date cannot push a timer into nonsense.
  DateTime AddSeconds(long long seconds) const;
  DateTime AddMinutes(long long minutes) const;
  DateTime AddHours(long long hours) const;
  DateTime AddDays(long long days) const;

  /// The same day at 00:00:00.
  DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }

  auto operator<=>(const DateTime&) const = default;
};

/// `a - b`: positive when `a` is later.
TimeSpan operator-(const DateTime& a, const DateTime& b);

}  // namespace pq
