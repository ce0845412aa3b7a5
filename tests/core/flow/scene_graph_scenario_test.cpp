#include "core/common.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

namespace pq::test {
namespace {

// A player's walk from the first scene through both modes and back, by taps on their buttons.
TEST(SceneGraphScenario, TapsWalkFromBootThroughBothModesAndBack) {
  pq::testing::Scenario s({.scene = "Boot"});
  s.Frames(2);
  ASSERT_EQ(s.Scene(), "MainHome");
  // While an advertisement is ready the home screen offers the day's reward first.
  auto takeDailyReward = [&s] {
    s.Wait(0.7);
    if (s.IsActive("PopupPanel")) EXPECT_TRUE(s.TapNode("ReceiveRewardBtn"));
  };
  takeDailyReward();
  EXPECT_EQ(s.PrefInt("LockLevelHeroes", 1), 1);

  ASSERT_TRUE(s.TapNode("PlayHeroesBtn"));
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "MainGame");
  EXPECT_EQ(s.PrefInt("CurrentLevelHeroes"), 1);

  // Skipping the newest level for a rewarded advertisement unlocks one more.
  s.Run("ads rewarded ready\nwait 1.1\ntap-node skipGamePlayBtn\nframes 1\nads finish reward\n");
  s.WaitRealtime(0.4);
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "MainGame");
  EXPECT_EQ(s.PrefInt("CurrentLevelHeroes"), 2);
  EXPECT_EQ(s.PrefInt("LockLevelHeroes"), 2);

  ASSERT_TRUE(s.TapNode("ReplayBtn"));
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "MainGame");
  EXPECT_EQ(s.PrefInt("CurrentLevelHeroes"), 2);

  ASSERT_TRUE(s.TapNode("HomeBtn"));
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "MainHome");

  // Draw mode is open from level 20 on; below that its lock covers the play button.
  s.SetPref("LockLevelDraw", 20);
  ASSERT_TRUE(s.Load("MainHome"));
  s.Frames(1);
  takeDailyReward();
  ASSERT_TRUE(s.TapNode("PlayDrawBtn"));
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "DrawMaster");
  EXPECT_EQ(s.PrefInt("CurrentLevelDraw"), 20);
  EXPECT_EQ(Common::Values(s.runtime()).TypeGame, GameType::Draw);

  // The third level scene asks for a rating first.
  if (s.IsActive("RatePopup")) ASSERT_TRUE(s.TapNode("CloseRatePopupBtn"));
  ASSERT_TRUE(s.TapNode("HomeBtn"));
  s.Frames(2);
  EXPECT_EQ(s.Scene(), "MainHome");
  EXPECT_EQ(s.PrefInt("LockLevelHeroes"), 2);  // each mode keeps its own counters
}

}  // namespace
}  // namespace pq::test
