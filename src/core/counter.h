#pragma once

#include <limits>

namespace pq {

/// One more of a count that only ever grows (level numbers, losses, the rating count, progress
/// counters). At the largest int it stays there: a saved count never wraps to a negative
/// number, which the game would read as damaged and start over from.
constexpr int OneMore(int count) {
  return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

}  // namespace pq
