#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pq {

// The saved lists of unlocked packs ("PackStr") and pets ("PetStr"): the indices in unlock
// order joined by "+", nothing before the first or after the last; "" is the empty list.
// Packs 5, 12 and 3 unlocked in that order are saved as 5+12+3.

/// Reads one saved decimal int: an optional "-" and digits, nothing else (no spaces, no "+",
/// within int range). False, with `out` untouched, for anything else.
bool ParseStoredInt(std::string_view text, int& out);

/// Splits on "+" and reads every piece. A piece that is not a decimal int ("x", an empty piece
/// of "5++3" or of a trailing "+") is skipped and the rest is kept; `fault`, when given, is
/// set to a short description of what was skipped, or cleared when nothing was.
std::vector<int> ParseIndexList(std::string_view text, std::string* fault = nullptr);

/// The saved text of a list: [5, 12, 3] gives "5+12+3", [] gives "".
std::string FormatIndexList(const std::vector<int>& indices);

/// The saved text after unlocking one more index: the index, preceded by "+" unless the text
/// is empty ("" + 4 gives "4", "4" + 9 gives "4+9").
std::string AppendIndex(std::string_view text, int index);

}  // namespace pq
