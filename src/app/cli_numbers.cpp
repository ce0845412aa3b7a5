#include "app/cli_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace pq {
namespace {

/// At most 40 characters of what was typed, so a pasted page does not flood the message.
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return "\"" + text + "\"";
  return "\"" + text.substr(0, kShown) + "...\" (" + std::to_string(text.size()) + " characters)";
}

/// "86400" for 86400.0, "0.5" for 0.5: the shortest text that reads back as the value.
std::string Shortest(double value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::optional<long long> ParseWholeNumber(const std::string& text, long long min, long long max,
                                          std::string& error) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  bool whole = !text.empty() && ptr == end && (text[0] != '-' || min < 0);
  if (whole && ec == std::errc() && value >= min && value <= max) return value;
  error = "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
          ", got " + Quoted(text);
  return std::nullopt;
}

std::optional<uint64_t> ParseSeed(const std::string& text, std::string& error) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes no sign for an unsigned type, so "-1" stops at the first character.
  if (!text.empty() && ptr == end && ec == std::errc()) return value;
  error = "wants a whole number from 0 to 18446744073709551615, got " + Quoted(text);
  return std::nullopt;
}

std::optional<double> ParseDecimal(const std::string& text, double min, double max,
                                   std::string& error) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (!text.empty() && ptr == end && ec == std::errc() && std::isfinite(value) && value >= min &&
      value <= max)
    return value;
  error = "wants a number from " + Shortest(min) + " to " + Shortest(max) + ", got " + Quoted(text);
  return std::nullopt;
}

}  // namespace pq
