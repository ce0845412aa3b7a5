#pragma once

#include "platform/clock/date_time.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

// The text forms in which the game stores dates. Every parser takes the whole text: leading or
// trailing spaces, missing parts, extra characters and out-of-range fields (13th month, Feb 30,
// 25 h) give an empty result, never a best guess. Formatting an invalid `DateTime` writes its
// fields as they are; callers format values that came from the clock or a parser.

/// "MM/dd/yyyy": two-digit month and day, four-digit year ("03/07/2024").
std::string FormatDate(const DateTime& value);
/// Reads "MM/dd/yyyy" exactly (two, two and four digits); the time of day is midnight.
std::optional<DateTime> ParseDate(std::string_view text);

/// "MM/dd/yyyy HH:mm:ss" with the 24-hour clock ("03/07/2024 17:05:09").
std::string FormatDateTime(const DateTime& value);
/// Reads "MM/dd/yyyy HH:mm:ss" exactly.
std::optional<DateTime> ParseDateTime(std::string_view text);

/// The general date-and-time text the game keeps for the device culture. We fix one culture
/// for every device: month/day/year without leading zeros and a 12-hour clock with AM/PM, as in
/// "12/9/1999 5:07:28 PM". Midnight is "12:00:00 AM", noon "12:00:00 PM".
std::string FormatGeneral(const DateTime& value);
/// Reads "M/d/yyyy h:mm:ss AM" or "… PM". Month, day and hour take one or two digits (leading
/// zeros allowed), minutes and seconds exactly two; the hour runs 1..12; AM/PM in any case.
/// Exactly one space between date, time and the AM/PM marker.
std::optional<DateTime> ParseGeneral(std::string_view text);

/// "yyyy-MM-dd HH:mm:ss" ("2024-03-07 17:05:09"): how people type a moment on the command line
/// (`--clock`) and in scripts (`set-clock`).
std::string FormatIso(const DateTime& value);
/// Reads "yyyy-MM-dd HH:mm:ss" exactly.
std::optional<DateTime> ParseIso(std::string_view text);

/// Writes `FormatIso(value)`; for log lines and test failure messages.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace pq
