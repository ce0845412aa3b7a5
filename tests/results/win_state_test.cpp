// The top win bar and the new-mode offer, played on the real "MainGame" scene: when each comes
// up after a win, what the bar shows for the player's progress, and the two ways into Draw mode.

#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "platform/engine/game_object.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/rect_transform.h"
#include "results/intro_new_game_popup.h"
#include "results/level_fixture.h"
#include "results/manager_top_win_state.h"

namespace pq::testing {
namespace {

/// Counts the sends of one dispatcher event while it lives (the level scene clears listeners
/// when it starts, so make it after `Play`).
class EventCounter {
 public:
  EventCounter(Runtime& rt, const char* name) : _rt(rt) {
    _id = rt.dispatcher.AddListener(name, [this] { ++count; });
  }
  ~EventCounter() { _rt.dispatcher.RemoveListener(_id); }
  int count = 0;

 private:
  Runtime& _rt;
  ListenerId _id = 0;
};

/// A level won with `heroesLock` (current and unlocked) and `drawLock` unlocked, the hammer
/// bonus kept away unless asked for.
void PlayAndWin(LevelScenario& g, int heroesLock, int drawLock = 1, bool hammerBonus = false) {
  GameDataManager::SetCurProgressAppearHammer(hammerBonus ? 5 : 0);
  g.s.SetPref("LockLevelDraw", drawLock);
  g.Play(heroesLock, heroesLock);
  g.Win();
}

Vec2 PositionOf(LevelScenario& g, const std::string& name) {
  GameObject* node = g.Node(name);
  RectTransform* rect = node ? node->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition : Vec2{-9999, -9999};
}

TEST(WinStateTest, WinReactionsComeInTheirOrder) {
  LevelScenario g;
  GameDataManager::SetDice(2);
  PlayAndWin(g, 11);
  g.s.Frames(1);
  // At the win: the popup has counted the league point, the bonus is in; nothing is shown.
  EXPECT_EQ(Common::Values(g.s.runtime()).LeagueScore, 1);
  EXPECT_EQ(g.CueCount("popup"), 1);
  EXPECT_FALSE(g.Shown("topWinPanel"));
  EXPECT_EQ(g.Pref("LockLevelHeroes"), 11);
  g.s.Wait(1.9);
  EXPECT_FALSE(g.Shown("ResultPanel"));
  EXPECT_FALSE(g.Shown("topWinPanel"));
  EXPECT_EQ(g.CueCount("level_pass"), 0);
  g.s.Wait(0.2);
  // At 2 s: the result, the win sequence's cue and the bar, which read the level the popup has
  // just unlocked: 12 opens the dice board.
  EXPECT_TRUE(g.Shown("ResultPanel"));
  EXPECT_EQ(g.CueCount("level_pass"), 1);
  EXPECT_TRUE(g.Shown("topWinPanel"));
  EXPECT_EQ(g.Pref("LockLevelHeroes"), 12);
  ManagerTopWinState* bar = g.s.runtime().FindObjectOfType<ManagerTopWinState>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->curLevelRescue, 12);
  EXPECT_TRUE(g.Shown("iconDice"));
  EXPECT_FALSE(g.Shown("lockDiceImg"));
  EXPECT_TRUE(g.Shown("notificationDice"));
}

TEST(WinStateTest, TheBarWaitsForThePopupWhicheverStepsFirstInTheFrame) {
  LevelScenario g;
  GameDataManager::SetCurProgressAppearHammer(0);
  g.Play(11, 11);
  // The bar's object ahead of the popup's: its 2 s step comes first in the frame.
  g.s.runtime().FindObjectOfType<ManagerTopWinState>()->gameObject()->SetAsFirstSibling();
  g.Win();
  g.s.Wait(2.1);
  ASSERT_TRUE(g.Shown("topWinPanel"));
  EXPECT_TRUE(g.Shown("iconDice")) << "the bar read the level before the popup advanced it";
  EXPECT_FALSE(g.Shown("lockDiceImg"));
}

TEST(WinStateTest, NoTopWinBarWhenTheHammerBonusShows) {
  for (bool hammerBonus : {true, false}) {
    LevelScenario g;
    PlayAndWin(g, 5, 1, hammerBonus);
    g.s.Wait(2.1);
    EXPECT_EQ(g.Shown("HammerPanel"), hammerBonus);
    EXPECT_EQ(g.Shown("topWinPanel"), !hammerBonus);
    g.s.Wait(3.0);
    EXPECT_EQ(g.Shown("topWinPanel"), !hammerBonus) << "the bar never comes later";
  }
}

TEST(WinStateTest, LocksDotsAndShortcutPlaceFollowTheHighestUnlockedLevel) {
  struct Case {
    int heroesLock, drawLock;  // before the win (Heroes advances by one)
    bool isTest;
    int dice, hammer;          // set after the bar is up
    bool diceOpen, diceDot, baseDot, newMode;
  };
  const Case cases[] = {
      {1, 1, false, 3, 2, false, false, true, true},   // level 2: only building is open
      {10, 1, false, 3, 0, false, false, false, true}, // 11: dice still locked, no dot for dice
      {11, 1, false, 3, 0, true, true, false, true},   // 12: dice open, dice to spend
      {11, 1, false, 0, 4, true, false, true, true},
      {3, 12, false, 1, 0, true, true, false, false},  // Draw mode's 12 opens dice too
      {3, 2, false, 0, 0, false, false, false, false}, // Draw played past level 1
      {3, 1, true, 0, 0, false, false, false, false},  // the test switch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("heroes " + std::to_string(c.heroesLock) + " draw " + std::to_string(c.drawLock));
    LevelScenario g;
    GameDataManager::Instance()->isTest = c.isTest;
    PlayAndWin(g, c.heroesLock, c.drawLock);
    g.s.Wait(2.1);
    ASSERT_TRUE(g.Shown("topWinPanel"));
    GameDataManager::SetDice(c.dice);
    GameDataManager::SetHammer(c.hammer);
    g.s.Frames(1);
    EXPECT_TRUE(g.Shown("iconBase"));
    EXPECT_FALSE(g.Shown("lockBaseImg"));
    EXPECT_EQ(g.Shown("iconDice"), c.diceOpen);
    EXPECT_EQ(g.Shown("lockDiceImg"), !c.diceOpen);
    EXPECT_EQ(g.Shown("notificationDice"), c.diceDot);
    EXPECT_EQ(g.Shown("notificationBase"), c.baseDot);
    EXPECT_EQ(g.Shown("newModeObj"), c.newMode);
    const Vec2 dice = PositionOf(g, "diceObj");
    const Vec2 base = PositionOf(g, "baseObj");
    const Vec2 newMode = PositionOf(g, "newModeObj");
    if (c.newMode) {
      EXPECT_LT(base.x, newMode.x);
      EXPECT_LT(newMode.x, dice.x);
    } else {
      // The two shortcuts left sit either side of the bar's middle, on the new mode's row.
      EXPECT_LT(base.x, dice.x);
      EXPECT_FLOAT_EQ(base.x, -dice.x);
      EXPECT_EQ(dice.y, newMode.y);
      EXPECT_EQ(base.y, newMode.y);
      g.s.Find("TopWinCanvas")->GetComponent<ManagerTopWinState>()->SetupUi();  // the next win
      EXPECT_EQ(PositionOf(g, "baseObj").x, base.x) << "set up again, the row stays put";
    }
  }
}

TEST(WinStateTest, DotsFollowTheTotalsAndShortcutsOpenOnlyWhatIsOpen) {
  for (int lock : {10, 11}) {
    LevelScenario g;
    PlayAndWin(g, lock);
    EventCounter room(g.s.runtime(), ConsString::EventOpenBuildRoom);
    EventCounter dice(g.s.runtime(), ConsString::EventOpenDice);
    g.s.Wait(2.1);
    const bool diceOpen = lock + 1 >= 12;
    GameDataManager::SetDice(2);
    GameDataManager::SetHammer(3);
    EXPECT_EQ(g.Shown("notificationDice"), diceOpen);
    EXPECT_TRUE(g.Shown("notificationBase"));
    GameDataManager::SetDice(0);  // the last die spent
    GameDataManager::SetHammer(0);
    EXPECT_FALSE(g.Shown("notificationDice"));
    EXPECT_FALSE(g.Shown("notificationBase"));

    g.s.TapNode("baseObj");
    g.s.TapNode("diceObj");
    g.s.Frames(1);
    EXPECT_EQ(room.count, 1);
    EXPECT_EQ(dice.count, diceOpen ? 1 : 0);
    g.s.TapNode("newModeObj");
    g.s.Frames(1);
    EXPECT_TRUE(g.Shown("IntroNewGamePanel")) << "the new-mode shortcut opens the offer";
  }
}

TEST(WinStateTest, TheNewModeOfferComesOnceFromNineteenLevelsUnlocked) {
  struct Case {
    int heroesLock, drawLock;
    bool offered;
  };
  for (const Case& c : {Case{18, 1, false}, Case{19, 1, true}, Case{3, 19, true}, Case{25, 1, true}}) {
    SCOPED_TRACE("heroes " + std::to_string(c.heroesLock) + " draw " + std::to_string(c.drawLock));
    LevelScenario g;
    PlayAndWin(g, c.heroesLock, c.drawLock);
    g.s.Frames(1);
    EXPECT_EQ(GameDataManager::IsUnlockGameDrawByAds(), c.offered) << "open from the win on";
    EXPECT_EQ(g.Pref("IsUnlockGameByAds"), c.offered ? 1 : 0);
    g.s.Wait(1.9);
    EXPECT_FALSE(g.Shown("IntroNewGamePanel"));
    g.s.Wait(0.2);
    EXPECT_EQ(g.Shown("IntroNewGamePanel"), c.offered);
    EXPECT_EQ(g.Shown("TryNowBtn"), c.offered);
    EXPECT_FALSE(g.Shown("ViewAdsUnLockNewGameBtn")) << "nothing left to buy";
    EXPECT_TRUE(g.Shown("ResultPanel"));
    if (!c.offered) continue;
    g.s.TapNode("SkipBtn");
    g.s.Frames(1);
    EXPECT_FALSE(g.Shown("IntroNewGamePanel"));
    EXPECT_TRUE(GameDataManager::IsUnlockGameDrawByAds()) << "skipping keeps Draw mode open";
    // The next win does not offer again.
    PlayAndWin(g, c.heroesLock + 1, c.drawLock);
    g.s.Wait(2.1);
    EXPECT_FALSE(g.Shown("IntroNewGamePanel"));
  }
}

TEST(WinStateTest, TheOfferRegisteredTwiceStillAnswersOnce) {
  LevelScenario g;
  PlayAndWin(g, 19);
  IntroNewGamePopup* offer = g.s.runtime().FindObjectOfType<IntroNewGamePopup>();
  ASSERT_NE(offer, nullptr);
  offer->RegisterListens();
  g.s.Wait(2.1);
  EXPECT_TRUE(g.Shown("IntroNewGamePanel"));
  g.s.TapNode("SkipBtn");
  g.s.Frames(1);
  EXPECT_FALSE(g.Shown("IntroNewGamePanel"));
  g.s.Wait(2.5);
  EXPECT_FALSE(g.Shown("IntroNewGamePanel")) << "a second scheduled offer would come back";
}

TEST(WinStateTest, TryNowOpensDrawMode) {
  LevelScenario g;
  PlayAndWin(g, 19);
  g.s.Wait(2.1);
  ASSERT_TRUE(g.Shown("TryNowBtn"));
  g.s.TapNode("TryNowBtn");
  g.s.Frames(2);
  EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
  EXPECT_EQ(Common::TypeGame(), GameType::Draw);
  EXPECT_EQ(g.Pref("IsUnlockGameByAds"), 1);
}

TEST(WinStateTest, UnlockByAdvertisementWaitsForAnAdAndFailsSafely) {
  LevelScenario g;
  g.Play(5, 5);
  Runtime& rt = g.s.runtime();
  rt.dispatcher.Send(ConsString::EventOpenIntroNewMode);
  g.s.Frames(1);
  EXPECT_TRUE(g.Shown("IntroNewGamePanel"));
  EXPECT_FALSE(g.Shown("TryNowBtn"));
  EXPECT_FALSE(g.Pressable("ViewAdsUnLockNewGameBtn")) << "no advertisement yet";
  g.Ads("rewarded ready");
  g.s.Wait(1.1);
  EXPECT_TRUE(g.Pressable("ViewAdsUnLockNewGameBtn"));

  // The advertisement went away before the press: logged, nothing unlocked, waiting again.
  g.Ads("rewarded unavailable");
  g.s.TapNode("ViewAdsUnLockNewGameBtn");
  g.s.Frames(1);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "unlock_game_revenge"), 1);
  EXPECT_EQ(g.Count("ad_status", "status_result", "_fail"), 1);
  EXPECT_FALSE(GameDataManager::IsUnlockGameDrawByAds());
  EXPECT_EQ(g.s.Scene(), ConsString::MainGame);
  EXPECT_FALSE(g.Pressable("ViewAdsUnLockNewGameBtn"));

  g.TapAndWatch("ViewAdsUnLockNewGameBtn");
  EXPECT_EQ(g.Count("ad_status", "status_result", "_succeed"), 1);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "unlock_game_revenge"), 2);
  EXPECT_EQ(g.Pref("IsUnlockGameByAds"), 1);
  EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
  EXPECT_EQ(Common::TypeGame(), GameType::Draw);
}

TEST(WinStateTest, OpenedWithDrawModeAlreadyOpenItOffersToTryInsteadOfAnAd) {
  LevelScenario g;
  GameDataManager::SetIsUnlockGameDrawByAds(true);
  g.Play(5, 5);
  g.s.runtime().dispatcher.Send(ConsString::EventOpenIntroNewMode);
  g.s.Frames(1);
  EXPECT_TRUE(g.Shown("IntroNewGamePanel"));
  EXPECT_TRUE(g.Shown("TryNowBtn"));
  EXPECT_FALSE(g.Shown("ViewAdsUnLockNewGameBtn"));
}

void Shoot(LevelScenario& g, const std::string& name) {
  std::string error;
  const auto file = ScreenshotPath(name);
  EXPECT_TRUE(RenderScreenshot(g.s.runtime(), file, &error)) << name << ": " << error;
  EXPECT_TRUE(std::filesystem::exists(file)) << name;
}

TEST(WinStateTest, ScreenshotsOfTheBarAndTheOffer) {
  {
    LevelScenario g;
    PlayAndWin(g, 11);
    g.s.Wait(2.1);
    GameDataManager::SetDice(2);
    GameDataManager::SetHammer(3);
    g.s.Wait(1.0);
    Shoot(g, "top_win_bar");
  }
  {
    LevelScenario g;
    PlayAndWin(g, 19);
    g.s.Wait(2.5);
    Shoot(g, "new_mode_offer");
  }
}

}  // namespace
}  // namespace pq::testing
