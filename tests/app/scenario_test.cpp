#include "support/scenario.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/runtime.h"

namespace pq::testing {
namespace {

// The scenario helper on the shipped content: the game starts as it does for a player.
TEST(ScenarioOnTheGameTest, TheFirstSceneHandsOverToTheHomeScreen) {
  Scenario s({.scene = "Boot"});
  EXPECT_EQ(s.Scene(), "Boot");
  s.Wait(1.0);
  EXPECT_EQ(s.Scene(), "MainHome");
  EXPECT_TRUE(s.Run("expect-scene MainHome\nframes 2\n").Passed());
}

TEST(ScenarioOnTheGameTest, TheGameClockFollowsSimulatedTime) {
  Scenario s({.scene = "Boot"});
  Clock* clock = s.GetClock();
  EXPECT_NE(clock, nullptr);
  if (!clock) return;
  s.Run("set-clock \"2024-12-31 23:59:00\"\n");
  s.WaitRealtime(60.0);
  EXPECT_EQ(FormatIso(clock->Now()), "2025-01-01 00:00:00");
}

}  // namespace
}  // namespace pq::testing
