/*
 * Does calendar arithmetic by turning a date and time into one count of seconds from 0001-01-01
 * 00:00:00 and back. The Add functions turn their amount into seconds, add it to the serial with a
 * clamp at both ends and rebuild the fields from the sum; a difference subtracts two serials. The
 * conversion to a serial does not check its fields, so a hand-built value has to pass IsValid
 * first.
 */
#include "platform/clock/date_time.h"

namespace pq {
namespace {

constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given civil date (Hinnant's algorithm), valid for every year of
// the range we allow.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years count from March here, which puts the leap day last, where it cannot shift the months
  // after it.
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Gives the days before a month counted from March: April is 1, (153 + 2) / 5 = 31; May is 2,
  // 308 / 5 = 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before dividing by 365. Without the last one, the final
  // day of an era, 146096, would give year 400 instead of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

constexpr long long kEpochDays = DaysFromCivil(1, 1, 1);

long long MaxSerial() { return DateTime::Max().SerialSeconds(); }

// Adds two serials without overflowing, clamped to the representable range.
long long ClampedSum(long long base, long long delta) {
  const long long maxSerial = MaxSerial();
  // Compares with the room left instead of the sum, which might overflow; this relies on `base`
  // lying in 0..maxSerial.
  if (delta > 0 && delta > maxSerial - base) return maxSerial;
  if (delta < 0 && delta < -base) return 0;
  return base + delta;
}

// Multiplies a count of units by the unit's length in seconds, saturating instead of
// overflowing; anything beyond the calendar's range clamps later anyway.
long long SaturatedSeconds(long long count, long long unit) {
  // One second more than the largest serial, so a saturated amount clamps from whatever valid date
  // it is added to. In days the limit is 315537897600 / 86400 = 3652059.
  const long long limit = MaxSerial() + 1;
  if (count > limit / unit) return limit;
  if (count < -limit / unit) return -limit;
  return count * unit;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 0;
  }
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute,
                                       int second) {
  DateTime value{year, month, day, hour, minute, second};
  if (!value.IsValid()) return std::nullopt;
  return value;
}

DateTime DateTime::Min() { return DateTime{1, 1, 1, 0, 0, 0}; }
DateTime DateTime::Max() { return DateTime{9999, 12, 31, 23, 59, 59}; }

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

long long DateTime::SerialSeconds() const {
  const long long days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
  return days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::FromSerialSeconds(long long serial) {
  // With zero and below gone, the division and remainder further down work on positive numbers and
  // need no care about rounding.
  if (serial <= 0) return Min();
  if (serial >= MaxSerial()) return Max();
  const long long days = serial / kSecondsPerDay;
  const long long rest = serial % kSecondsPerDay;
  DateTime value;
  CivilFromDays(days + kEpochDays, value.year, value.month, value.day);
  // For a rest of 61509 seconds: 61509 / 3600 = 17, 1025 % 60 = 5 and 61509 % 60 = 9, so 17:05:09.
  value.hour = static_cast<int>(rest / 3600);
  value.minute = static_cast<int>(rest / 60 % 60);
  value.second = static_cast<int>(rest % 60);
  return value;
}

DateTime DateTime::AddSeconds(long long seconds) const {
  return FromSerialSeconds(ClampedSum(SerialSeconds(), seconds));
}

DateTime DateTime::AddMinutes(long long minutes) const {
  return AddSeconds(SaturatedSeconds(minutes, 60));
}

DateTime DateTime::AddHours(long long hours) const {
  return AddSeconds(SaturatedSeconds(hours, 3600));
}

DateTime DateTime::AddDays(long long days) const {
  return AddSeconds(SaturatedSeconds(days, kSecondsPerDay));
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
  return TimeSpan{a.SerialSeconds() - b.SerialSeconds()};
}

}  // namespace pq
