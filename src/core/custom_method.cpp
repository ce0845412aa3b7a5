/*
 * The four public overloads feed one template and differ only in element type and in where the
 * generator comes from.
 */
#include "core/custom_method.h"

#include "platform/engine/random.h"
#include "platform/engine/runtime.h"

#include <utility>

namespace pq {
namespace {

template <class T>
void ShuffleList(std::vector<T>& list, Random& random) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i + 1 < count; ++i) {
    // The range starts at i itself, so an element may stay where it is. With two elements only i =
    // 0 runs.
    const int j = random.Range(i, count);  // i … count - 1
    if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

}  // namespace

void CustomMethod::Shuffle(std::vector<int>& list) { ShuffleList(list, Runtime::Current().random); }

void CustomMethod::Shuffle(std::vector<std::string>& list) {
  ShuffleList(list, Runtime::Current().random);
}

void CustomMethod::Shuffle(std::vector<int>& list, Random& random) { ShuffleList(list, random); }

void CustomMethod::Shuffle(std::vector<std::string>& list, Random& random) {
  ShuffleList(list, random);
}

}  // namespace pq
