// The saved pack and pet lists ("5+12+3"): any text reads without a crash, and what it reads
// writes back as text that reads to the same list with nothing skipped.

#include "core/encodings/index_list_codec.h"
#include "fuzz_check.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  std::string_view text = fuzz::TextOf(data, size);
  std::string fault;
  std::vector<int> list = ParseIndexList(text, &fault);
  std::string saved = FormatIndexList(list);
  std::string again;
  fuzz::Require(ParseIndexList(saved, &again) == list && again.empty(),
                "a formatted list reads back unchanged", saved);

  int one = 0;
  if (ParseStoredInt(text, one)) {
    int again = one + 1;
    fuzz::Require(ParseStoredInt(std::to_string(one), again) && again == one,
                  "a stored int reads back", text);
  }

  // Unlocking one more keeps the list and adds the index at its end.
  int next = size > 0 ? static_cast<int>(data[0]) - 100 : 7;
  std::vector<int> longer = ParseIndexList(AppendIndex(saved, next));
  list.push_back(next);
  fuzz::Require(longer == list, "an appended index comes last", saved);
  return 0;
}
