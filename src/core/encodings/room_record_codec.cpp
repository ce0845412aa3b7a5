/*
 * Reads and writes a room's items as id+hammer pairs joined by "_", so "0+3_1+0" is item 0 with 3
 * and item 1 with 0. Entries keep their order, and a bad one is dropped without losing the rest.
 */
#include "core/encodings/room_record_codec.h"

#include "core/encodings/index_list_codec.h"
#include "core/encodings/split.h"

namespace pq {

std::vector<ItemRoomData> ParseRoomRecord(std::string_view text, std::string* fault) {
  std::vector<ItemRoomData> out;
  std::string skipped;
  if (!text.empty()) {
    for (std::string_view entry : SplitOn(text, '_')) {
      std::vector<std::string_view> parts = SplitOn(entry, '+');
      ItemRoomData item;
      // The size test comes first because parts[1] exists only when it passes. If the second
      // number fails, the half-filled item is discarded.
      if (parts.size() == 2 && ParseStoredInt(parts[0], item.IdItemRoom) &&
          ParseStoredInt(parts[1], item.CurHammer)) {
        out.push_back(item);
      } else {
        if (!skipped.empty()) skipped += ", ";
        skipped += "\"" + std::string(entry) + "\"";
      }
    }
  }
  if (fault) *fault = skipped.empty() ? std::string() : "skipped entries " + skipped;
  return out;
}

std::string FormatRoomRecord(const std::vector<ItemRoomData>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += '_';
    out += std::to_string(items[i].IdItemRoom);
    out += '+';
    out += std::to_string(items[i].CurHammer);
  }
  return out;
}

// Items are numbered from 0 with no hammers: 3 gives "0+0_1+0_2+0", and a count of zero or less
// gives "".
std::string DefaultRoomRecord(int itemCount) {
  std::vector<ItemRoomData> items;
  for (int i = 0; i < itemCount; ++i) items.push_back({i, 0});
  return FormatRoomRecord(items);
}

}  // namespace pq
