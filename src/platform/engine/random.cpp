#include "platform/engine/random.h"

namespace pq {

Random::Random() : _engine(std::random_device{}()) {}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(_engine);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a fine integer grid so that both ends can come out.
  constexpr uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint64_t> dist(0, kSteps);
  double t = static_cast<double>(dist(_engine)) / static_cast<double>(kSteps);
  return static_cast<float>(min + (max - min) * t);
}

}  // namespace pq
