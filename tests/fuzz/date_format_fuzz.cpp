// The stored date texts: any text reads without a crash; a text that reads is a valid moment
// that writes back as the same text (the exact forms) or as text that reads to the same moment
// (the general form, which allows leading zeros and any case of AM/PM).

#include "fuzz_check.h"
#include "platform/clock/date_format.h"

#include <optional>
#include <string>

namespace {

using Parser = std::optional<pq::DateTime> (*)(std::string_view);
using Formatter = std::string (*)(const pq::DateTime&);

void CheckForm(std::string_view text, Parser parse, Formatter format, bool exact) {
  std::optional<pq::DateTime> value = parse(text);
  if (!value) return;
  pq::fuzz::Require(value->IsValid(), "a parsed moment is valid", text);
  std::string written = format(*value);
  if (exact) pq::fuzz::Require(written == text, "an exact form writes back as read", text);
  std::optional<pq::DateTime> again = parse(written);
  pq::fuzz::Require(again && *again == *value, "a written moment reads back", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  std::string_view text = fuzz::TextOf(data, size);
  CheckForm(text, ParseDate, FormatDate, true);
  CheckForm(text, ParseDateTime, FormatDateTime, true);
  CheckForm(text, ParseIso, FormatIso, true);
  CheckForm(text, ParseGeneral, FormatGeneral, false);
  return 0;
}
