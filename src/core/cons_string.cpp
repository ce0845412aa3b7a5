/*
 * Builds storage keys by plain concatenation, so the same inputs give the same key text.
 */
#include "core/cons_string.h"

namespace pq {

std::string KeyForMode(std::string_view key, GameType mode) {
  std::string out(key);
  out += GameTypeName(mode);
  return out;
}

std::string KeyForNumber(std::string_view key, int number) {
  std::string out(key);
  out += std::to_string(number);
  return out;
}

}  // namespace pq
