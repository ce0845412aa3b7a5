/*
 * Checks the calendar arithmetic of DateTime and TimeSpan against dates worked out by hand.
 * Validation comes first, then ordering, then adding and subtracting across month, year and leap
 * day boundaries, and finally the readings of a span. Most cases sit right beside a boundary,
 * where an error of one day or one second shows.
 */
#include "platform/clock/date_time.h"

#include <climits>
#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace {

// Fills the fields directly, without the check that Make performs. It can therefore hold an
// impossible date such as February 30, which the IsValid checks need.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{y, mo, d, h, mi, s};
}

// Each row goes through both entrances: Make must return an empty optional exactly when IsValid is
// false for the same fields. The accepted years run from 1 to 9999.
TEST(DateTimeTest, MakeRejectsEveryOutOfRangeField) {
  struct Case {
    int y, mo, d, h, mi, s;
    bool valid;
  };
  const std::vector<Case> cases = {
      {2024, 2, 29, 0, 0, 0, true},      // leap day
      {2023, 2, 29, 0, 0, 0, false},     // not a leap year
      {1900, 2, 29, 0, 0, 0, false},     // century, not a leap year
      {2000, 2, 29, 0, 0, 0, true},      // divisible by 400
      {2024, 2, 30, 0, 0, 0, false},     // Feb 30
      {2024, 4, 31, 0, 0, 0, false},     // April has 30 days
      {2024, 12, 31, 23, 59, 59, true},  // last second of a year
      {2024, 13, 1, 0, 0, 0, false},     // 13th month
      {2024, 0, 1, 0, 0, 0, false},     {2024, 1, 0, 0, 0, 0, false},
      {2024, 1, 1, 24, 0, 0, false},    {2024, 1, 1, 25, 0, 0, false},
      {2024, 1, 1, 0, 60, 0, false},    {2024, 1, 1, 0, 0, 60, false},
      {2024, 1, 1, -1, 0, 0, false},    {0, 1, 1, 0, 0, 0, false},
      {10000, 1, 1, 0, 0, 0, false},    {1, 1, 1, 0, 0, 0, true},
      {9999, 12, 31, 23, 59, 59, true},
  };
  for (const Case& c : cases) {
    const auto made = DateTime::Make(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(made.has_value(), c.valid)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    // The invalid value is built on purpose, since Make would never hand one out to ask.
    EXPECT_EQ(At(c.y, c.mo, c.d, c.h, c.mi, c.s).IsValid(), c.valid);
  }
}

// Each neighbour pair differs first in a different field or carries over from smaller ones. For
// example, January 2 at 00:00 must beat January 1 at 01:00, so the larger field has to decide
// before the smaller.
TEST(DateTimeTest, ComparisonIsChronological) {
  const std::vector<DateTime> ordered = {
      At(1999, 12, 31, 23, 59, 59),
      At(2000, 1, 1),
      At(2000, 1, 1, 0, 0, 1),
      At(2000, 1, 1, 0, 1, 0),
      At(2000, 1, 1, 1),
      At(2000, 1, 2),
      At(2000, 2, 1),
      At(2001, 1, 1),
  };
  // Writing i + 1 < size() rather than i < size() - 1 keeps the bound right for an empty list,
  // where the unsigned subtraction would wrap.
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << i;
    EXPECT_GT(ordered[i + 1], ordered[i]) << i;
    EXPECT_NE(ordered[i], ordered[i + 1]) << i;
  }
  EXPECT_EQ(At(2000, 1, 1, 5, 6, 7), At(2000, 1, 1, 5, 6, 7));
}

// The table stores which Add method to call as a member pointer, so one loop covers all units and
// both signs. In the row with 144 * 60 minutes, 8640 minutes are 144 hours, or six days: June 15
// becomes June 21 at the same hour.
TEST(DateTimeTest, AdditionCrossesDayMonthAndYearBoundaries) {
  struct Case {
    DateTime start;
    DateTime (DateTime::*add)(long long) const;
    long long amount;
    DateTime expected;
  };
  const std::vector<Case> cases = {
      {At(2023, 12, 31, 23, 59, 59), &DateTime::AddSeconds, 1, At(2024, 1, 1)},
      {At(2024, 1, 1), &DateTime::AddSeconds, -1, At(2023, 12, 31, 23, 59, 59)},
      {At(2024, 2, 28, 23, 30), &DateTime::AddMinutes, 30, At(2024, 2, 29)},
      {At(2023, 2, 28, 23, 30), &DateTime::AddMinutes, 30, At(2023, 3, 1)},
      {At(2024, 2, 28, 20), &DateTime::AddHours, 24, At(2024, 2, 29, 20)},
      {At(2024, 1, 31, 8), &DateTime::AddDays, 1, At(2024, 2, 1, 8)},
      {At(2024, 3, 1), &DateTime::AddDays, -1, At(2024, 2, 29)},
      {At(2023, 3, 1), &DateTime::AddDays, -1, At(2023, 2, 28)},
      {At(2024, 1, 1), &DateTime::AddDays, 366, At(2025, 1, 1)},
      {At(2023, 1, 1), &DateTime::AddDays, 365, At(2024, 1, 1)},
      {At(2024, 6, 15, 20), &DateTime::AddMinutes, 144 * 60, At(2024, 6, 21, 20)},
      {At(1999, 12, 9, 17, 7, 28), &DateTime::AddDays, 0, At(1999, 12, 9, 17, 7, 28)},
  };
  for (const Case& c : cases) {
    // The parentheses around c.start.*c.add are required, because a call binds tighter than the .*
    // operator.
    const DateTime result = (c.start.*c.add)(c.amount);
    EXPECT_EQ(result, c.expected) << c.amount;
    EXPECT_TRUE(result.IsValid());
  }
}

// An amount that leads outside the calendar ends at Max or Min instead of wrapping. LLONG_MIN
// minutes can't even be turned into seconds within a long long, so the limit has to be applied
// before that multiplication.
TEST(DateTimeTest, ArithmeticClampsAtTheEndsOfTheCalendar) {
  EXPECT_EQ(DateTime::Max().AddSeconds(1), DateTime::Max());
  EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
  EXPECT_EQ(At(2024, 1, 1).AddDays(LLONG_MAX), DateTime::Max());
  EXPECT_EQ(At(2024, 1, 1).AddDays(LLONG_MIN), DateTime::Min());
  EXPECT_EQ(At(2024, 1, 1).AddSeconds(LLONG_MAX), DateTime::Max());
  EXPECT_EQ(At(2024, 1, 1).AddMinutes(LLONG_MIN), DateTime::Min());
}

// Walks each year day by day, from a time that isn't midnight so that a lost time of day would
// show as well.
TEST(DateTimeTest, SerialSecondsRoundTripEveryDayOfALeapYearAndACentury) {
  for (int year : {1600, 1900, 2000, 2023, 2024}) {
    DateTime day = At(year, 1, 1, 13, 14, 15);
    const int days = IsLeapYear(year) ? 366 : 365;
    for (int i = 0; i < days; ++i) {
      const DateTime back = DateTime::FromSerialSeconds(day.SerialSeconds());
      const DateTime next = day.AddDays(1);
      // Two properties are tested at once: the serial number leads back to the same moment, and
      // consecutive days lie exactly 86400 seconds apart, even around February 29.
      if (back != day || next - day != TimeSpan{86400}) {
        ADD_FAILURE() << year << " day " << i << " does not round-trip";
        break;
      }
      day = next;
    }
    // After 365 or 366 steps the walk must land on January 1 of the next year, which also confirms
    // the day count taken from IsLeapYear.
    EXPECT_EQ(day, At(year + 1, 1, 1, 13, 14, 15));
  }
  // Fixes the origin of the serial numbers: the earliest moment is 0.
  EXPECT_EQ(DateTime::Min().SerialSeconds(), 0);
}

// For the century row, 100 * 365 + 25 gives 36525 days.
TEST(DateTimeTest, DifferencesAcrossBoundaries) {
  struct Case {
    DateTime later;
    DateTime earlier;
    long long seconds;
  };
  const std::vector<Case> cases = {
      {At(2024, 3, 1), At(2024, 2, 28), 2 * 86400},                 // leap February
      {At(2023, 3, 1), At(2023, 2, 28), 1 * 86400},                 // common February
      {At(2025, 1, 1), At(2024, 1, 1), 366LL * 86400},              // leap year
      {At(2024, 1, 1), At(2023, 1, 1), 365LL * 86400},              // common year
      {At(2024, 1, 1, 0, 0, 30), At(2023, 12, 31, 23, 59, 0), 90},  // across New Year
      {At(2024, 5, 1, 0, 1), At(2024, 4, 30, 23, 59), 120},         // across a month end
      {At(2000, 3, 1), At(1900, 3, 1), 36525LL * 86400},  // 25 leap days: not 1900, but 2000
      {At(2024, 1, 1), At(2024, 1, 1), 0},
  };
  for (const Case& c : cases) {
    const TimeSpan span = c.later - c.earlier;
    EXPECT_EQ(span.seconds, c.seconds);
    // Swapping the operands must change only the sign.
    EXPECT_EQ((c.earlier - c.later).seconds, -c.seconds);
  }
}

// Span of 36 hours: 129600 seconds, 2160 minutes, 1.5 days, of which Days() counts one.
TEST(DateTimeTest, TimeSpanReadingsCountFractionsButDaysAreWhole) {
  const TimeSpan span = At(2024, 1, 2, 12, 0, 0) - At(2024, 1, 1, 0, 0, 0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
  EXPECT_EQ(span.Days(), 1);

  // Days() cuts toward zero, so -1.5 gives -1; rounding down would give -2.
  const TimeSpan back = At(2024, 1, 1) - At(2024, 1, 2, 12);
  EXPECT_DOUBLE_EQ(back.TotalDays(), -1.5);
  EXPECT_EQ(back.Days(), -1);

  // "at least 2 minutes, fractions counted": 1 min 59 s is not yet 2.0.
  EXPECT_LT((At(2024, 1, 1, 0, 1, 59) - At(2024, 1, 1)).TotalMinutes(), 2.0);
  // 150 seconds divided by 60 keep their half minute.
  EXPECT_DOUBLE_EQ((At(2024, 1, 1, 0, 2, 30) - At(2024, 1, 1)).TotalMinutes(), 2.5);
}

TEST(DateTimeTest, DateDropsTheTimeOfDay) {
  EXPECT_EQ(At(2024, 7, 4, 23, 59, 59).Date(), At(2024, 7, 4));
}

}  // namespace
}  // namespace pq
