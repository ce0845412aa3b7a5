#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Numbers on the command line, read strictly: the whole word must be the number, in a range a
// run can use, so "nan", "-1" for a count or a 29-digit frame count is refused with a message
// a person can act on instead of being wrapped, clamped or run until killed.

namespace pq {

/// A whole number from `min` to `max` (decimal digits, a leading minus only when `min` < 0),
/// or an error such as `wants a whole number from 0 to 5184000, got "1e9"`.
std::optional<long long> ParseWholeNumber(const std::string& text, long long min, long long max,
                                          std::string& error);

/// A seed: any whole number from 0 to 18446744073709551615.
std::optional<uint64_t> ParseSeed(const std::string& text, std::string& error);

/// A finite decimal number from `min` to `max` ("2", "0.5"; never nan or inf).
std::optional<double> ParseDecimal(const std::string& text, double min, double max,
                                   std::string& error);

}  // namespace pq
