/*
 * Tests the clock in its two modes: following the system's local time, optionally shifted, and a
 * simulated time that stands still until advanced. Setting a valid date enters the simulated mode
 * and asking for real time leaves it, dropping any shift. The simulated cases use fixed dates,
 * while the real ones compare against system readings taken around the call.
 */
#include "platform/clock/clock.h"

#include "platform/clock/date_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pq {
namespace {

// Passes its numbers on unchecked, so an impossible date can be built and handed to the clock.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{y, mo, d, h, mi, s};
}

TEST(ClockTest, RealModeFollowsTheSystemLocalTime) {
  Clock clock;
  EXPECT_FALSE(clock.IsSimulated());
  const DateTime before = SystemLocalTime();
  const DateTime now = clock.Now();
  // The clock's reading must fall between two system readings, which needs no tolerance for time
  // passing.
  const DateTime after = SystemLocalTime();
  EXPECT_TRUE(now.IsValid());
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(ClockTest, AdvanceInRealModeShiftsTheReportedTime) {
  Clock clock;
  clock.AdvanceMinutes(120);
  const double shift = (clock.Now() - SystemLocalTime()).TotalMinutes();
  // The system clock may tick between the two reads; the shift itself must be there.
  EXPECT_GE(shift, 119.0);
  EXPECT_LE(shift, 120.0);
  EXPECT_FALSE(clock.IsSimulated());
  clock.UseRealTime();
  // A 120 minute shift still in place would give about 7200 s here.
  EXPECT_LE((clock.Now() - SystemLocalTime()).TotalSeconds(), 0.0);
}

TEST(ClockTest, SimulatedModeMovesOnlyWhenAdvanced) {
  Clock clock;
  clock.SetNow(At(2024, 6, 1, 20, 0, 0));
  EXPECT_TRUE(clock.IsSimulated());
  EXPECT_EQ(clock.Now(), At(2024, 6, 1, 20, 0, 0));
  EXPECT_EQ(clock.Now(), At(2024, 6, 1, 20, 0, 0));

  clock.Advance(59.5);
  // The half second does not show but is kept: with the next 0.5 it makes a full second and reads
  // 20:01:00.
  EXPECT_EQ(clock.Now(), At(2024, 6, 1, 20, 0, 59));
  clock.Advance(0.5);
  EXPECT_EQ(clock.Now(), At(2024, 6, 1, 20, 1, 0));
  clock.AdvanceMinutes(10 * 60);
  EXPECT_EQ(clock.Now(), At(2024, 6, 2, 6, 1, 0));
  clock.Advance(-61);
  EXPECT_EQ(clock.Now(), At(2024, 6, 2, 5, 59, 59));
}

TEST(ClockTest, FrameSizedStepsAccumulateWithoutDrift) {
  Clock clock;
  clock.SetNow(At(2024, 12, 31, 23, 0, 0));
  // One simulated hour of 1/60 s frames.
  for (int frame = 0; frame < 60 * 3600; ++frame) clock.Advance(1.0 / 60.0);
  const DateTime now = clock.Now();
  // Floating point may leave the last frame a hair short of the hour, never a second off.
  EXPECT_TRUE(now == At(2025, 1, 1, 0, 0, 0) || now == At(2024, 12, 31, 23, 59, 59)) << now;
  // Half a second is more than any rounding shortfall and less than a second, so both readings
  // allowed above end at the same time.
  clock.Advance(0.5);
  EXPECT_EQ(clock.Now(), At(2025, 1, 1, 0, 0, 0));
}

TEST(ClockTest, BadInputLeavesTheClockAsItWas) {
  Clock clock;
  clock.SetNow(At(2024, 1, 1, 8, 0, 0));
  clock.SetNow(At(2024, 2, 30, 8, 0, 0));  // no such day
  EXPECT_EQ(clock.Now(), At(2024, 1, 1, 8, 0, 0));
  // Not-a-number and infinity are ignored, while huge finite steps go to the nearest end of the
  // calendar.
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.Now(), At(2024, 1, 1, 8, 0, 0));
  clock.Advance(1e300);  // saturates at the end of the calendar
  EXPECT_EQ(clock.Now(), DateTime::Max());
  clock.Advance(-1e300);
  EXPECT_EQ(clock.Now(), DateTime::Min());

  Clock real;
  // An invalid date is refused before the mode changes, so the clock stays real.
  real.SetNow(DateTime{0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(real.IsSimulated());
}

TEST(ClockTest, UseRealTimeLeavesSimulatedMode) {
  Clock clock;
  clock.SetNow(At(1999, 12, 9, 17, 7, 28));
  clock.UseRealTime();
  EXPECT_FALSE(clock.IsSimulated());
  // Any date from 1999 would fail this, so the simulated time is gone; it assumes a system clock
  // set later than 2020.
  EXPECT_GT(clock.Now(), At(2020, 1, 1));
}

}  // namespace
}  // namespace pq
