// Room building on the shipped home screen: hammer swings, saved progress, the reward of a
// finished room, the teleporter to the next room, the last room, and the panel opened from a
// won level.
#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/game_data_manager.h"
#include "home/build_room_manager.h"
#include "home/character_room.h"
#include "home/home_fixture.h"
#include "home/room_item.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_graphic.h"
#include "results/win_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace pq::testing {
namespace {

/// A game saved by an earlier run: the store's first-run steps are over, and `values` are the
/// room progress and counters it left.
std::function<void(Scenario&)> Saved(std::map<std::string, std::string> values) {
  // Captures the map by value, because the returned function runs after this call has ended. The
  // defaults are written first so that an entry in `values` can replace them, as AmountRoomUnlock
  // does for the later rooms.
  return [values](Scenario& s) {
    s.SetPref("ClearData", 1);
    s.SetPref("SetupDataDefault", 1);
    s.SetPref("CurPack", -1);
    s.SetPref("CurPet", -1);
    s.SetPref("AmountRoomUnlock", 1);
    s.SetPref("CurrentRoomItemId", 0);
    for (const auto& [key, value] : values) {
      // Room progress is text such as "0+3_1+0_2+0": item number, plus sign, hits, with items
      // joined by underscores. Everything else goes through stoi and is stored as a number, so a
      // list such as PackStr "1+2+3" would be cut to 1 here.
      if (key.rfind("RoomData", 0) == 0)
        s.SetPref(key, value);
      else
        s.SetPref(key, std::stoi(value));
    }
  };
}

// Dereferences the instance unchecked, so call it only once a HomeScenario exists.
BuildRoomManager& Panel() { return *BuildRoomManager::Instance(); }
RoomItem* Room() { return Panel().CurrentRoom(); }

// A missing figure gives 99999, far from the positions the tests expect, so the comparison fails
// instead of crashing.
float FigureX(HomeScenario& h) {
  GameObject* figure = h.s.Find("CharacterFigure");
  RectTransform* rect = figure ? figure->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition.x : 99999.0f;
}

TEST(BuildRoom, OnePressSpendsUpToTheItemsHammersOverSeveralSwings) {
  // The bedroom's first item needs 3 hits.
  struct Case {
    int hammers;
    const char* hammersLeft;
    const char* stored;
    const char* current;
    const char* progress;
    const char* buildEnabled;
  };
  // With 5 hammers the press spends the 3 the item needs and leaves 2, then the next item starts
  // at 0/3. With 1 hammer it lands one hit, stops at 1/3 and disables the button, because none are
  // left.
  const Case cases[] = {
      {5, "2", "0+3_1+0_2+0", "1", "0/3", "true"},   // finished: the next item is current
      {1, "0", "0+1_1+0_2+0", "0", "1/3", "false"},  // out of hammers part way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hammers);
    HomeScenario h;
    GameDataManager::SetHammer(c.hammers);
    h.s.Run(std::string("send-event EventOpenBuildRoom\n"
                        "expect-enabled BuildItemRoomBtn true\n"
                        "expect-active notification true\n"
                        "tap-node BuildItemRoomBtn\n"
                        "wait 1.5\n"
                        "expect-pref Hammer ") +
            c.hammersLeft + "\nexpect-pref RoomData0 " + c.stored +
            "\nexpect-pref CurrentRoomItemId " + c.current + "\nexpect-text ProgressTxt " +
            c.progress + "\nexpect-enabled BuildItemRoomBtn " + c.buildEnabled +
            "\nexpect-count BtnGroup 1\n");
    EXPECT_EQ(h.s.IsActive("notification"), c.hammers > 3) << "the badge shows hammers to spend";
    EXPECT_EQ(h.s.IsActive("NotificationBuildRoomImg"), c.hammers > 3) << "the home's room button";
  }
}

TEST(BuildRoom, AfterARestartTheCircleShowsHitsOverTwelveUntilTheNextHit) {
  // The bedroom's third item (4 hits) had one when the game stopped.
  HomeScenario h(
      false, Saved({{"RoomData0", "0+3_1+3_2+1"}, {"CurrentRoomItemId", "2"}, {"Hammer", "1"}}));
  h.s.Run("send-event EventOpenBuildRoom\nexpect-text ProgressTxt 1/4\n");
  // Gives -1 when the circle is missing, which no expected fill matches.
  auto fill = [&] {
    GameObject* circle = h.s.Find("ProgressCircleImg");
    return circle ? circle->GetComponent<Image>()->fillAmount : -1.0f;
  };
  // One stored hit shows as 1/12 although the item needs 4. The next hit switches to the item's
  // own count: 2 hits plus the step ahead give 3/4.
  EXPECT_FLOAT_EQ(fill(), 1.0f / 12.0f);
  // IsActive comes first so that Lamp is looked up and dereferenced only when it is there.
  EXPECT_TRUE(h.s.IsActive("Lamp") && h.s.Find("Lamp")->FindDeep("BtnGroup")->ActiveSelf());
  h.s.Run(
      "tap-node BuildItemRoomBtn\nwait 1\nexpect-text ProgressTxt 2/4\n"
      "expect-pref RoomData0 0+3_1+3_2+2\n");
  EXPECT_FLOAT_EQ(fill(), 3.0f / 4.0f) << "one step ahead of the text";
}

TEST(BuildRoom, FinishingRoomZeroGrantsItsPackAndTheCharacterTakesTheTeleporter) {
  HomeScenario h(
      false, Saved({{"RoomData0", "0+3_1+3_2+3"}, {"CurrentRoomItemId", "2"}, {"Hammer", "3"}}));
  // Read before the reward is granted, because unlocking a pack takes it off this list.
  const int pack = AccessoriesManager::Instance()->lstPackRoom.front();
  // The third item stands at 3 of 4 hits, so one swing completes the room. Half a second later the
  // fireworks are on, the reward panel is still closed and the current item has not changed.
  h.s.Run(
      "send-event EventOpenBuildRoom\ntap-node BuildItemRoomBtn\nwait 0.5\n"
      "expect-pref CurrentRoomItemId 2\n"
      "expect-active fireworkParticle true\nexpect-active RewardPackPanel false\n");
  // By 1.3 seconds after the tap the panel has replaced the fireworks. Hammers went from 3 to 2:
  // the press stops at the hits needed, even with more to spend.
  h.s.Run(
      "wait 0.8\nexpect-active RewardPackPanel true\nexpect-active fireworkParticle false\n"
      "expect-pref CurrentRoomItemId 2\nexpect-pref Hammer 2\n");
  // The key number is one above the room index, so CurCharacterRoom1 holds the pack given for room
  // 0.
  EXPECT_EQ(h.s.PrefInt("CurCharacterRoom1"), pack);
  EXPECT_EQ(GameDataManager::CurPack(), pack);
  EXPECT_EQ(h.s.PrefString("PackStr"), std::to_string(pack)) << "the home shop unlocked it";
  EXPECT_EQ(Panel().RoomCameraDepth(), BuildRoomManager::kDepthRewarding);

  // Receiving it: the character runs into the teleporter (3 s), the screen fades (1 s) and
  // the kitchen replaces the bedroom.
  h.s.Run(
      "tap-node ReceivePackBtn\nexpect-active teleportIn true\nwait 2.9\n"
      "expect-count RoomKitchen 0\nwait 1.2\n"
      "expect-pref AmountRoomUnlock 2\nexpect-pref CurrentRoomItemId 0\n"
      "expect-count RoomBedroom 0\nexpect-count RoomKitchen 1\nexpect-active teleportOut true\n");
  ASSERT_NE(Room(), nullptr);
  // Room indexes start at zero while AmountRoomUnlock is a count, so 2 unlocked rooms means room 1
  // is shown.
  EXPECT_EQ(Room()->roomIndex, 1);
  EXPECT_TRUE(h.s.Find("Cupboard")->FindDeep("BtnGroup")->ActiveSelf()) << "item 0 is current";
  // The new room's character waits off screen for 0.5 s, then steps out of the other
  // teleporter and runs to the middle in 3 s.
  EXPECT_FLOAT_EQ(FigureX(h), CharacterRoom::kOffScreenX);
  h.s.Wait(0.3);
  EXPECT_FLOAT_EQ(FigureX(h), CharacterRoom::kOffScreenX);
  h.s.Wait(0.2);
  const float out = Panel().teleportOut->GetComponent<RectTransform>()->anchoredPosition.x;
  // The half second of waiting is over here. The tolerance of 30 allows for a few steps already
  // taken away from the teleporter.
  EXPECT_NEAR(FigureX(h), out, 30.0f);
  h.s.Wait(3.0);
  EXPECT_FLOAT_EQ(FigureX(h), 0.0f);
  EXPECT_FALSE(h.s.IsActive("teleportOut"));
  EXPECT_EQ(Panel().RoomCameraDepth(), BuildRoomManager::kDepthResting);
  EXPECT_FALSE(Panel().charAppearFromTeleport);
}

TEST(BuildRoom, TwoChainsOfSwingsOnTheLastItemGiveOneReward) {
  // The last item has 2 of its 4 hits. The second tap starts while the first chain is still
  // swinging, yet the two together may spend only 2 of the 5 hammers and must stop at 4 hits.
  HomeScenario h(
      false, Saved({{"RoomData0", "0+3_1+3_2+2"}, {"CurrentRoomItemId", "2"}, {"Hammer", "5"}}));
  h.s.Run(
      "send-event EventOpenBuildRoom\ntap-node BuildItemRoomBtn\n"
      "expect-enabled BuildItemRoomBtn true\ntap-node BuildItemRoomBtn\nwait 2\n"
      "expect-pref Hammer 3\nexpect-pref RoomData0 0+3_1+3_2+4\n"
      "expect-active RewardPackPanel true\n");
  EXPECT_EQ(GameDataManager::Instance()->lstPackUnlock.size(), 1u) << "one pack, granted once";
}

TEST(BuildRoom, ARoomCompleteAtSetUpGetsItsRewardThenAndNeverTwice) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> saved;
    bool rewardPanel;
    size_t packsOwned;
    bool allBuilt;
  };
  const std::string full0 = "0+3_1+3_2+4";
  const std::string full7 = "0+7_1+7_2+8_3+8_4+9_5+10";
  // The current item still points at the last one in every case, as it does when the game stops
  // after the final hit. The second case has its pack recorded already, so the panel must open
  // again while the number of packs stays at 1.
  const Case cases[] = {
      {"stopped before the reward",
       {{"RoomData0", full0}, {"CurrentRoomItemId", "2"}},
       true,
       1,
       false},
      {"stopped before receiving",
       {{"RoomData0", full0},
        {"CurrentRoomItemId", "2"},
        {"CurCharacterRoom1", "1"},
        {"PackStr", "1"}},
       true,
       1,
       false},
      // By the last room the earlier rooms have handed out every room pack.
      {"the last room, all done",
       {{"AmountRoomUnlock", "8"},
        {"RoomData7", full7},
        {"CurrentRoomItemId", "5"},
        {"PackStr", "1+2+3+4+5+6"}},
       false,
       6,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto saved = c.saved;
    // Saved has to run first: it stores PackStr as a number, and the line after it puts the full
    // text back. In the other order the last case would own fewer than six packs.
    HomeScenario h(false, [saved](Scenario& s) {
      Saved(saved)(s);
      if (saved.count("PackStr")) s.SetPref("PackStr", saved.at("PackStr"));
    });
    h.s.Wait(1.5);
    // The build panel is never opened in this test, so these checks read the objects' own active
    // flags and not what is visible on screen.
    EXPECT_EQ(h.s.runtime().FindAnywhere("RewardPackPanel")->ActiveSelf(), c.rewardPanel);
    EXPECT_EQ(GameDataManager::Instance()->lstPackUnlock.size(), c.packsOwned);
    EXPECT_EQ(h.s.runtime().FindAnywhere("AllRoomsBuiltTxt")->ActiveSelf(), c.allBuilt);
  }
}

TEST(BuildRoom, ARoomWithNoPackLeftToGiveStillLeadsOn) {
  // The playroom comes after the six rooms that hand out the room packs.
  HomeScenario h(false, Saved({{"AmountRoomUnlock", "7"},
                               {"RoomData6", "0+6_1+6_2+7_3+7_4+8_5+7"},
                               {"CurrentRoomItemId", "5"},
                               {"Hammer", "1"}}));
  AccessoriesManager& accessories = *AccessoriesManager::Instance();
  // Unlocking packs 1 to 6 empties the list of room packs before the last hit is struck, so the
  // reward has nothing to draw from.
  for (int pack = 1; pack <= 6; ++pack) accessories.UnlockPack(pack);
  ASSERT_TRUE(accessories.lstPackRoom.empty());
  h.s.Run(
      "send-event EventOpenBuildRoom\ntap-node BuildItemRoomBtn\nwait 1.5\n"
      "expect-active RewardPackPanel true\n"
      "expect-text RewardSubtitle \"Every room outfit is yours\"\n"
      "tap-node ReceivePackBtn\nwait 4.5\nexpect-pref AmountRoomUnlock 8\nexpect-count RoomMusic "
      "1\n");
  // The room played has index 6, so its key ends in 7. An unset key reads as 0.
  EXPECT_EQ(h.s.PrefInt("CurCharacterRoom7"), 0) << "nothing granted";
}

TEST(BuildRoom, TheLastRoomStaysCompleteWithNoRoomAfterIt) {
  // The last item has 9 of its 10 hits, so the single hammer completes the eighth and final room.
  HomeScenario h(false, Saved({{"AmountRoomUnlock", "8"},
                               {"RoomData7", "0+7_1+7_2+8_3+8_4+9_5+9"},
                               {"CurrentRoomItemId", "5"},
                               {"Hammer", "1"}}));
  // Receiving the reward would normally start the run into the teleporter. With no room to go to,
  // the teleporter stays off, the figure stays in view and the unlocked count remains 8.
  h.s.Run(
      "send-event EventOpenBuildRoom\ntap-node BuildItemRoomBtn\nwait 1.5\n"
      "expect-active RewardPackPanel true\ntap-node ReceivePackBtn\nwait 5\n"
      "expect-pref AmountRoomUnlock 8\nexpect-count RoomMusic 1\nexpect-active AllRoomsBuiltTxt "
      "true\n"
      "expect-active teleportIn false\nexpect-active CharacterFigure true\n");
  EXPECT_EQ(Room()->roomIndex, 7);
  EXPECT_TRUE(Room()->IsComplete());
}

TEST(BuildRoom, TheNextControlClosesAtHomeAndGoesOnToTheNextLevelFromAWin) {
  {
    // The inner scope ends this home scenario before the loop below creates its own.
    HomeScenario h;
    GameDataManager::SetHammer(2);
    h.s.Run(
        "send-event EventOpenBuildRoom\nexpect-active nextLevel true\ntap-node nextLevel\n"
        "frames 2\nexpect-scene MainHome\nexpect-active nextLevel false\nexpect-pref Hammer 2\n");
    EXPECT_FALSE(Panel().IsOpen());
  }
  struct Mode {
    GameType type;
    const char* scene;
    const char* levelKey;
  };
  for (const Mode& mode :
       {Mode{GameType::Heroes, "MainGame", "Heroes"}, Mode{GameType::Draw, "DrawMaster", "Draw"}}) {
    SCOPED_TRACE(mode.scene);
    // One hit left on the bedroom, struck from the bar of a won level.
    HomeScenario h(
        false, Saved({{"RoomData0", "0+3_1+3_2+3"}, {"CurrentRoomItemId", "2"}, {"Hammer", "1"}}));
    // Both the current and the newest level start at 1, so going on from the won level must store
    // 2.
    h.s.SetPref(std::string("CurrentLevel") + mode.levelKey, 1);
    h.s.SetPref(std::string("LockLevel") + mode.levelKey, 1);
    Common::Values(h.s.runtime()).TypeGame = mode.type;
    ASSERT_TRUE(h.s.Load(mode.scene));
    h.s.Run(
        "frames 2\nsend-event EventGamWin\nwait 4\nexpect-active BuildItemRoomBtn false\n"
        "tap-node baseObj\nexpect-active nextLevel true\n");
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().gameObject()->GetComponent<Canvas>()->renderMode, RenderMode::Overlay);
    // The handle turns false once the popup is destroyed, which the check after the scene change
    // relies on. A plain pointer would be left dangling.
    Handle<WinPopup> popup(WinPopup::Instance());
    ASSERT_TRUE(popup);
    // The last hit lands, and the player goes on before the room's reward second is over.
    h.s.Run(std::string("tap-node BuildItemRoomBtn\nwait 0.5\nexpect-pref Hammer 0\n"
                        "tap-node nextLevel\nframes 3\nexpect-scene ") +
            mode.scene + "\nexpect-pref CurrentLevel" + mode.levelKey + " 2\n");
    // The count was 0 just before the next-level tap, so whatever is here now was added by leaving
    // the popup.
    EXPECT_GT(GameDataManager::Hammer(), 0) << "the popup paid the win's hammers";
    EXPECT_FALSE(popup) << "the level scene was loaded again";
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(h.s.IsActive("BuildRoomPanel")) << "hidden in a level scene";
    // Leaving the scene does not cancel the reward: its delay runs on while the panel is hidden,
    // and the pack is recorded without the panel being opened.
    h.s.Wait(1.0);
    EXPECT_EQ(h.s.PrefInt("CurCharacterRoom1"), 1) << "the reward came while hidden";
    // In the new level the panel still answers, with its items listening again.
    h.s.Run(
        "send-event EventOpenBuildRoom\nexpect-active RewardPackPanel true\n"
        "tap-node ReceivePackBtn\nwait 4.5\nexpect-count RoomKitchen 1\n");
    // The button follows the stored hammer count by itself; the test sends no event between the
    // change and the check.
    GameDataManager::SetHammer(0);
    h.s.Run("expect-enabled BuildItemRoomBtn false\n");
    GameDataManager::SetHammer(3);
    h.s.Run("expect-enabled BuildItemRoomBtn true\n");
  }
}

TEST(BuildRoom, TenHammersCostTwoThousandCoinsOnlyWhenTheCoinsCoverThem) {
  // An offer no control of the game makes, kept for rooms that bind it.
  for (int coins : {2000, 1999}) {
    SCOPED_TRACE(coins);
    HomeScenario h;
    GameDataManager::SetCoin(coins);
    GameDataManager::SetHammer(1);
    Room()->BuyHammerByCoin();
    EXPECT_EQ(GameDataManager::Hammer(), coins >= 2000 ? 11 : 1);
    EXPECT_EQ(GameDataManager::Coin(), coins >= 2000 ? 0 : coins);
  }
}

TEST(CharacterRoom, WearsItsTemplateLookUntilAPackIsGrantedThenChangesHalfASecondLater) {
  HomeScenario h;
  SkeletonGraphic* figure =
      h.s.runtime().FindAnywhere("CharacterFigure")->GetComponent<SkeletonGraphic>();
  EXPECT_EQ(figure->GetAttachment("BodySkin"), "");
  EXPECT_NEAR(figure->color.r, 0xe6 / 255.0f, 1e-3) << "the template colour";
  // Storing the pack does not change the look by itself; the event starts the delay. The checks at
  // 0.4 and 0.6 seconds lie on either side of the half second.
  GameDataManager::SetCurPack(5);
  h.s.Run("send-event EventInitPack 5\nwait 0.4\n");
  EXPECT_EQ(figure->GetAttachment("BodySkin"), "");
  h.s.Wait(0.2);
  // The attachment names are the pack number with a suffix, "a" for the body and "b" for the face.
  EXPECT_EQ(figure->GetAttachment("BodySkin"), "5a");
  EXPECT_EQ(figure->GetAttachment("faceSkin"), "5b");
}

TEST(CharacterRoom, TheGreetingBringsTheHomeMenuBack) {
  HomeScenario h;
  h.s.Find("menuUi")->SetActive(false);  // as the first-run intro leaves it
  // The waits add up from the event: the badge is on at 0.6 seconds and off at 0.9, the bubble
  // shows at 2.1, the menu is still hidden at 3.3 and back at 3.6, and the hand and bubble are
  // gone by 9.6. Changing one wait shifts all the checks after it.
  h.s.Run(
      "send-event EventSetupAnimIntroCharacter\nwait 0.6\nexpect-active notification true\n"
      "wait 0.3\nexpect-active notification false\nwait 1.2\nexpect-active bubbleText true\n"
      "wait 1.2\nexpect-active menuUi false\nwait 0.3\nexpect-active menuUi true\n"
      "expect-active handTapToStart true\nwait 6\nexpect-active handTapToStart false\n"
      "expect-active bubbleText false\n");
}

// Rendered offscreen (into $PINQUEST_SCREENSHOT_DIR, e.g. docs/screenshots) to look at.
TEST(RoomScreenshots, HalfBuiltCompleteAndTheGreeting) {
  auto shoot = [](HomeScenario& h, const std::string& name) {
    std::string error;
    const auto file = ScreenshotPath(name);
    EXPECT_TRUE(RenderScreenshot(h.s.runtime(), file, &error)) << name << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
  };
  {
    // The kitchen with two of its four items rebuilt, mid-swing on the third.
    HomeScenario h(false, Saved({{"AmountRoomUnlock", "2"},
                                 {"RoomData1", "0+3_1+4_2+1_3+0"},
                                 {"CurrentRoomItemId", "2"},
                                 {"Hammer", "12"}}));
    // The short wait after the tap stops in the middle of the swing, so the picture shows the
    // hammer at work and the hit may not have been counted yet.
    h.s.Run("send-event EventOpenBuildRoom\nwait 0.3\ntap-node BuildItemRoomBtn\nwait 0.12\n");
    shoot(h, "room_half_built");
  }
  {
    // The bedroom's last hit: the lamp pops up and the fireworks go off.
    HomeScenario h(
        false, Saved({{"RoomData0", "0+3_1+3_2+3"}, {"CurrentRoomItemId", "2"}, {"Hammer", "1"}}));
    h.s.Run(
        "send-event EventOpenBuildRoom\nwait 0.3\ntap-node BuildItemRoomBtn\nwait 0.5\n"
        "expect-active fireworkParticle true\n");
    shoot(h, "room_complete");
    // Brings the time since the tap to 1.5 seconds, past the fireworks, so the second picture
    // shows the reward panel.
    h.s.Wait(1.0);
    shoot(h, "room_reward_pack");
  }
  {
    // The character's greeting, in its outfit, in a garden half built.
    HomeScenario h(false, Saved({{"AmountRoomUnlock", "3"},
                                 {"RoomData2", "0+4_1+4_2+0_3+0"},
                                 {"CurrentRoomItemId", "2"},
                                 {"CurPack", "12"},
                                 {"Hammer", "4"}}));
    // At 3.9 seconds the bubble is showing and the menu has returned, well before the greeting
    // clears at about 9.6.
    h.s.Run("send-event EventOpenBuildRoom\nsend-event EventSetupAnimIntroCharacter\nwait 3.9\n");
    shoot(h, "character_room");
  }
}

}  // namespace
}  // namespace pq::testing
