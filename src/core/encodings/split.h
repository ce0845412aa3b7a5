#pragma once

#include <string_view>
#include <vector>

namespace pq {

/// Splits saved text on one separator, keeping empty pieces ("a++b" gives "a", "", "b"; ""
/// gives one empty piece). The pieces view into `text`.
inline std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace pq
