/*
 * Wins Heroes level 2 with the hammer progress preset, then follows the bonus panel from its
 * opening to the next level. One button serves both hits: the first tap is free, and the second,
 * the super hit, needs a watched advertisement. Payments land partway through the animations, so
 * the waits between steps are part of what is checked, and shortening one can move a check to the
 * wrong side of a payment.
 */
#include <gtest/gtest.h>

#include "accessories/accessories_manager.h"
#include "platform/ui/skeleton_graphic.h"
#include "results/level_fixture.h"
#include "results/win_popup.h"

namespace pq::testing {
namespace {

// A missing figure or skeleton gives a marker text instead of a null access, so the comparison
// fails with a readable value.
std::string HammerAnimation(LevelScenario& g) {
  GameObject* figure = g.Node("HammerFigure");
  SkeletonGraphic* skeleton = figure ? figure->GetComponent<SkeletonGraphic>() : nullptr;
  return skeleton ? skeleton->AnimationName() : "<no figure>";
}

TEST(HammerBonusTest, TheSixthWinBringsTheBonusInsteadOfTheOutfitStep) {
  // From 4 the win raises the count to 5, shows no panel and moves the outfit progress from 1 to
  // 2. From 5 it is the sixth win: the panel opens, the count returns to 0 and the outfit progress
  // stays at 1.
  for (int before : {4, 5}) {
    LevelScenario g;
    GameDataManager::SetCurProgressAppearHammer(before);
    GameDataManager::SetCurProgressPackGame(1.0f);
    g.Play(2, 2);
    g.Win();
    g.s.Wait(3.5);
    const bool bonus = before == 5;
    EXPECT_EQ(g.Shown("HammerPanel"), bonus) << before;
    EXPECT_EQ(GameDataManager::CurProgressAppearHammer(), bonus ? 0 : 5);
    EXPECT_FLOAT_EQ(GameDataManager::CurProgressPackGame(), bonus ? 1.0f : 2.0f);
    if (bonus) {
      EXPECT_EQ(g.TextOf("ActionHammerTxt"), "FREE HIT");
      EXPECT_FALSE(g.Shown("SkipHammerBtn"));
      EXPECT_FALSE(g.Shown("VideoHammerImg"));
      EXPECT_EQ(HammerAnimation(g), "Dapbua_idle");
    }
  }
}

TEST(HammerBonusTest, TheFreeHitPaysThenTheSkipUnlocksAfterItsCountdown) {
  LevelScenario g;
  GameDataManager::SetCurProgressAppearHammer(5);
  GameDataManager::SetCoin(1000);
  g.Play(2, 2);
  g.Win();
  g.s.Wait(2.1);
  // Read after the win, so that coins paid for the win itself stay out of the 200 checked below.
  const int afterWin = GameDataManager::Coin();
  ASSERT_TRUE(g.Shown("HammerPanel"));
  g.s.TapNode("ActionHammerBtn");
  EXPECT_FALSE(g.Pressable("ActionHammerBtn"));
  // The two waits bracket the payment: nothing at 0.9 seconds after the tap, 200 coins by 1.1.
  g.s.Wait(0.9);
  EXPECT_EQ(GameDataManager::Coin(), afterWin);
  g.s.Wait(0.2);
  EXPECT_EQ(GameDataManager::Coin(), afterWin + 200);
  EXPECT_TRUE(g.Shown("FxReward1st"));
  g.s.Wait(1.5);  // the free hit has played out
  EXPECT_EQ(HammerAnimation(g), "Dapbua_idle2");
  EXPECT_EQ(g.TextOf("ActionHammerTxt"), "Super Hit");
  EXPECT_TRUE(g.Shown("SkipHammerBtn"));
  EXPECT_FALSE(g.Pressable("SkipHammerBtn"));
  EXPECT_TRUE(g.Shown("LoadingSkipHammer"));
  EXPECT_FALSE(g.Pressable("ActionHammerBtn"));  // no advertisement ready
  const int hammers = GameDataManager::Hammer();
  g.s.TapNode("SkipHammerBtn");
  g.s.Frames(2);
  EXPECT_TRUE(g.Shown("HammerPanel"));  // still counting down
  g.s.Wait(3.0);
  EXPECT_TRUE(g.Pressable("SkipHammerBtn"));
  EXPECT_FALSE(g.Shown("LoadingSkipHammer"));
  EXPECT_EQ(g.TextOf("SkipHammerTxt"), "SKIP");
  // Read before the tap, since skipping leaves this level and its popup may go with it.
  const int plain = WinPopup::Instance()->bonusHammer;
  g.s.TapNode("SkipHammerBtn");
  g.s.Frames(2);
  EXPECT_EQ(GameDataManager::Hammer(), hammers + plain);
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 3);
}

TEST(HammerBonusTest, TheSuperHitPaysHammersAndThePrizeShownInAdvance) {
  struct Case {
    bool packs, pets;
    int wantType;  // 0 pack, 1 pet, 2 nothing left
  };
  for (const Case& c : {Case{true, false, 0}, Case{false, true, 1}, Case{false, false, 2}}) {
    LevelScenario g;
    GameDataManager::SetCurProgressAppearHammer(5);
    GameDataManager::SetHammer(0);
    g.Play(2, 2);
    AccessoriesManager* accessories = AccessoriesManager::Instance();
    // The lists must be emptied before the win, because the prize is already chosen when the panel
    // shows. Without packs a pet is offered, and without either there is only the plain super hit
    // picture.
    if (!c.packs) accessories->lstPackGamePlay.clear();
    if (!c.pets) accessories->lstPetLock.clear();
    // A copy, so the pack paid out can still be looked up if the manager's own list changes when
    // it is granted.
    const std::vector<int> packs = accessories->lstPackGamePlay;
    g.Win();
    g.s.Wait(2.1);
    WinPopup* popup = WinPopup::Instance();
    EXPECT_EQ(popup->TypeReward(), c.wantType);
    EXPECT_EQ(g.Shown("HammerRewardImg"), c.wantType != 2);
    EXPECT_EQ(g.Shown("RewardHammerSuperHit"), c.wantType == 2);
    // Calling front on an empty list is undefined, hence the guard; -1 is never compared.
    const int firstPet = c.pets ? accessories->lstPetLock.front() : -1;
    g.s.TapNode("ActionHammerBtn");
    g.s.Wait(2.0);
    const int plain = popup->bonusHammer;
    g.TapAndWatch("ActionHammerBtn");
    g.s.Wait(1.8);
    // Hammers began at 0, so 15 is the super hit alone. The popup's plain bonus is added only on
    // leaving, which gives 15 + plain below.
    EXPECT_EQ(GameDataManager::Hammer(), 15) << c.wantType;
    if (c.wantType == 0) {
      EXPECT_NE(std::find(packs.begin(), packs.end(), GameDataManager::CurPack()), packs.end());
      EXPECT_EQ(g.s.PrefString("PackStr"), std::to_string(GameDataManager::CurPack()));
    }
    if (c.wantType == 1) {
      EXPECT_EQ(GameDataManager::CurPet(), firstPet);
      EXPECT_EQ(g.s.PrefString("PetStr"), std::to_string(firstPet));
    }
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "super_hammer_hit"), 1);
    g.s.Wait(2.0);  // the super hit ends, then the next level comes with the plain hammers
    EXPECT_EQ(GameDataManager::Hammer(), 15 + plain) << c.wantType;
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 3);
    EXPECT_FALSE(g.Shown("HammerPanel"));
  }
}

}  // namespace
}  // namespace pq::testing
