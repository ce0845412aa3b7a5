// The Draw level bar on the real "DrawMaster" scene: home, replay and skipping for a rewarded
// advertisement, with Draw mode's own counters, positions and scene.

#include "draw/game_play_ui.h"

#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "results/level_fixture.h"

namespace pq::testing {
namespace {

// Opens the Draw scene at level `current` with `lock` as the newest unlocked one. The counters and
// TypeGame are set before the load, so the scene finds them when it starts.
void PlayDraw(LevelScenario& g, int current, int lock) {
  g.s.SetPref("CurrentLevelDraw", current);
  g.s.SetPref("LockLevelDraw", lock);
  // Markers for the other mode: a Draw action that wrote to the Heroes counters would move them
  // off 7.
  g.s.SetPref("CurrentLevelHeroes", 7);
  g.s.SetPref("LockLevelHeroes", 7);
  Common::Values(g.s.runtime()).TypeGame = GameType::Draw;
  g.s.Load(ConsString::DrawMaster);
  g.s.Frames(2);
}

TEST(GamePlayUITest, SkippingMovesDrawModeOnAndUnlocksOnlyFromTheNewestLevel) {
  struct Case {
    int current, lock;
    int wantCurrent, wantLock;
    int milestones;
  };
  // At 19 of 19 both counters reach 20 and one milestone event is logged. At 5 of 12 an old level
  // is skipped, so current becomes 6 and the lock stays at 12. At 3 of 3 both move to 4, with no
  // milestone.
  for (const Case& c : {Case{19, 19, 20, 20, 1}, Case{5, 12, 6, 12, 0}, Case{3, 3, 4, 4, 0}}) {
    SCOPED_TRACE("current " + std::to_string(c.current));
    LevelScenario g;
    PlayDraw(g, c.current, c.lock);
    EXPECT_FALSE(g.Shown("skipLevelBtn")) << "hidden until an advertisement is ready";
    g.TapAndWatch("skipLevelBtn");
    g.s.Frames(2);
    EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
    EXPECT_EQ(g.Pref("CurrentLevelDraw"), c.wantCurrent);
    EXPECT_EQ(g.Pref("LockLevelDraw"), c.wantLock);
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 7) << "Heroes counters are left alone";
    EXPECT_EQ(g.Pref("LockLevelHeroes"), 7);
    EXPECT_EQ(g.Count("Feature_selected_level_unlock_revenge"), c.milestones);
    EXPECT_EQ(g.Count("Feature_selected_level_unlock_rescue"), 0);
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "skip_level_revenge"), 1);
    EXPECT_EQ(g.Count("ad_status", "status_result", "_succeed"), 1);
    EXPECT_EQ(g.Count("level_status", "type_skip_level", "_revenge"), 1);
    int skipsAtLock = 0;  // the level it moved on to logs its start too
    for (const auto& e : g.s.Events()) {
      bool skip = false, atLock = false;
      for (const auto& [k, v] : e.params) {
        skip |= k == "action_name" && v == "_skip_level";
        // Count matches one parameter at a time, so this loop checks that a single event carries
        // both the skip action and the level. That level is the lock after the skip, not the
        // current level: for 5 of 12 it is 12, not 6.
        atLock |= k == "level" && v == std::to_string(c.wantLock);
      }
      skipsAtLock += e.name == "level_status" && skip && atLock;
    }
    EXPECT_EQ(skipsAtLock, 1);
    EXPECT_EQ(g.CueCount(ConsString::ClickBtnFx), 0) << "the skip makes no click";
  }
}

TEST(GamePlayUITest, WithoutAnAdvertisementSkippingReplaysTheSameLevel) {
  LevelScenario g;
  PlayDraw(g, 4, 4);
  // The handle turns false once its object is destroyed. That reveals a reload, which the scene
  // name cannot, being DrawMaster before and after.
  Handle<GamePlayUI> before(GamePlayUI::Instance());
  ASSERT_TRUE(before);
  // Called directly, because the button stays hidden while the fixture keeps advertisements
  // unavailable.
  before->SkipLevel();
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
  EXPECT_FALSE(before) << "the scene was loaded again";
  EXPECT_EQ(g.Pref("CurrentLevelDraw"), 4);
  EXPECT_EQ(g.Pref("LockLevelDraw"), 4);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "skip_level_revenge"), 1);
  EXPECT_EQ(g.Count("ad_status", "status_result", "_fail"), 1);
  EXPECT_EQ(g.Count("level_status", "action_name", "_skip_level"), 0);
}

TEST(GamePlayUITest, HomeAndReplay) {
  LevelScenario g;
  PlayDraw(g, 6, 9);
  Handle<GamePlayUI> before(GamePlayUI::Instance());
  ASSERT_TRUE(g.s.TapNode("ReplayBtn"));
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
  EXPECT_FALSE(before);
  EXPECT_EQ(g.Pref("CurrentLevelDraw"), 6);
  EXPECT_EQ(g.CueCount(ConsString::ClickBtnFx), 1);

  ASSERT_TRUE(g.s.TapNode("HomeBtn"));
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), ConsString::MainHome);
  // Cues add up over the scenario, so 2 means one click for replay and one for home.
  EXPECT_EQ(g.CueCount(ConsString::ClickBtnFx), 2);
  EXPECT_EQ(g.Count("level_status", "action_name", "_break"), 1);
  // Two level starts and the break.
  EXPECT_EQ(g.Count("level_status", "mode_name", "revenge"), 3);
  EXPECT_EQ(g.Pref("CurrentLevelDraw"), 6);
}

}  // namespace
}  // namespace pq::testing
