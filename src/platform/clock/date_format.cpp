/*
 * Converts DateTime to and from four fixed text layouts: a date, a date with 24-hour time, a
 * 12-hour form with AM or PM, and a year-first form. Parsers read strictly from left to right
 * through a Cursor and finish in Checked, which refuses leftover text and invalid values. Range
 * checks are therefore mostly left to that last step, and any failure gives an empty optional
 * instead of a partial result.
 */
#include "platform/clock/date_format.h"

#include <cstdio>
#include <ostream>

namespace pq {
namespace {

// Walks a text left to right; every read either consumes what it expects or fails, so a parser
// is a chain of reads followed by `AtEnd()`.
class Cursor {
 public:
  // Keeps a view, not a copy, so the text must outlive the cursor.
  explicit Cursor(std::string_view text) : _text(text) {}

  // Reads between `minDigits` and `maxDigits` decimal digits (as many as there are).
  std::optional<int> Digits(std::size_t minDigits, std::size_t maxDigits) {
    // Stops at `maxDigits` even if more digits follow; with a maximum of 2, "123" leaves the "3",
    // and the next literal then fails. Digits read before a failure are not given back, so callers
    // abandon the parse. The callers ask for at most four digits, which cannot overflow an int.
    std::size_t count = 0;
    int value = 0;
    while (count < maxDigits && _pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
      value = value * 10 + (_text[_pos] - '0');
      ++_pos;
      ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
  }

  bool Literal(char expected) {
    if (_pos >= _text.size() || _text[_pos] != expected) return false;
    ++_pos;
    return true;
  }

  // Reads `word` (upper-case letters) in any case.
  bool WordIgnoringCase(std::string_view word) {
    // The position never passes the end, so this unsigned subtraction cannot wrap.
    if (_text.size() - _pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = _text[_pos + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    // Moves only after a full match, so a caller can try another word at the same place.
    _pos += word.size();
    return true;
  }

  bool AtEnd() const { return _pos == _text.size(); }

 private:
  std::string_view _text;
  std::size_t _pos = 0;
};

// Reads "HH:mm:ss" (24-hour, two digits each) into `value`.
bool ReadTime24(Cursor& cursor, DateTime& value) {
  // Checks the shape only: "99:99:99" is read here and left for Checked to judge. The value is
  // written only once all three parts are read.
  const auto hour = cursor.Digits(2, 2);
  if (!hour || !cursor.Literal(':')) return false;
  const auto minute = cursor.Digits(2, 2);
  if (!minute || !cursor.Literal(':')) return false;
  const auto second = cursor.Digits(2, 2);
  if (!second) return false;
  value.hour = *hour;
  value.minute = *minute;
  value.second = *second;
  return true;
}

std::optional<DateTime> Checked(Cursor& cursor, const DateTime& value) {
  if (!cursor.AtEnd() || !value.IsValid()) return std::nullopt;
  return value;
}

// Reads "MM/dd/yyyy" when `minDigits` is 2, "M/d/yyyy" (one or two digits) when it is 1.
bool ReadSlashDate(Cursor& cursor, std::size_t minDigits, DateTime& value) {
  const auto month = cursor.Digits(minDigits, 2);
  if (!month || !cursor.Literal('/')) return false;
  const auto day = cursor.Digits(minDigits, 2);
  if (!day || !cursor.Literal('/')) return false;
  const auto year = cursor.Digits(4, 4);
  if (!year) return false;
  value.year = *year;
  value.month = *month;
  value.day = *day;
  return true;
}

// The format must hold exactly three int conversions. Even three 11-character ints with the
// separators used here fit the buffer, and snprintf would cut longer text, not overrun.
std::string Printf(const char* format, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

std::string Printf(const char* format, int a, int b, int c, int d, int e, int f) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f);
  return buffer;
}

}  // namespace

std::string FormatDate(const DateTime& value) {
  return Printf("%02d/%02d/%04d", value.month, value.day, value.year);
}

std::optional<DateTime> ParseDate(std::string_view text) {
  Cursor cursor(text);
  DateTime value;
  // Both leading digits are required, so "1/2/2024" is refused here though ParseGeneral takes that
  // date form. The time fields keep their DateTime defaults.
  if (!ReadSlashDate(cursor, 2, value)) return std::nullopt;
  return Checked(cursor, value);
}

std::string FormatDateTime(const DateTime& value) {
  return Printf("%02d/%02d/%04d %02d:%02d:%02d", value.month, value.day, value.year, value.hour,
                value.minute, value.second);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  Cursor cursor(text);
  DateTime value;
  if (!ReadSlashDate(cursor, 2, value) || !cursor.Literal(' ') || !ReadTime24(cursor, value)) {
    return std::nullopt;
  }
  return Checked(cursor, value);
}

std::string FormatGeneral(const DateTime& value) {
  // Hours 0 and 12 both show as 12, told apart by the marker: 0 is 12 AM, 12 is 12 PM and 13 is 1
  // PM.
  const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
  const char* marker = value.hour < 12 ? "AM" : "PM";
  return Printf("%d/%d/%04d", value.month, value.day, value.year) + " " +
         Printf("%d:%02d:%02d", hour12, value.minute, value.second) + " " + marker;
}

std::optional<DateTime> ParseGeneral(std::string_view text) {
  Cursor cursor(text);
  DateTime value;
  if (!ReadSlashDate(cursor, 1, value) || !cursor.Literal(' ')) return std::nullopt;
  const auto hour12 = cursor.Digits(1, 2);
  if (!hour12 || !cursor.Literal(':')) return std::nullopt;
  const auto minute = cursor.Digits(2, 2);
  if (!minute || !cursor.Literal(':')) return std::nullopt;
  const auto second = cursor.Digits(2, 2);
  if (!second || !cursor.Literal(' ')) return std::nullopt;
  bool afternoon = false;
  // A failed try at "PM" consumes nothing, so "AM" is tested on the same characters.
  if (cursor.WordIgnoringCase("PM")) {
    afternoon = true;
  } else if (!cursor.WordIgnoringCase("AM")) {
    return std::nullopt;
  }
  // Must be checked before the conversion, which would turn 13 AM into a valid hour 1 that Checked
  // could not catch.
  if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
  // The modulo makes 12 count as zero: 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19.
  value.hour = *hour12 % 12 + (afternoon ? 12 : 0);
  value.minute = *minute;
  value.second = *second;
  return Checked(cursor, value);
}

// With the largest unit first and zero padding, four-digit years sort as text in time order.
std::string FormatIso(const DateTime& value) {
  return Printf("%04d-%02d-%02d %02d:%02d:%02d", value.year, value.month, value.day, value.hour,
                value.minute, value.second);
}

std::optional<DateTime> ParseIso(std::string_view text) {
  Cursor cursor(text);
  DateTime value;
  const auto year = cursor.Digits(4, 4);
  if (!year || !cursor.Literal('-')) return std::nullopt;
  const auto month = cursor.Digits(2, 2);
  if (!month || !cursor.Literal('-')) return std::nullopt;
  const auto day = cursor.Digits(2, 2);
  // The separator is a space, so the form with a "T" is refused.
  if (!day || !cursor.Literal(' ') || !ReadTime24(cursor, value)) return std::nullopt;
  value.year = *year;
  value.month = *month;
  value.day = *day;
  return Checked(cursor, value);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
  return out << FormatIso(value);
}

}  // namespace pq
