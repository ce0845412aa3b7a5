/*
 * Checks that CustomMethod::Shuffle gives each order equally often and keeps the elements. The
 * overload without a generator draws from the runtime, so tests that use it call StartGame first;
 * the other takes its generator as an argument. Fixed seeds make the counts repeatable.
 */
#include "core/custom_method.h"
#include "platform/engine/random.h"

#include "flow_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pq::test {
namespace {

TEST_F(FlowTest, ShuffleOfTwoGivesBothOrdersEvenly) {
  StartGame();
  int unchanged = 0;
  // About 1000 of the 2000 seeds should leave the pair unchanged; the bounds are 900 and 1100.
  const int seeds = 2000;
  for (int seed = 1; seed <= seeds; ++seed) {
    rt->random.Seed(static_cast<uint64_t>(seed));
    std::vector<int> list{1, 2};
    CustomMethod::Shuffle(list);  // on the runtime's shared generator
    ASSERT_TRUE(list == std::vector<int>({1, 2}) || list == std::vector<int>({2, 1}));
    if (list[0] == 1) ++unchanged;
  }
  EXPECT_GT(unchanged, seeds * 45 / 100);
  EXPECT_LT(unchanged, seeds * 55 / 100);
}

TEST_F(FlowTest, ShuffleOfThreeGivesEveryOrderEqually) {
  // Drawing j from the whole list instead of i … count - 1 favours some orders (5/27 against
  // 4/27); this sample size tells the two apart.
  Random random;
  random.Seed(11);
  std::map<std::string, int> seen;
  // Six fair orders get about 4500 each. The biased draw would give about 4000 or 5000, both
  // outside 4250 to 4750.
  const int trials = 27000;
  for (int t = 0; t < trials; ++t) {
    std::vector<std::string> list{"a", "b", "c"};
    CustomMethod::Shuffle(list, random);
    ++seen[list[0] + list[1] + list[2]];
  }
  // An order that never came up has no entry, so the loop below would miss it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 4250) << order;
    EXPECT_LT(count, 4750) << order;
  }
}

TEST_F(FlowTest, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
  StartGame();
  std::vector<int> empty;
  CustomMethod::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<std::string> one{"only"};
  CustomMethod::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  // The repeated 3 shows a lost or doubled element once both lists are sorted.
  std::vector<int> many{5, 3, 3, 9, 0, -1, 12, 7};
  std::vector<int> shuffled = many;
  CustomMethod::Shuffle(shuffled);
  std::sort(many.begin(), many.end());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, many);
}

}  // namespace
}  // namespace pq::test
