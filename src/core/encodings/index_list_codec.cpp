/*
 * Turns saved index lists into vectors and back, with ParseStoredInt deciding what counts as a
 * number.
 */
#include "core/encodings/index_list_codec.h"

#include <charconv>

#include "core/encodings/split.h"

namespace pq {

bool ParseStoredInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it can't use without reporting an error, so "12x" is
  // refused only because ptr is not at the end.
  if (ec != std::errc() || ptr != last) return false;
  out = value;
  return true;
}

std::vector<int> ParseIndexList(std::string_view text, std::string* fault) {
  std::vector<int> out;
  std::string skipped;
  // Empty text skips the split, so an empty list is never reported as a skipped piece.
  if (!text.empty()) {
    for (std::string_view piece : SplitOn(text, '+')) {
      int value = 0;
      if (ParseStoredInt(piece, value)) {
        out.push_back(value);
      } else {
        if (!skipped.empty()) skipped += ", ";
        skipped += "\"" + std::string(piece) + "\"";
      }
    }
  }
  if (fault) *fault = skipped.empty() ? std::string() : "skipped pieces " + skipped;
  return out;
}

std::string FormatIndexList(const std::vector<int>& indices) {
  std::string out;
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) out += '+';
    out += std::to_string(indices[i]);
  }
  return out;
}

// Works on the text alone: damaged pieces stay in it and an index already listed is added again.
std::string AppendIndex(std::string_view text, int index) {
  std::string out(text);
  if (!out.empty()) out += '+';
  out += std::to_string(index);
  return out;
}

}  // namespace pq
