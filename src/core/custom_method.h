#pragma once

#include <string>
#include <vector>

namespace pq {

class Random;

/// Small list helpers shared by several screens.
struct CustomMethod {
  CustomMethod() = delete;

  /// Shuffles in place (Fisher-Yates): for i from 0 to count - 2, swaps element i with one
  /// drawn uniformly from i … count - 1. Lists of 0 or 1 element stay as they are. The draws
  /// come from the runtime's shared generator, which the game never seeds.
  static void Shuffle(std::vector<int>& list);
  static void Shuffle(std::vector<std::string>& list);
  /// The same with an explicit generator (tests, tools).
  static void Shuffle(std::vector<int>& list, Random& random);
  static void Shuffle(std::vector<std::string>& list, Random& random);
};

}  // namespace pq
