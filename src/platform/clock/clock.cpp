/*
 * Supplies the game's time either from the system clock plus a shift or from a simulated moment
 * that moves only through Advance. The simulated time is split into whole seconds and a fraction,
 * so small steps add up without being lost. Amounts pass through WholeSeconds before they reach
 * the calendar arithmetic, which bounds the conversion to an integer.
 */
#include "platform/clock/clock.h"

#include <cmath>
#include <ctime>

namespace pq {
namespace {

// Whole seconds of `amount`, clamped to what the calendar can hold, so a huge shift saturates
// instead of overflowing the conversion.
long long WholeSeconds(double amount) {
  const double limit = static_cast<double>(DateTime::Max().SerialSeconds());
  if (amount >= limit) return static_cast<long long>(limit);
  if (amount <= -limit) return -static_cast<long long>(limit);
  // Rounds down, not towards zero: -0.25 becomes -1, which leaves Advance a fraction of 0.75 and
  // keeps it non-negative.
  return static_cast<long long>(std::floor(amount));
}

}  // namespace

DateTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return DateTime::Min();
  const auto value = DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min,
                                    local.tm_sec > 59 ? 59 : local.tm_sec);  // leap second
  return value ? *value : DateTime::Min();
}

DateTime Clock::Now() const {
  if (_simulated) return DateTime::FromSerialSeconds(_serial);
  return SystemLocalTime().AddSeconds(WholeSeconds(_shift));
}

void Clock::SetNow(const DateTime& moment) {
  if (!moment.IsValid()) return;
  _simulated = true;
  _serial = moment.SerialSeconds();
  _fraction = 0.0;
}

void Clock::Advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  if (!_simulated) {
    _shift += seconds;
    return;
  }
  const double total = _fraction + seconds;
  const long long whole = WholeSeconds(total);
  // With 0.75 stored, advancing by 0.5 gives 1.25: one second moves to the serial and 0.25 stays.
  _fraction = total - static_cast<double>(whole);
  if (_fraction < 0.0 || _fraction >= 1.0) _fraction = 0.0;  // saturated
  _serial = DateTime::FromSerialSeconds(_serial).AddSeconds(whole).SerialSeconds();
}

void Clock::UseRealTime() {
  _simulated = false;
  _serial = 0;
  _fraction = 0.0;
  _shift = 0.0;
}

}  // namespace pq
