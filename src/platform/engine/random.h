#pragma once

#include <cstdint>
#include <random>

namespace pq {

/// The shared random generator. Seeded from the system at start unless a test or `--seed`
/// seeds it; the game itself never seeds it.
class Random {
 public:
  Random();
  void Seed(uint64_t seed) { _engine.seed(seed); }
  /// An int in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float in [min, max], both ends included.
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 _engine;
};

}  // namespace pq
