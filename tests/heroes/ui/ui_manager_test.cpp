/*
 * Plays hero levels through LevelScenario and checks what the in-game interface shows, saves and
 * logs at the start, on a win, on a loss and on a skip. A test sets preferences first, since a
 * level picks up lives and coins when it starts, then calls Play with the current level and the
 * newest unlocked one. Win and Lose start delayed sequences of about two seconds, so the waits sit
 * just before and just after that moment. Cue and preference totals carry on between levels, so
 * they are mostly compared with a reading taken earlier.
 */
#include "heroes/ui_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "heroes/level.h"
#include "heroes/level_manager.h"
#include "heroes/win_bonus.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "results/level_fixture.h"

namespace pq::testing {
namespace {

using Type = LevelManager::LEVEL_TYPE;

TEST(UIManagerTest, TheStripShowsTheGroupOfFiveWithDoneMarksAndTints) {
  struct Case {
    int level;
    int firstOfGroup;
    int done;  // done marks before the current level
  };
  // Level 7 belongs to the group 6 to 10, so one level (6) is done before it. Level 10 is the last
  // of that group with four done, and 11 opens the next group with none.
  const Case cases[] = {{7, 6, 1}, {10, 6, 4}, {11, 11, 0}, {1, 1, 0}};
  LevelScenario g;
  for (const Case& c : cases) {
    // The newest level is 20 in every case, so the done marks must follow the level being played
    // and not the highest one unlocked.
    g.Play(c.level, 20);
    UIManager* ui = UIManager::_instance();
    ASSERT_NE(ui, nullptr);
    LevelManager* levels = LevelManager::_instance();
    ASSERT_NE(levels, nullptr);
    // GroupStart counts from zero: for level 7 it gives 5, and the first level shown is 6.
    EXPECT_EQ(UIManager::GroupStart(c.level) + 1, c.firstOfGroup);
    EXPECT_EQ(g.TextOf("levelTextInGame"), "LEVEL " + std::to_string(c.level));
    for (int i = 0; i < 5; ++i) {
      Image* icon = ui->iconLst[i].Get();
      ASSERT_NE(icon, nullptr);
      // The numeric value of the level type is the index into spriteLst, so the order of the
      // sprites must match the order of the enum.
      const auto type = static_cast<size_t>(levels->LevelTypeOf(c.firstOfGroup + i));
      EXPECT_EQ(icon->picture, ui->spriteLst[type]) << c.level << " icon " << i;
      const bool done = ui->doneLst[i] && ui->doneLst[i]->ActiveSelf();
      EXPECT_EQ(done, i < c.done) << c.level << " icon " << i;
      if (i == c.done) {
        EXPECT_EQ(icon->color, (Color{1, 1, 1, 1})) << c.level;
      } else if (i > c.done) {
        EXPECT_EQ(icon->color, (Color{0.25f, 0.25f, 0.25f, 1})) << c.level << " " << i;
      }
    }
  }
}

TEST(UIManagerTest, TheCoverClearsAndAWinPaysTheLevelTypeBonus) {
  LevelScenario g;
  g.Play(1, 1);
  EXPECT_TRUE(g.Shown("loadingPanel"));
  g.s.Wait(3.0);
  EXPECT_FALSE(g.Shown("loadingPanel"));

  // Each level type in turn, as the level in play records it.
  const std::map<Type, int> bonus = {
      {Type::COIN, 0}, {Type::BIG_COIN, 20}, {Type::GOBLIN, 10}, {Type::PRINCESS, 30}};
  // Level 4 is replayed for each entry and its type overwritten before the win, so one level
  // serves for all four bonuses. The sums work out only if Play starts the bonus from zero again:
  // BIG_COIN must end at 30 + 20 = 50.
  for (const auto& [type, want] : bonus) {
    g.Play(4, 4);
    LevelManager* levels = LevelManager::_instance();
    ASSERT_NE(levels, nullptr);
    Level* info = levels->currentLevelObj ? levels->currentLevelObj->GetComponent<Level>() : nullptr;
    ASSERT_NE(info, nullptr);
    info->levelType = type;
    // The treasure's 30 come first (the hero pays them as he touches it).
    WinBonus::Of(g.s.runtime()).bonusCoin += 30;
    // Set in memory only. Finding 2 in the preferences right after Win shows that the win itself
    // writes the lives, without waiting for the delayed part.
    GameManager::instance()->_life = 2;
    g.Win();
    EXPECT_EQ(WinBonus::Of(g.s.runtime()).bonusCoin, 30 + want) << static_cast<int>(type);
    EXPECT_EQ(g.TextOf("coinGamePlayText"), std::to_string(30 + want));
    EXPECT_EQ(g.Pref("Life"), 2);  // saved at once
    // Read after Win, so the two waits place the cue between 1.9 and 2.1 seconds later.
    const int passBefore = g.CueCount("level_pass");
    const int shop = g.Pref("CurProgressPopupShop");
    g.s.Wait(1.9);
    EXPECT_EQ(g.CueCount("level_pass"), passBefore);
    g.s.Wait(0.2);
    EXPECT_EQ(g.CueCount("level_pass"), passBefore + 1);
    EXPECT_EQ(g.Pref("CurProgressPopupShop"), shop + 1);
    Camera* camera = Camera::Main();
    GameObject* hero = g.s.runtime().FindWithTag("Hero");
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    if (hero) {
      EXPECT_NEAR(camera->gameObject()->transform.localPosition.x, hero->transform.localPosition.x, 0.5);
      EXPECT_NEAR(camera->gameObject()->transform.localPosition.y, hero->transform.localPosition.y, 0.5);
    }
  }
}

TEST(UIManagerTest, ALevelWonAndThenLostRunsBothSequencesOnceEach) {
  // A goblin reaching the princess just after the hero did: win, then loss (and the reverse).
  for (const bool winFirst : {true, false}) {
    LevelScenario g;
    g.Play(3, 3);
    const int pass = g.CueCount("level_pass");
    const int fail = g.CueCount("level_fail");
    const int shop = g.Pref("CurProgressPopupShop");
    if (winFirst) {
      g.Win();
      // Half a second is shorter than the delay of the first sequence, so the second result
      // arrives while the first is still pending.
      g.s.Wait(0.5);
      g.Lose();
    } else {
      g.Lose();
      g.s.Wait(0.5);
      g.Win();
    }
    g.Win();  // repeated calls change nothing
    g.Lose();
    g.s.Wait(3.0);
    EXPECT_EQ(g.CueCount("level_pass"), pass + 1) << winFirst;
    EXPECT_EQ(g.CueCount("level_fail"), fail + 1) << winFirst;
    EXPECT_TRUE(g.Shown("failResultPanel")) << winFirst;
    // The win and the loss advance the shop progress by one each, hence two. The repeated calls
    // above must add nothing.
    EXPECT_EQ(g.Pref("CurProgressPopupShop"), shop + 2) << winFirst;
    EXPECT_EQ(g.Pref("LevelLose3"), 1) << winFirst;
  }
}

TEST(UIManagerTest, SkippingMovesOnAndUnlocksOnlyFromTheNewestLevel) {
  struct Case {
    int current, lock;
    int wantCurrent, wantLock;
    int milestones;
  };
  // At 19 of 19 the skip also raises the unlocked level to 20 and logs one milestone. At 5 of 12
  // the player is replaying, so only the current level moves, to 6, and no milestone is logged.
  const Case cases[] = {{19, 19, 20, 20, 1}, {5, 12, 6, 12, 0}};
  for (const Case& c : cases) {
    LevelScenario g;
    g.Play(c.current, c.lock);
    g.TapAndWatch("skipGamePlayBtn");
    g.s.Frames(2);
    EXPECT_EQ(g.s.Scene(), "MainGame");
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), c.wantCurrent) << c.current;
    EXPECT_EQ(g.Pref("LockLevelHeroes"), c.wantLock) << c.current;
    EXPECT_EQ(g.Count("Feature_selected_level_unlock_rescue"), c.milestones) << c.current;
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "skip_level_rescue_"), 1) << c.current;
    EXPECT_EQ(g.Count("level_status", "action_name", "_skip_level"), 1) << c.current;
    EXPECT_EQ(g.TextOf("levelTextInGame"), "LEVEL " + std::to_string(c.wantCurrent));
  }
  // Without an advertisement the same level starts again.
  LevelScenario g;
  g.Play(4, 4);
  // Called directly, with no video watched first. The level stays at 4, and the event carries the
  // position without the trailing underscore expected in the cases above.
  UIManager::_instance()->SkipLevel();
  g.s.Frames(2);
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 4);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "skip_level_rescue"), 1);
}

TEST(UIManagerTest, ARewardedVideoThatPaidOutIsLoggedAsOnline) {
  struct Case {
    const char* button;
    const char* position;
    bool lostFirst;  // the button is on the failure panel
  };
  const Case cases[] = {{"skipGamePlayBtn", "skip_level_rescue_", false},
                        {"moreLiveBtn", "more_live_home", true}};
  for (const Case& c : cases) {
    LevelScenario g;
    g.s.SetPref("Life", 1);
    g.Play(3, 3);
    if (c.lostFirst) {
      g.Lose();
      g.s.Wait(2.1);
    }
    g.TapAndWatch(c.button);
    int found = 0;
    for (const auto& e : g.s.Events()) {
      // The lost level's interstitial has its own record.
      if (e.name != "ad_status" || e.params.empty() || e.params[0].second != "_ads_reward")
        continue;
      ++found;
      // Compares the whole parameter list, so a changed order or an extra entry fails as well as a
      // wrong value.
      EXPECT_EQ(e.params, (EventParams{{"action_name", "_ads_reward"},
                                       {"status_Ad_position", c.position},
                                       {"status_result", "_succeed"},
                                       {"status_internet", "_yes"}}))
          << c.button;
    }
    EXPECT_EQ(found, 1) << c.button;
  }
}

TEST(UIManagerTest, AnotherLifeIsSoldUpToThreeAndThenItsButtonLocks) {
  struct Case {
    int lives, want;
    bool locked;
  };
  // Buying from 2 reaches the limit of three and locks the button. Starting with 3, the tap grants
  // nothing and the button stays pressable; from 1 there is still room for another life.
  for (const Case& c : {Case{2, 3, true}, Case{3, 3, false}, Case{1, 2, false}}) {
    LevelScenario g;
    g.s.SetPref("Life", c.lives);
    g.Play(3, 3);
    EXPECT_EQ(GameManager::instance()->_life, c.lives);
    g.Lose();
    g.s.Wait(2.1);
    ASSERT_TRUE(g.Shown("failResultPanel"));
    g.TapAndWatch("moreLiveBtn", c.lives < 3);
    EXPECT_EQ(GameManager::instance()->_life, c.want) << c.lives;
    EXPECT_EQ(g.Pref("Life"), c.want) << c.lives;
    EXPECT_EQ(g.Shown("frontLife3"), c.want == 3) << c.lives;
    EXPECT_EQ(g.Shown("frontLifeInGame3"), c.want == 3) << c.lives;
    EXPECT_EQ(g.Pressable("moreLiveBtn"), !c.locked) << c.lives;
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "more_live_home"), c.lives < 3 ? 1 : 0);
  }
}

TEST(UIManagerTest, TheLoseSequenceSavesTheLevelsCoinTotalOverAnyOtherChange) {
  LevelScenario g;
  // Must come before Play: the level starts from these 500 coins, and AddCoin brings its own total
  // to 503. The loss then writes 503 over the 9000 stored in between.
  GameDataManager::SetCoin(500);
  g.s.SetPref("Life", 1);
  g.Play(2, 2);
  GameManager::instance()->AddCoin(3);
  GameDataManager::SetCoin(9000);  // another screen's change in between
  const int fails = g.CueCount("level_fail");
  g.Lose();
  // The two waits add up to 2.2 seconds and place the opening of the panel after 1.9.
  g.s.Wait(1.9);
  EXPECT_FALSE(g.Shown("failResultPanel"));
  g.s.Wait(0.3);
  EXPECT_TRUE(g.Shown("failResultPanel"));
  EXPECT_EQ(GameDataManager::Coin(), 503);
  EXPECT_EQ(g.TextOf("coinGameOverText"), "503");
  EXPECT_EQ(g.Pref("Life"), 1);
  EXPECT_EQ(g.CueCount("level_fail"), fails + 1);
  EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 5.0f);
  EXPECT_TRUE(g.Shown("frontLife1"));
  EXPECT_FALSE(g.Shown("frontLife2"));
  // Home from the failure panel logs the break and leaves.
  g.s.TapNode("BackHomeFailedBtn");
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), "MainHome");
  EXPECT_EQ(g.Count("level_status", "action_name", "_break"), 1);
}

}  // namespace
}  // namespace pq::testing
