#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/player_data_records.h"

namespace pq {

// The saved building progress of one room ("RoomData" + room index): one entry per item,
// joined by "_"; each entry is the item index, "+", and the hits spent on it. A room with three
// items after two hits on item 1 is saved as 0+0_1+2_2+0. Entries keep their list order.

/// Reads a saved record into items, in saved order. "" gives no items. An entry that is not
/// exactly two decimal ints joined by "+" ("3", "1+", "a+2", "1+2+3") is skipped and the rest
/// is kept; `fault`, when given, describes what was skipped, or is cleared when nothing was.
std::vector<ItemRoomData> ParseRoomRecord(std::string_view text, std::string* fault = nullptr);

/// The saved text of a room's items, in list order: [{0,5}, {1,2}] gives "0+5_1+2".
std::string FormatRoomRecord(const std::vector<ItemRoomData>& items);

/// The record of a room nobody has built in yet: items 0 … itemCount − 1 with 0 hits each
/// (3 gives 0+0_1+0_2+0; 0 or less gives "").
std::string DefaultRoomRecord(int itemCount);

}  // namespace pq
