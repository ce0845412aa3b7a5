/*
 * Pins down the text formats of DateTime with tables of moments and texts. Each formatter is
 * compared with literal strings, and each parser runs through ExpectParses on rows that either
 * name the expected DateTime or hold an empty optional for a refusal. Every parser also gets the
 * shared kGarbage texts. The last test joins the two sides by reading back what the formatters
 * wrote, so a pair that drifts apart fails even when its tables look right.
 */
#include "platform/clock/date_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pq {
namespace {

// Builds the value field by field, without going through a parser. The time defaults to midnight,
// so At(2024, 2, 29) is also the value expected from a parser that reads a date alone or a time of
// 00:00:00.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{y, mo, d, h, mi, s};
}

// One row of a formatter table: the text must match character for character, padding and
// separators included.
struct FormatCase {
  DateTime value;
  std::string text;
};

// One row of a parser table. A refusal is an empty optional rather than some special DateTime, so
// it can't be confused with a real moment.
struct ParseCase {
  std::string text;
  std::optional<DateTime> expected;  // empty: must be rejected
};

// Takes the parser as a std::function so that one loop serves all four formats. The text of the
// row is added to each failure, because the line number reported is the same for every row.
void ExpectParses(const std::function<std::optional<DateTime>(std::string_view)>& parse,
                  const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    const auto parsed = parse(c.text);
    // Acceptance is compared before the value, so a text wrongly refused and a text wrongly
    // accepted both show up here.
    EXPECT_EQ(parsed.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
    // Both optionals must be filled before they are dereferenced. When only one is, the check
    // above has already failed and the loop goes on with the next row.
    if (parsed && c.expected) {
      EXPECT_EQ(*parsed, *c.expected) << "\"" << c.text << "\"";
    }
  }
}

// Texts that none of the formats may accept, whatever their pattern.
const std::vector<std::string> kGarbage = {
    "", " ", "\t", "abc", "//", "::", "0", "-", "\n", std::string("03/07/2024\0", 11),
};

// The time of day must leave no trace in the text: 23:59:59 on December 31 still gives 12/31/2024.
// The year is padded as well, so year 5 becomes 0005.
TEST(DateFormatTest, FormatDateAlwaysWritesTwoTwoFourDigits) {
  const std::vector<FormatCase> cases = {
      {At(2024, 3, 7), "03/07/2024"},
      {At(1980, 1, 1), "01/01/1980"},
      {At(2024, 12, 31, 23, 59, 59), "12/31/2024"},
      {At(5, 6, 7), "06/07/0005"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDate(c.value), c.text);
}

// The rows fall into two groups: texts of the right shape that name no real day, such as
// 04/31/2024, and texts of the wrong shape, such as a missing zero or one extra character. Both
// must give an empty result; nothing is rounded to a nearby date.
TEST(DateFormatTest, ParseDateAcceptsOnlyTheExactPattern) {
  ExpectParses(ParseDate, {
                              {"03/07/2024", At(2024, 3, 7)},
                              {"01/01/1980", At(1980, 1, 1)},
                              {"02/29/2024", At(2024, 2, 29)},
                              {"02/29/2023", std::nullopt},  // not a leap year
                              {"02/30/2024", std::nullopt},  // Feb 30
                              {"13/01/2024", std::nullopt},  // 13th month
                              {"00/10/2024", std::nullopt},
                              {"10/00/2024", std::nullopt},
                              {"04/31/2024", std::nullopt},
                              {"3/07/2024", std::nullopt},  // one-digit month
                              {"03/7/2024", std::nullopt},  // one-digit day
                              {"03/07/24", std::nullopt},   // two-digit year
                              {"03/07/20245", std::nullopt},
                              {"03/07/0000", std::nullopt},  // year 0
                              {"03/07", std::nullopt},       // missing year
                              {"03-07-2024", std::nullopt},
                              {"03/07/2024 ", std::nullopt},  // trailing space
                              {" 03/07/2024", std::nullopt},  // leading space
                              {"03/07/2024x", std::nullopt},  // trailing junk
                              {"03/07/2024 00:00:00", std::nullopt},
                              {"0a/07/2024", std::nullopt},
                              {"+3/07/2024", std::nullopt},
                          });
  // The last garbage text is a valid date followed by a NUL, kept by the explicit length of 11. A
  // parser that treated the text as a C string would stop after ten characters and accept it.
  for (const std::string& text : kGarbage) EXPECT_FALSE(ParseDate(text)) << text;
}

// Hours run from 00 to 23 with no marker, so 17:05:09 keeps its 17 and midnight is written as
// 00:00:00.
TEST(DateFormatTest, FormatDateTimeUsesTheTwentyFourHourClock) {
  const std::vector<FormatCase> cases = {
      {At(2024, 3, 7, 17, 5, 9), "03/07/2024 17:05:09"},
      {At(2024, 3, 7, 0, 0, 0), "03/07/2024 00:00:00"},
      {At(2024, 12, 31, 23, 59, 59), "12/31/2024 23:59:59"},
      {At(2024, 1, 1, 12, 0, 0), "01/01/2024 12:00:00"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDateTime(c.value), c.text);
}

// The whole text must match, date and time together. A valid date with hour 24 is refused instead
// of rolling over to the next day, and a valid time can't rescue February 30.
TEST(DateFormatTest, ParseDateTimeAcceptsOnlyTheExactPattern) {
  ExpectParses(ParseDateTime, {
                                  {"03/07/2024 17:05:09", At(2024, 3, 7, 17, 5, 9)},
                                  {"12/31/2024 23:59:59", At(2024, 12, 31, 23, 59, 59)},
                                  {"01/01/2024 00:00:00", At(2024, 1, 1)},
                                  {"03/07/2024 24:00:00", std::nullopt},  // 24 h
                                  {"03/07/2024 25:00:00", std::nullopt},  // 25 h
                                  {"03/07/2024 12:60:00", std::nullopt},
                                  {"03/07/2024 12:00:60", std::nullopt},
                                  {"03/07/2024 5:05:09", std::nullopt},  // one-digit hour
                                  {"03/07/2024 17:05", std::nullopt},    // missing seconds
                                  {"03/07/2024", std::nullopt},          // missing time
                                  {"03/07/2024 17:05:09 PM", std::nullopt},
                                  {"03/07/2024  17:05:09", std::nullopt},  // two spaces
                                  {"03/07/2024T17:05:09", std::nullopt},
                                  {"03/07/2024 17:05:09 ", std::nullopt},  // trailing space
                                  {"02/30/2024 10:00:00", std::nullopt},   // Feb 30
                                  {"13/07/2024 10:00:00", std::nullopt},   // 13th month
                                  {"03/07/2024 1a:05:09", std::nullopt},
                              });
  for (const std::string& text : kGarbage) EXPECT_FALSE(ParseDateTime(text)) << text;
}

// Hour 0 and hour 12 are both written as 12 and differ only in the marker, while 13 to 23 lose 12:
// 17:07:28 becomes 5:07:28 PM. Month, day and hour drop their leading zero, but minutes and
// seconds keep two digits.
TEST(DateFormatTest, FormatGeneralDropsLeadingZerosAndUsesAmPm) {
  const std::vector<FormatCase> cases = {
      {At(1999, 12, 9, 17, 7, 28), "12/9/1999 5:07:28 PM"},
      {At(2024, 3, 7, 0, 0, 0), "3/7/2024 12:00:00 AM"},  // midnight
      {At(2024, 3, 7, 0, 30, 5), "3/7/2024 12:30:05 AM"},
      {At(2024, 3, 7, 11, 59, 59), "3/7/2024 11:59:59 AM"},
      {At(2024, 3, 7, 12, 0, 0), "3/7/2024 12:00:00 PM"},  // noon
      {At(2024, 3, 7, 13, 0, 0), "3/7/2024 1:00:00 PM"},
      {At(2024, 10, 17, 23, 9, 0), "10/17/2024 11:09:00 PM"},
      {At(2024, 1, 1, 1, 2, 3), "1/1/2024 1:02:03 AM"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text);
}

// The reverse mapping: 12 AM becomes hour 0, 12 PM stays 12, and other PM hours gain 12, so
// 11:59:59 PM is 23:59:59. The parser is looser than the formatter in two places only shown here:
// a leading zero on month, day or hour, and the letter case of the marker. The typed hour must lie
// in 1 to 12, so 13:00:00 PM is refused.
TEST(DateFormatTest, ParseGeneralReadsTheTwelveHourClock) {
  ExpectParses(ParseGeneral,
               {
                   // The stored default of the free spin must always parse.
                   {"12/9/1999 5:07:28 PM", At(1999, 12, 9, 17, 7, 28)},
                   {"12/09/1999 05:07:28 PM", At(1999, 12, 9, 17, 7, 28)},  // leading zeros
                   {"3/7/2024 12:00:00 AM", At(2024, 3, 7, 0, 0, 0)},       // 12 AM is midnight
                   {"3/7/2024 12:59:59 AM", At(2024, 3, 7, 0, 59, 59)},
                   {"3/7/2024 12:00:00 PM", At(2024, 3, 7, 12, 0, 0)},  // 12 PM is noon
                   {"3/7/2024 1:00:00 AM", At(2024, 3, 7, 1, 0, 0)},
                   {"3/7/2024 11:59:59 PM", At(2024, 3, 7, 23, 59, 59)},
                   {"3/7/2024 1:00:00 pm", At(2024, 3, 7, 13, 0, 0)},  // marker in any case
                   {"3/7/2024 1:00:00 Am", At(2024, 3, 7, 1, 0, 0)},
                   {"2/29/2024 1:00:00 PM", At(2024, 2, 29, 13, 0, 0)},
                   {"2/29/2023 1:00:00 PM", std::nullopt},  // not a leap year
                   {"2/30/2024 1:00:00 PM", std::nullopt},  // Feb 30
                   {"13/1/2024 1:00:00 PM", std::nullopt},  // 13th month
                   {"3/7/2024 0:00:00 AM", std::nullopt},   // the 12-hour clock has no hour 0
                   {"3/7/2024 13:00:00 PM", std::nullopt},
                   {"3/7/2024 25:00:00 PM", std::nullopt},
                   {"3/7/2024 17:07:28", std::nullopt},   // no marker
                   {"3/7/2024 5:07 PM", std::nullopt},    // missing seconds
                   {"3/7/2024 5:7:28 PM", std::nullopt},  // one-digit minutes
                   {"3/7/2024 5:07:60 PM", std::nullopt},
                   {"3/7/2024", std::nullopt},           // date only
                   {"3/7/24 5:07:28 PM", std::nullopt},  // two-digit year
                   {"3/7/2024 5:07:28 XM", std::nullopt},
                   {"3/7/2024 5:07:28 P", std::nullopt},
                   {"3/7/2024 5:07:28 PMX", std::nullopt},  // trailing junk
                   {"3/7/2024 5:07:28 PM ", std::nullopt},  // trailing space
                   {"3/7/2024 5:07:28PM", std::nullopt},    // no space before the marker
                   {"3/7/2024  5:07:28 PM", std::nullopt},
                   {"003/7/2024 5:07:28 PM", std::nullopt},
                   {"03/07/2024 17:07:28", std::nullopt},  // the fixed format is not general text
               });
  for (const std::string& text : kGarbage) EXPECT_FALSE(ParseGeneral(text)) << text;
}

// Year first and joined by dashes, with the same strictness as the fixed format: full padding, one
// space before the time, and real calendar days only.
TEST(DateFormatTest, IsoFormatForTheCommandLine) {
  EXPECT_EQ(FormatIso(At(2024, 3, 7, 17, 5, 9)), "2024-03-07 17:05:09");
  ExpectParses(ParseIso, {
                             {"2024-03-07 17:05:09", At(2024, 3, 7, 17, 5, 9)},
                             {"2024-02-29 00:00:00", At(2024, 2, 29)},
                             {"2023-02-29 00:00:00", std::nullopt},
                             {"2024-13-01 00:00:00", std::nullopt},
                             {"2024-01-01 25:00:00", std::nullopt},
                             {"2024-1-01 00:00:00", std::nullopt},
                             {"2024-01-01", std::nullopt},
                             {"2024-01-01T00:00:00", std::nullopt},
                             {"2024-01-01 00:00:00 ", std::nullopt},
                             {"24-01-01 00:00:00", std::nullopt},
                             {"2024/01/01 00:00:00", std::nullopt},
                         });
  for (const std::string& text : kGarbage) EXPECT_FALSE(ParseIso(text)) << text;
}

// The moments include both ends of the calendar, a leap day, midnight, noon and the second after
// noon. Year 1 matters because the parsers want four year digits, so the formatters have to pad
// it.
TEST(DateFormatTest, EveryFormatRoundTripsThroughItsParser) {
  const std::vector<DateTime> moments = {
      At(1999, 12, 9, 17, 7, 28),   At(2024, 2, 29, 0, 0, 0),    At(2024, 2, 29, 12, 0, 0),
      At(2024, 2, 29, 12, 0, 1),    At(2024, 2, 29, 23, 59, 59), At(1, 1, 1, 0, 0, 0),
      At(9999, 12, 31, 23, 59, 59), At(2030, 10, 5, 9, 8, 7),
  };
  for (const DateTime& m : moments) {
    // An optional is compared with a plain DateTime here. An empty one equals no DateTime, so a
    // refused text fails just like a wrong value.
    EXPECT_EQ(ParseDateTime(FormatDateTime(m)), m) << FormatDateTime(m);
    EXPECT_EQ(ParseGeneral(FormatGeneral(m)), m) << FormatGeneral(m);
    EXPECT_EQ(ParseIso(FormatIso(m)), m) << FormatIso(m);
    // FormatDate discards the time, so only the date part of the moment can come back.
    EXPECT_EQ(ParseDate(FormatDate(m)), m.Date()) << FormatDate(m);
  }
  // Every second of one day through the 12-hour clock, where AM/PM mistakes hide.
  DateTime t = At(2024, 6, 1);
  // Starting at midnight, 86400 steps visit 00:00:00 through 23:59:59 once each, including the
  // changes at 1:00, 12:00 and 13:00.
  for (int i = 0; i < 86400; ++i, t = t.AddSeconds(1)) {
    if (ParseGeneral(FormatGeneral(t)) != t) {
      ADD_FAILURE() << FormatGeneral(t) << " does not read back";
      // One report is enough: a wrong marker would otherwise repeat the failure for thousands of
      // seconds.
      break;
    }
  }
}

}  // namespace
}  // namespace pq
