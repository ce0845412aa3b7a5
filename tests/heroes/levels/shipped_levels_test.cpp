// Every shipped Heroes level is played headless: its recorded solution wins under several
// seeds (drops start at random offsets) at a quick player's pace and at slower ones, and a
// level past the first three teaching ones can be lost or left stuck by pulling its pins in
// another order, so the puzzle is a puzzle.

#include "app/draw_level_player.h"
#include "app/level_player.h"
#include "app/verify_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pq {
namespace {

/// Seeds each solution is played under, as many as the command checks by default.
constexpr uint64_t kSeeds[] = {1, 2, 3, 4, 5};
/// Seconds between pulls, as the command plays them by default.
const std::vector<double> kPaces = PlayPlan{}.paces;

int ShippedLevelCount() {
  std::string error;
  return static_cast<int>(ShippedLevelFiles(PINQUEST_ASSETS_DIR, error).size());
}

std::vector<int> ShippedLevelNumbers() {
  std::vector<int> numbers;
  for (int n = 1; n <= ShippedLevelCount(); ++n) numbers.push_back(n);
  return numbers;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
  return out;
}

TEST(ShippedLevels, TheGameShipsAtLeastTwelveLevels) {
  std::string error;
  std::vector<std::filesystem::path> files = ShippedLevelFiles(PINQUEST_ASSETS_DIR, error);
  EXPECT_GE(files.size(), 12u) << error;
  for (const auto& file : files) EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// A level file left out of its mode's list is never played, and a list out of number order
// plays the levels in the wrong order: each list names every file of its folder once, in order.
TEST(ShippedLevels, EachModeListsEveryLevelFileOnceInNumberOrder) {
  struct Mode {
    const char* folder;
    std::vector<std::filesystem::path> listed;
  };
  std::string heroesError, drawError;
  const Mode modes[] = {
      {"levels/heroes", ShippedLevelFiles(PINQUEST_ASSETS_DIR, heroesError)},
      {"levels/draw", ShippedDrawLevelFiles(PINQUEST_ASSETS_DIR, drawError)},
  };
  ASSERT_EQ(heroesError + drawError, "");
  for (const Mode& mode : modes) {
    std::vector<std::string> onDisk, listed;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PINQUEST_ASSETS_DIR) / mode.folder))
      if (entry.path().extension() == ".json") onDisk.push_back(entry.path().filename().string());
    for (const auto& file : mode.listed) listed.push_back(file.filename().string());
    // level_NN.json, then level_100.json: by the number, not by the text.
    auto number = [](const std::string& name) { return std::stoi(name.substr(6)); };
    std::sort(onDisk.begin(), onDisk.end(),
              [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
    std::string unlisted;
    for (const std::string& name : onDisk)
      if (std::find(listed.begin(), listed.end(), name) == listed.end()) unlisted += " " + name;
    EXPECT_EQ(listed, onDisk) << mode.folder << ", not listed:" << unlisted;
  }
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, RecordedSolutionWinsAtEveryPaceUnderEverySeed) {
  for (double pace : kPaces)
    for (uint64_t seed : kSeeds) {
      LevelPlayer player({.number = GetParam()}, seed);
      ASSERT_TRUE(player.Ok()) << player.Error();
      ASSERT_FALSE(player.Solution().empty()) << "level " << GetParam() << " records no solution";
      std::vector<std::string> solution = player.Solution();
      PlayOutcome outcome = player.Play(solution, pace);
      EXPECT_EQ(outcome.kind, PlayOutcome::Kind::Win)
          << "level " << GetParam() << ", solution " << Joined(solution) << ", pace " << pace
          << " s, seed " << seed << ": " << outcome.Describe() << " after " << outcome.seconds
          << " s";
      EXPECT_TRUE(outcome.blocked.empty())
          << "the solution pulls a blocked pin: " << Joined(outcome.blocked);
    }
}

TEST_P(ShippedLevel, SomeOtherOrderLosesOrStalls) {
  std::vector<std::string> pins, solution;
  {
    LevelPlayer probe({.number = GetParam()}, 1);
    ASSERT_TRUE(probe.Ok()) << probe.Error();
    pins = probe.PinNames();
    solution = probe.Solution();
  }
  // The first three levels teach one pin at a time; every later level is a real puzzle.
  if (GetParam() <= 3 && pins.size() < 2)
    GTEST_SKIP() << "a one-pin teaching level has no wrong order";
  ASSERT_GE(pins.size(), 2u) << "level " << GetParam() << " has one pin, so no wrong order";
  std::vector<std::string> tried;
  bool found = false;
  for (const std::vector<std::string>& order : AllOrders(pins)) {
    if (std::equal(solution.begin(), solution.end(), order.begin())) continue;
    for (double pace : kPaces) {
      LevelPlayer player({.number = GetParam()}, 1);
      PlayOutcome outcome = player.Play(order, pace);
      tried.push_back(Joined(order) + " at " + std::to_string(pace) + " s: " + outcome.Describe());
      if (outcome.kind != PlayOutcome::Kind::Win) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  std::string seen;
  for (const std::string& t : tried) seen += "\n  " + t;
  EXPECT_TRUE(found) << "level " << GetParam() << " is won whatever the order:" << seen;
}

INSTANTIATE_TEST_SUITE_P(Heroes, ShippedLevel, ::testing::ValuesIn(ShippedLevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedLevel);

}  // namespace
}  // namespace pq
