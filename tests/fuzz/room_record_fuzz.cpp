// The saved room records ("0+0_1+2_2+0"): any text reads without a crash, and what it reads
// writes back as a record that reads to the same items with nothing skipped.

#include "core/encodings/room_record_codec.h"
#include "fuzz_check.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  std::string_view text = fuzz::TextOf(data, size);
  std::string fault;
  std::vector<ItemRoomData> items = ParseRoomRecord(text, &fault);
  fuzz::Require(items.size() <= size / 3 + 1, "no more items than the text can hold", text);
  std::string saved = FormatRoomRecord(items);
  std::string again;
  fuzz::Require(ParseRoomRecord(saved, &again) == items && again.empty(),
                "a formatted record reads back unchanged", saved);

  // A fresh room of up to 255 items reads as that many unbuilt items.
  int count = size > 0 ? data[0] : 0;
  std::vector<ItemRoomData> fresh = ParseRoomRecord(DefaultRoomRecord(count), &again);
  bool fine = again.empty() && static_cast<int>(fresh.size()) == count;
  for (int i = 0; fine && i < count; ++i)
    fine = fresh[static_cast<size_t>(i)] == ItemRoomData{i, 0};
  fuzz::Require(fine, "a default record lists every item with no hits", std::to_string(count));
  return 0;
}
