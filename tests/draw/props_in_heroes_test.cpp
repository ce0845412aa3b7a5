// The level props of Draw levels placed in a Heroes level template: a treasure spills its
// coins, and a falling rock through a coin collects it for the level's bonus.

#include "draw/level_props.h"
#include "heroes/heroes_fixture.h"
#include "heroes/win_bonus.h"

#include <gtest/gtest.h>

namespace pq::heroes_test {
namespace {

TEST_F(HeroesLevelTest, DrawPropsWorkInAHeroesLevel) {
  json chest = {
      {"name", "Chest"}, {"prefab", "Prefabs/Draw/GoalChest"}, {"position", {-1.5f, -2.7f}}};
  json coin = {{"name", "LooseCoin"}, {"prefab", "Prefabs/Draw/Coin"}, {"position", {1.0f, -1.5f}}};
  ASSERT_TRUE(Play(LevelJson("COIN", {Floor(), chest, coin, Piece("Rock", "Rock", 1.0f, 0.5f)})));
  EXPECT_EQ(R().FindObjectsOfType<CoinObj>().size(), 13u) << "12 from the chest and the loose one";
  EXPECT_EQ(WinBonus::Of(R()).bonusCoin, 0);
  ASSERT_TRUE(RunUntil([&] { return !R().Find("LooseCoin"); }, 3.0)) << "the rock takes the coin";
  EXPECT_EQ(WinBonus::Of(R()).bonusCoin, CoinObj::kBonusCoin);
}

}  // namespace
}  // namespace pq::heroes_test
