// The home screen driven as a player would, from the first scene of the shipped game.
#include "home/home_manager.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "platform/audio/audio_player.h"
#include "platform/sdl/haptics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pq::home_test {
namespace {

using pq::testing::HomeScenario;

// No `savedBefore` is passed, so the numbers checked here are those the game itself wrote and drew
// on its first start.
TEST(HomeManager, AFreshInstallationShowsLevelOneFullLivesAndTheDrawLock) {
  HomeScenario h;
  EXPECT_EQ(h.TextOf("lockLevelText"), "LEVEL 1");
  EXPECT_EQ(h.TextOf("currentLevelHeroes"), "1/100");
  EXPECT_EQ(h.TextOf("currentLevelDraw"), "1/100");
  EXPECT_EQ(h.TextOf("coinText"), "200");
  for (const char* heart : {"homeLife1", "homeLife2", "homeLife3"})
    EXPECT_TRUE(h.s.IsActive(heart)) << heart;
  EXPECT_TRUE(h.s.IsActive("lockGameDraw"));
  EXPECT_FALSE(h.s.IsActive("notificationGameDraw"));
  const std::map<std::string, int> firstRun = {
      {"StartGame", 1},        {"Life", 3},          {"Vir", 1},
      {"LockLevelHeroes", 1},  {"LockLevelDraw", 1}, {"CurrentLevelHeroes", 1},
      {"CurrentLevelDraw", 1}, {"TotalCoin", 200}};
  // The fallback of -1 is none of the expected values, so a key the game never wrote fails the
  // check instead of passing by its default.
  for (const auto& [key, value] : firstRun) EXPECT_EQ(h.s.PrefInt(key, -1), value) << key;
  // The offer to open Draw mode by an advertisement waits for one to be ready.
  h.Reopen();
  EXPECT_FALSE(h.s.IsActive("buttonAdsUnlockGameDraw"));
  // The fixture left rewarded videos unavailable, which is why the button was hidden just above.
  // No Reopen follows this line: the open screen has to pick up the change by itself within the
  // 1.1 seconds.
  h.s.Run("ads rewarded ready\nwait 1.1\n");
  EXPECT_TRUE(h.s.IsActive("buttonAdsUnlockGameDraw"));
  ASSERT_TRUE(h.s.TapNode("buttonAdsUnlockGameDraw"));
  EXPECT_TRUE(h.s.IsActive("IntroNewGamePanel")) << "the offer to open Draw mode";
}

TEST(HomeManager, DrawOpensAtLevelTwentyOfEitherModeAndChoosingItClearsTheBadgeForGood) {
  struct Case {
    int heroes, draw;
    bool open;
  };
  // Either level is enough by itself and the two are not added up: 19 and 19 stay locked, while 20
  // beside 1 opens Draw from either side.
  const Case cases[] = {{19, 1, false}, {19, 19, false}, {20, 1, true}, {1, 20, true}};
  HomeScenario h;
  // One game serves all rows, so the badge may still be shown in the fourth row only because Draw
  // has not been chosen since the third opened it. The last row leaves 1 and 20 in the store for
  // the steps after the loop.
  for (const Case& c : cases) {
    h.s.SetPref("LockLevelHeroes", c.heroes);
    h.s.SetPref("LockLevelDraw", c.draw);
    h.Reopen();
    EXPECT_EQ(h.s.IsActive("lockGameDraw"), !c.open) << c.heroes << "/" << c.draw;
    EXPECT_EQ(h.s.IsActive("notificationGameDraw"), c.open) << c.heroes << "/" << c.draw;
  }
  ASSERT_TRUE(h.s.TapNode("PlayDrawBtn"));
  h.s.Frames(2);
  EXPECT_EQ(h.s.Scene(), ConsString::DrawMaster);
  // The 20 is the last row's LockLevelDraw: choosing Draw makes the highest unlocked level the
  // current one.
  EXPECT_EQ(h.s.PrefInt("CurrentLevelDraw"), 20);
  // Read with a fallback of 1, so a missing key fails too; the 0 has to be stored by the tap.
  EXPECT_EQ(h.s.PrefInt("IsFirstOpenGameDraw", 1), 0);
  // The levels are swapped so that Draw is now open through Heroes alone. A badge tied to the mode
  // that opened Draw would show again here.
  h.s.SetPref("LockLevelDraw", 1);
  h.s.SetPref("LockLevelHeroes", 25);
  h.Reopen();
  EXPECT_FALSE(h.s.IsActive("lockGameDraw"));
  EXPECT_FALSE(h.s.IsActive("notificationGameDraw")) << "the badge never comes back";
}

TEST(HomeManager, PlayButtonsStartTheHighestUnlockedLevelWithTheBanner) {
  HomeScenario h;
  h.s.SetPref("LockLevelHeroes", 7);
  // Different from the 7 above, so the level that starts tells which of the two keys was used.
  h.s.SetPref("CurrentLevelHeroes", 3);
  h.Reopen();
  EXPECT_EQ(h.TextOf("lockLevelText"), "LEVEL 7");
  ASSERT_TRUE(h.s.TapNode("PlayHeroesBtn"));
  h.s.Frames(2);
  EXPECT_EQ(h.s.Scene(), ConsString::MainGame);
  EXPECT_EQ(h.s.PrefInt("CurrentLevelHeroes"), 7) << "the highest unlocked, not the current";
  EXPECT_TRUE(h.s.Run("expect-banner shown\n").Passed());

  // Any index but 0 is Draw mode; the play operation checks neither lives nor the lock.
  h.s.SetPref("LockLevelDraw", 4);
  h.s.SetPref("Life", 0);
  h.Reopen();
  // Called directly because both levels, 7 and 4, are below 20 and the lock is still up on the
  // screen. The 5 stands for an arbitrary index other than 0.
  HomeManager::instance()->SelectGame(5);
  h.s.Frames(2);
  EXPECT_EQ(h.s.Scene(), ConsString::DrawMaster);
  EXPECT_EQ(Common::Values(h.s.runtime()).TypeGame, GameType::Draw);
  EXPECT_EQ(h.s.PrefInt("CurrentLevelDraw"), 4);
}

TEST(HomeManager, TheLevelListOfHeroesNeedsALifeAndTheDrawListDoesNot) {
  HomeScenario h;
  h.s.SetPref("Life", 0);
  h.Reopen();
  ASSERT_TRUE(h.s.TapNode("LevelsBtn"));
  h.s.Frames(1);
  EXPECT_FALSE(h.s.IsActive("LevelSelector"));
  // Lives stay at 0 and the screen is not reopened, so the mode is the only difference between the
  // refused tap and the one that opens the list.
  Common::Values(h.s.runtime()).TypeGame = GameType::Draw;
  ASSERT_TRUE(h.s.TapNode("LevelsBtn"));
  h.s.Frames(1);
  EXPECT_TRUE(h.s.IsActive("LevelSelector"));
  ASSERT_TRUE(h.s.TapNode("Level1"));
  h.s.Frames(2);
  // The list starts its level in the mode held by TypeGame, so Level1 leads to the Draw scene,
  // still without a life.
  EXPECT_EQ(h.s.Scene(), ConsString::DrawMaster);
}

TEST(HomeManager, ALifeForAnAdvertisementUpToThreeThenNoneIsAsked) {
  HomeScenario h;
  h.s.SetPref("Life", 2);
  h.Reopen();
  EXPECT_FALSE(h.s.IsActive("homeLife3"));
  ASSERT_TRUE(h.s.TapNode("OutOfLifeBtn"));
  h.s.Frames(1);
  EXPECT_TRUE(h.s.IsActive("outLifePanel"));
  EXPECT_TRUE(h.s.IsActive("frontLife2"));
  EXPECT_FALSE(h.s.IsActive("frontLife3"));

  // Goes through the whole path of a reward: video ready, tap, video finished, then a short
  // real-time wait before the life is counted, 2 + 1 = 3.
  h.TapAndWatch("getHeart");
  EXPECT_EQ(h.s.PrefInt("Life"), 3);
  EXPECT_TRUE(h.s.IsActive("frontLife3"));
  EXPECT_TRUE(h.s.IsActive("homeLife3"));
  EXPECT_FALSE(h.ButtonOf("getHeart")->IsInteractable());
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "more_live_home"), 1);

  const int shown = h.RewardedShown();
  // A video is made ready on purpose; otherwise the unchanged count could come from having none to
  // show instead of from the full lives.
  h.s.Run("ads rewarded ready\n");
  HomeManager::instance()->MoreLive();
  h.s.Frames(2);
  EXPECT_EQ(h.RewardedShown(), shown) << "no advertisement at three lives";
  EXPECT_EQ(h.s.PrefInt("Life"), 3);

  // Without an advertisement the failure is logged and nothing changes.
  h.s.SetPref("Life", 1);
  h.s.Run("ads rewarded unavailable\n");
  HomeManager::instance()->MoreLive();
  h.s.Frames(1);
  EXPECT_EQ(h.s.PrefInt("Life"), 1);
  // One event from the watched video and one from this failed attempt. The call at three lives
  // added none, so a 3 here would mean it got as far as asking.
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "more_live_home"), 2);
}

TEST(HomeManager, ACoinRewardRedrawsEveryCounter) {
  HomeScenario h;
  // The jewels change behind the screen's back (no event): only a full redraw shows them.
  GameDataManager::SetJewel(7);
  EXPECT_EQ(h.TextOf("jewelsText"), "0");
  ASSERT_TRUE(h.s.TapNode("MoreCoinBtn"));
  h.s.Frames(1);
  ASSERT_TRUE(h.s.IsActive("moreCoinPanel"));
  h.TapAndWatch("GetCoinBtn");
  // The reward is a fixed addition, 200 + 50 = 250, although the event checked below is named
  // x2_coin; doubling would give 400.
  EXPECT_EQ(h.s.PrefInt("Coin"), 250);
  EXPECT_EQ(h.TextOf("coinText"), "250");
  EXPECT_EQ(h.TextOf("jewelsText"), "7");
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "x2_coin"), 1);
  // Hammers and dice arrive by their events.
  GameDataManager::SetHammer(9999999);
  GameDataManager::SetDice(12);
  EXPECT_EQ(h.TextOf("hammerText"), "9999999");
  EXPECT_EQ(h.TextOf("diceText"), "12");
}

TEST(HomeManager, TheSwitchesStoreTheirStateAndTheVolumesFollow) {
  struct Case {
    int stored;  // -1: no key
    int after;
  };
  // Of these values only a stored 1 counts as on. A missing key, 0 and 5 are all taken as off, so
  // the tap turns each of them into 1.
  const Case vibration[] = {{-1, 1}, {0, 1}, {1, 0}, {5, 1}};
  HomeScenario h;
  Haptics& haptics = h.s.runtime().Service<Haptics>();
  for (const Case& c : vibration) {
    if (c.stored < 0)
      h.s.runtime().Prefs().DeleteKey("Vir");
    else
      h.s.SetPref("Vir", c.stored);
    h.Reopen();
    ASSERT_TRUE(h.s.TapNode("SettingBtn"));
    h.s.Frames(1);
    // Taken once the settings are open, so the difference below holds only what the switch itself
    // caused.
    const int rumbles = haptics.RequestCount();
    ASSERT_TRUE(h.s.TapNode("VirBtn"));
    EXPECT_EQ(h.s.PrefInt("Vir", -1), c.after) << c.stored;
    EXPECT_EQ(h.PictureOf("virImg"), c.after == 1 ? "switch_on" : "switch_off") << c.stored;
    // `after` doubles as the expected number of rumbles: 1 when the switch comes on, 0 when it
    // goes off.
    EXPECT_EQ(haptics.RequestCount() - rumbles, c.after) << "a rumble when it comes on";
  }
  AudioPlayer& audio = h.s.runtime().Service<AudioPlayer>();
  EXPECT_EQ(audio.CategoryVolume("Music"), 100.0f);
  // The last pass of the loop left the settings open, so this button can be tapped without opening
  // them again.
  ASSERT_TRUE(h.s.TapNode("MusicBtn"));
  EXPECT_EQ(h.s.PrefInt("MusicOn", -1), 0);
  EXPECT_EQ(audio.CategoryVolume("Music"), 0.0f);
  EXPECT_EQ(h.PictureOf("musicImg"), "switch_off");
  ASSERT_TRUE(h.s.TapNode("SoundBtn"));
  EXPECT_EQ(h.s.PrefInt("SoundOn", -1), 0);
  EXPECT_EQ(audio.CategoryVolume("SFX"), 0.0f);
  ASSERT_TRUE(h.s.TapNode("SoundBtn"));
  EXPECT_EQ(audio.CategoryVolume("SFX"), 100.0f);
  ASSERT_TRUE(h.s.TapNode("CloseSettingBtn"));
  h.s.Wait(0.5);
  EXPECT_FALSE(h.s.IsActive("settingPanel"));
}

TEST(HomeManager, FeatureButtonsSendTheirOpenEventsAndNothingComplains) {
  HomeScenario h;
  h.s.SetPref("LockLevelHeroes", 14);  // the league's lock covers its button before
  const std::map<std::string, std::string> buttons = {
      {"BuildRoomBtn", "EventOpenBuildRoom"},
      {"DiceBtn", "EventOpenDice"},
      {"SpinWheelBtn", "EventOpenSpinWheel"},
      {"LeagueBtn", "EventShowLeague"},
      {"ShopAccessoriesBtn", "EventShowPanelShopAccessories"}};
  std::map<std::string, int> heard;
  Dispatcher& dispatcher = h.s.runtime().dispatcher;
  for (const auto& [button, event] : buttons) {
    // A structured binding cannot be captured by a lambda before C++20, hence the named copy.
    const std::string name = event;
    // Added once, before the reloads in the loop below. A count of exactly 1 therefore also shows
    // that reopening the home screen neither drops nor repeats an event.
    dispatcher.AddListener(name, [&heard, name] { ++heard[name]; });
  }
  // The fixture muted the log. It speaks from warnings up just for the loop, so whatever lands in
  // the captured stderr counts as a complaint.
  h.s.runtime().log.muted = false;
  h.s.runtime().log.printLevel = LogLevel::Warning;
  ::testing::internal::CaptureStderr();
  for (const auto& [button, event] : buttons) {
    h.Reopen();  // each feature's panel covers the home screen once open
    ASSERT_TRUE(h.s.TapNode(button)) << button;
    h.s.Frames(1);
    // The popup a button opened is put away, so the next button is in sight again.
    for (const char* popup : {"DicePopupPanel", "SpinWheelPanel"})
      if (GameObject* panel = h.s.runtime().FindAnywhere(popup)) panel->SetActive(false);
  }
  const std::string complaints = ::testing::internal::GetCapturedStderr();
  h.s.runtime().log.muted = true;
  for (const auto& [button, event] : buttons) EXPECT_EQ(heard[event], 1) << button;
  EXPECT_EQ(complaints, "");
  EXPECT_EQ(h.s.Scene(), ConsString::MainHome);
}

}  // namespace
}  // namespace pq::home_test
