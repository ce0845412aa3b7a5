/*
 * Plays levels in the real game scene and checks what follows a win: the level counters, the coin
 * and hammer bonuses, the outfit progress bar, the interstitial on the way out, and also the rate
 * prompt at level start. A test builds a LevelScenario, writes saved progress, calls Play, then
 * Win, and steps the clock to either side of the moment it cares about. Saved progress goes in
 * before Play, while bonusCoin and advertisement readiness are set on the running level, before
 * the win uses them.
 */
#include "results/win_popup.h"

#include "accessories/accessories_manager.h"
#include "heroes/win_bonus.h"
#include "platform/ui/image.h"
#include "results/level_fixture.h"

#include <gtest/gtest.h>

namespace pq::testing {
namespace {

/// A won level, 2 s on: the result is up.
void WinAndWait(LevelScenario& g, double seconds = 2.1) {
  g.Win();
  // The default lands just past the 2 s mark at which the result comes up. Tests that need the
  // progress bar finished as well pass 4.0.
  g.s.Wait(seconds);
}

TEST(WinPopupTest, AWinAdvancesTheLevelAndPaysTheBonusAtTheTwoSecondMark) {
  struct Case {
    int current, lock;
    int wantCurrent, wantLock;
  };
  // Only a win at the highest unlocked level raises the lock: 5 of 5 gives 6 and 6, while
  // replaying 3 with 9 unlocked gives 4 and leaves 9. Level 19 is included for the unlock event,
  // counted once when the player reaches 20.
  for (const Case& c : {Case{5, 5, 6, 6}, Case{3, 9, 4, 9}, Case{19, 19, 20, 20}}) {
    LevelScenario g;
    GameDataManager::SetCoin(100);
    // Zero progress keeps the hammer bonus away, so this is the plain win.
    GameDataManager::SetCurProgressAppearHammer(0);
    g.Play(c.current, c.lock);
    WinBonus::Of(g.s.runtime()).bonusCoin = 40;
    g.Win();
    // 1.9 s and then 0.2 s bracket the 2 s mark: the saved level must still be the old one before
    // it and the new one after it.
    g.s.Wait(1.9);
    EXPECT_FALSE(g.Shown("ResultPanel"));
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), c.current);
    g.s.Wait(0.2);
    EXPECT_TRUE(g.Shown("ResultPanel"));
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), c.wantCurrent) << c.current;
    EXPECT_EQ(g.Pref("LockLevelHeroes"), c.wantLock) << c.current;
    EXPECT_EQ(g.TextOf("LevelTxt"), "LEVEL " + std::to_string(c.wantCurrent));
    // Read back after the win instead of assuming 40, so the label and the coin total are held to
    // the amount the game really used.
    const int bonus = WinBonus::Of(g.s.runtime()).bonusCoin;
    EXPECT_EQ(g.TextOf("CoinWinTxt"), std::to_string(bonus));
    EXPECT_EQ(GameDataManager::Coin(), 100 + bonus);
    EXPECT_EQ(g.Count("Feature_selected_level_unlock_rescue"), c.current == 19 ? 1 : 0);
    EXPECT_EQ(Common::Values(g.s.runtime()).LeagueScore, 1);
    EXPECT_FALSE(g.Shown("MultiHammerBigBtn"));  // no advertisement ready at the win
    // The amount is not fixed, so the test checks its range and then compares both labels with it:
    // a bonus of 3 must read 3, and 9 for the tripled offer.
    const int hammers = WinPopup::Instance()->bonusHammer;
    EXPECT_GE(hammers, 2);
    EXPECT_LE(hammers, 4);
    EXPECT_EQ(g.TextOf("HammerWinTxt"), std::to_string(hammers));
    EXPECT_EQ(g.TextOf("RewardHammerTxt"), std::to_string(hammers * 3));
  }
}

TEST(WinPopupTest, TheWinThrowsConfettiAndFliesCoinsToTheCounterUnlessTheHammerBonusComes) {
  for (bool hammer : {false, true}) {
    SCOPED_TRACE(hammer ? "hammer bonus" : "plain win");
    LevelScenario g;
    // Progress 5 makes this win bring up the hammer bonus, which replaces the confetti and the
    // coin flight.
    GameDataManager::SetCurProgressAppearHammer(hammer ? 5 : 0);
    g.Play(4, 4);
    WinBonus::Of(g.s.runtime()).bonusCoin = 40;
    g.Win();
    // Early enough to catch the effects in the air; the second wait, 2 s longer, checks that they
    // remove themselves.
    g.s.Wait(2.05);
    EXPECT_NE(g.s.Find("CoinBoxIcon"), nullptr) << "the counter the coins fly to";
    EXPECT_EQ(g.s.Find("FlyingPicture") != nullptr, !hammer);
    EXPECT_EQ(g.s.Find("Confetti") != nullptr, !hammer);
    g.s.Wait(2.0);
    EXPECT_EQ(g.s.Find("FlyingPicture"), nullptr) << "landed and gone";
    EXPECT_EQ(g.s.Find("Confetti"), nullptr);
  }
}

TEST(WinPopupTest, TheFourthProgressStepOpensTheOutfitPanelAndNextIsInertMeanwhile) {
  LevelScenario g;
  // Three of four steps are done, hence 75%, and this win adds the last one.
  GameDataManager::SetCurProgressPackGame(3.0f);
  g.Play(2, 2);
  EXPECT_EQ(g.TextOf("ProgressTxt"), "75%");
  const int hammers = GameDataManager::Hammer();
  WinAndWait(g, 2.2);  // the bar starts 0.5 s after the result
  // The tap below only proves something while the bar is unfinished, so the test stops here if
  // that moment has been missed.
  ASSERT_FALSE(WinPopup::Instance()->IsFinishAnimProgressPack());
  g.s.TapNode("NextLevelBigBtn");
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), "MainGame");
  EXPECT_EQ(GameDataManager::Hammer(), hammers);  // nothing paid, nothing loaded
  g.s.Wait(1.0);
  EXPECT_TRUE(WinPopup::Instance()->IsFinishAnimProgressPack());
  EXPECT_TRUE(g.Shown("RewardPackPanel"));
  EXPECT_EQ(g.TextOf("ProgressTxt"), "100%");
  // The saved progress is already back at zero while the label still reads 100%.
  EXPECT_FLOAT_EQ(GameDataManager::CurProgressPackGame(), 0.0f);
  EXPECT_FALSE(g.Pressable("ReceivePackBtn"));  // until an advertisement is ready
  EXPECT_TRUE(g.Shown("InternetOffline"));

  // Watching the video gives a GamePlay pack and moves on without an interstitial.
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  // A copy, so the worn pack is looked up among those on offer before the video, whatever the
  // grant does to the live list.
  const std::vector<int> offered = accessories->lstPackGamePlay;
  g.TapAndWatch("ReceivePackBtn");
  const int worn = GameDataManager::CurPack();
  EXPECT_NE(std::find(offered.begin(), offered.end(), worn), offered.end());
  EXPECT_EQ(g.s.PrefString("PackStr"), std::to_string(worn));
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "receive_outfit"), 1);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "win_game"), 0);
  EXPECT_EQ(g.s.Scene(), "MainGame");
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 3);
}

TEST(WinPopupTest, WithEveryGamePlayOutfitOwnedTheBarStartsOverWithoutAPanel) {
  LevelScenario g;
  GameDataManager::SetCurProgressPackGame(3.0f);
  g.Play(2, 2);
  // An empty list is how the game sees every GamePlay outfit as owned: the full bar has nothing to
  // offer and drops back to 0%.
  AccessoriesManager::Instance()->lstPackGamePlay.clear();
  WinAndWait(g, 4.0);
  EXPECT_FALSE(g.Shown("RewardPackPanel"));
  EXPECT_FLOAT_EQ(GameDataManager::CurProgressPackGame(), 0.0f);
  EXPECT_EQ(g.TextOf("ProgressTxt"), "0%");
}

TEST(WinPopupTest, HammersArePaidOnTheWayOutTripledAfterAVideo) {
  for (bool video : {false, true}) {
    LevelScenario g;
    GameDataManager::SetHammer(5);
    g.Play(2, 2);
    // Must come before the win, because the tripling button stays hidden when no advertisement is
    // ready at that point.
    if (video) g.Ads("rewarded ready");
    WinAndWait(g, 4.0);
    WinPopup* popup = WinPopup::Instance();
    const int plain = popup->bonusHammer;
    if (video) {
      EXPECT_TRUE(g.Shown("MultiHammerBigBtn"));
      g.TapAndWatch("MultiHammerBigBtn");
      // The video replaces the plain payment and does not add to it: with a bonus of 3 the total
      // is 5 + 9 = 14, against 5 + 3 = 8 without it.
      EXPECT_EQ(GameDataManager::Hammer(), 5 + 3 * plain);
      EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "x2_coin"), 1);
    } else {
      // Called directly, with no frame between the two calls, so the second arrives while the old
      // scene is still up.
      popup->NextLevel();
      popup->NextLevel();  // a second press before the scene changes pays nothing more
      g.s.Frames(2);
      EXPECT_EQ(GameDataManager::Hammer(), 5 + plain);
    }
    EXPECT_EQ(g.s.Scene(), "MainGame");
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 3);
  }
}

TEST(WinPopupTest, ARewardedVideoInTheLevelSparesOnlyTheNextInterstitial) {
  LevelScenario g;
  g.Ads("interstitial ready");
  auto winAndGoOn = [&] {
    g.Win();
    // Long enough for the progress bar to finish, since Next does nothing before that.
    g.s.Wait(4.0);
    g.s.TapNode("NextLevelBigBtn");
    g.s.Frames(2);
  };
  g.Play(2, 2);
  Common::Values(g.s.runtime()).IsBeforeViewReward = true;  // dice bought with a video
  winAndGoOn();
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "win_game"), 0);
  EXPECT_FALSE(Common::Values(g.s.runtime()).IsBeforeViewReward);
  // The tap has already loaded the next level, so no new Play is needed. The first exit used up
  // the flag, and this one therefore asks for the interstitial.
  winAndGoOn();
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "win_game"), 1);
}

TEST(WinPopupTest, TheRatePromptComesOnTheFourthAndNinthLevelStartUntilAHighRating) {
  LevelScenario g;
  std::vector<int> shownAt;
  for (int start = 1; start <= 10; ++start) {
    g.Play(1, 1);
    if (g.Shown("RatePopup")) shownAt.push_back(start);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{4, 9}));
  // The counter trails the starts by one: the fourth start leaves 3, the ninth 8 and the tenth 9,
  // so the prompt belongs to the values 3 and 8.
  EXPECT_EQ(g.Pref("RateInt"), 9);

  LevelScenario h;
  // One start takes 2 to 3, the first value that shows the prompt.
  h.s.SetPref("RateInt", 2);
  h.Play(1, 1);
  ASSERT_TRUE(h.Shown("RatePopup"));
  h.s.TapNode("RateHighBtn");
  h.s.Wait(0.6);
  EXPECT_FALSE(h.Shown("RatePopup"));
  // A high rating stores 10, beyond both prompting values, so the eight starts below stay quiet.
  EXPECT_EQ(h.Pref("RateInt"), 10);
  for (int start = 0; start < 8; ++start) {
    h.Play(1, 1);
    EXPECT_FALSE(h.Shown("RatePopup"));
  }
}

}  // namespace
}  // namespace pq::testing
