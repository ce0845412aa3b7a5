// Counts that only ever grow stop at the largest int: a saved count that wrapped would read
// as negative (damaged) and the player's progress would start over.

#include "core/counter.h"
#include "core/game_data_manager.h"
#include "heroes/ui_manager.h"
#include "results/level_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pq::testing {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(SaturatedCountersTest, OneMoreStopsAtTheLargestInt) {
  EXPECT_EQ(OneMore(0), 1);
  EXPECT_EQ(OneMore(kMax - 1), kMax);
  EXPECT_EQ(OneMore(kMax), kMax);
}

TEST(SaturatedCountersTest, AWinAtTheLastLevelNumberKeepsEveryCounterAtItsLargest) {
  LevelScenario g;
  g.s.SetPref("RateInt", kMax);
  GameDataManager::SetCurProgressPopupShop(kMax);
  GameDataManager::SetCurProgressAppearHammer(kMax - 1);
  g.Play(kMax, kMax);
  EXPECT_EQ(g.Pref("RateInt"), kMax);  // counted on every level start
  EXPECT_EQ(g.TextOf("levelTextInGame"), "LEVEL " + std::to_string(kMax));
  g.Win();
  g.s.Wait(2.5);
  EXPECT_EQ(g.Pref("LockLevelHeroes"), kMax);
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), kMax);
  EXPECT_EQ(GameDataManager::CurProgressPopupShop(), kMax);
  EXPECT_GE(GameDataManager::CurProgressAppearHammer(), 0);
}

TEST(SaturatedCountersTest, LossesSkipsAndRewardsStopAtTheLargestInt) {
  LevelScenario g;
  const std::string loseKey = "LevelLose" + std::to_string(kMax);
  g.s.SetPref(loseKey, kMax);
  g.Play(kMax, kMax);
  g.Lose();
  EXPECT_EQ(g.Pref(loseKey), kMax);
  EXPECT_EQ(g.Count("level_status", "lose_number", std::to_string(kMax)), 2);  // start, loss

  // A skip by a rewarded video at the last level number, with the lifetime reward count full.
  GameDataManager::SetAmountViewAdsReward(kMax);
  g.Play(kMax, kMax);
  g.TapAndWatch("skipGamePlayBtn");
  g.s.Frames(2);
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), kMax);
  EXPECT_EQ(g.Pref("LockLevelHeroes"), kMax);
  EXPECT_EQ(GameDataManager::AmountViewAdsReward(), kMax);
}

}  // namespace
}  // namespace pq::testing
