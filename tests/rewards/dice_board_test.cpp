// The dice board: moves around the 14-cell track with their loops, big rewards and the
// start-over, the pack of the last loop, buying dice and dice for an advertisement, the badges.
#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "rewards/dice_manager.h"
#include "services/reward_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

using pq::testing::HomeScenario;

// Drives the board through one saved number, the steps walked. With 14 cells, steps % 14 is the
// cell and steps / 14 the loops done: 30 steps means cell 2 with two loops behind it. At 5 x 14 =
// 70 the board starts again from 0.
class DiceTest : public ::testing::Test {
 protected:
  DiceManager* Board() { return h.s.runtime().FindObjectOfType<DiceManager>(true); }
  /// The board's own button (the accessories shop has a "ViewAdsBtn" too).
  Button* BoardButton(const char* name) { return ButtonUnder(Board()->gameObject(), name); }
  /// A picture of the board's own (the room panel and the wheel have some of these names too).
  std::string BoardPicture(const char* name) {
    GameObject* node = NodeUnder(Board()->gameObject(), name);
    Image* image = node ? node->GetComponent<Image>() : nullptr;
    // A missing node or image gives a text that matches no picture, so the check fails with a
    // readable message and no null pointer is followed.
    return image ? image->picture : "(no picture)";
  }
  /// The saved state set, the home screen opened again and the popup opened.
  void OpenAt(int steps, int dice = 1, int coins = 0) {
    // The state is written before Reopen so that the rebuilt home screen starts from it; the wait
    // afterwards lets the popup open.
    GameDataManager::SetCurrentStepDice(steps);
    GameDataManager::SetDice(dice);
    GameDataManager::SetCoin(coins);
    h.Reopen();
    h.s.Run("send-event EventOpenDice\nwait 0.7\n");
  }
  /// A roll of `result` through to the end of its move.
  void RollAndWait(int result) {
    // Passing the result fixes the outcome, so a test can name the exact cell; a tap on the roll
    // button leaves the number open.
    Board()->Roll(result);
    // The time for the die's faces, then one jump per cell walked, plus 0.3 s of margin. A longer
    // roll therefore waits longer.
    h.s.Wait(DiceManager::kFaceSeconds * (DiceManager::kRollFaces + 1) +
             DiceManager::kJumpSeconds * result + 0.3);
  }
  int TicksShown() {
    int shown = 0;
    // Each shown tick adds one, and a null entry counts as not shown.
    for (const auto& tick : Board()->lstPositionTick) shown += tick && tick->ActiveSelf();
    return shown;
  }
  HomeScenario h;
};

// Steps onto or past the start cell count a loop, while leaving it does not.
TEST_F(DiceTest, MovesCountLoopsOnlyOnLandingAtTheStartAndPayTheCellTheyEndOn) {
  // Cells: 0 = 50 coins, 1 = 1 hammer, 2 = 100 coins, 4 = 50 coins; big rewards: loop 1 = 5
  // hammers, loop 3 = 1000 coins, loop 5 = a pack; 5 loops to a board.
  struct Case {
    const char* what;
    int start, roll, end;
    const char* loopText;
    int coins, hammers, ticks;
  };
  // Worked through for the sixth row: 41 + 2 = 43 passes 42, the end of loop 3, which pays 1000
  // coins; 43 % 14 = 1 then pays that cell's hammer. Ticks mark the big rewards reached, at loops
  // 1, 3 and 5, so three or four loops show two ticks.
  const Case cases[] = {
      {"cell 10 + 6: past the start to cell 2", 24, 6, 30, "2/5", 100, 0, 1},
      {"cell 11 + 3: ends on the start", 25, 3, 28, "2/5", 50, 0, 1},
      {"a fresh board's first move", 0, 4, 4, "0/5", 50, 0, 0},
      {"a move from the start counts no loop (nor pays loop 1 again)", 14, 4, 18, "1/5", 50, 0, 1},
      {"the first loop pays its big reward", 13, 1, 14, "1/5", 50, 5, 1},
      {"the third loop pays 1000 coins", 41, 2, 43, "3/5", 1000, 1, 2},
      {"the fourth pays nothing big", 55, 1, 56, "4/5", 50, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAt(c.start);
    RollAndWait(c.roll);
    EXPECT_FALSE(Board()->IsMoving());
    EXPECT_EQ(GameDataManager::CurrentStepDice(), c.end);
    EXPECT_EQ(h.TextOf("CurrentLoopTxt"), c.loopText);
    EXPECT_EQ(GameDataManager::Coin(), c.coins);
    EXPECT_EQ(GameDataManager::Hammer(), c.hammers);
    EXPECT_EQ(TicksShown(), c.ticks);
    EXPECT_EQ(BoardPicture("DiceImg"), "dice_" + std::to_string(c.roll));
    // No row reaches the fifth loop, the one that offers a pack.
    EXPECT_FALSE(h.s.IsActive("RewardPackPanel"));
    // OpenAt resets the steps, dice and coins but not the hammers, so without this the 5 won at
    // loop 1 would spill into the next row.
    GameDataManager::SetHammer(0);
  }
}

TEST_F(DiceTest, TheLastLoopOffersThePackAndTheBoardStartsOverMidMove) {
  const std::vector<int> dicePacks = AccessoriesManager::Instance()->lstPackDice;
  // Two packs are needed: the first is granted and the second must then appear as the next prize.
  ASSERT_GE(dicePacks.size(), 2u);
  // The second die pays for the roll made under the open panel.
  OpenAt(69, 2);  // cell 13 after four loops
  // The first step reaches 70 and resets the board to 0; the other two steps continue from there
  // to cell 2.
  RollAndWait(3);
  EXPECT_EQ(GameDataManager::CurrentStepDice(), 2) << "two steps on from the start after the reset";
  EXPECT_EQ(TicksShown(), 0);
  EXPECT_EQ(h.TextOf("CurrentLoopTxt"), "0/5");
  EXPECT_EQ(GameDataManager::Coin(), 100) << "cell 2 paid";
  ASSERT_TRUE(h.s.IsActive("RewardPackPanel"));
  const std::string firstPicture = GameDataManager::Instance()->GetSpritePack(dicePacks[0]);
  EXPECT_EQ(BoardPicture("RewardCharImg"), firstPicture);
  // The board goes on working under the panel; the pack waits for the button.
  RollAndWait(1);
  EXPECT_EQ(GameDataManager::CurrentStepDice(), 3);
  // The pack is only on offer until the button is pressed, even though the board has moved on.
  EXPECT_NE(GameDataManager::CurPack(), dicePacks[0]);
  ASSERT_TRUE(h.s.TapNode("ReceivePackBtn"));
  h.s.Frames(1);
  EXPECT_FALSE(h.s.IsActive("RewardPackPanel"));
  EXPECT_EQ(GameDataManager::CurPack(), dicePacks[0]);
  // Unlocking appends, so the newest pack is at the back.
  EXPECT_EQ(GameDataManager::Instance()->lstPackUnlock.back(), dicePacks[0]);
  EXPECT_EQ(BoardPicture("PackImg"), GameDataManager::Instance()->GetSpritePack(dicePacks[1]));
}

TEST_F(DiceTest, WithEveryDicePackOwnedTheLastLoopPaysCoins) {
  AccessoriesManager& accessories = *AccessoriesManager::Instance();
  // Walks a temporary copy, so the loop stays valid even if UnlockPack takes the pack out of
  // lstPackDice.
  for (int pack : std::vector<int>(accessories.lstPackDice)) accessories.UnlockPack(pack);
  OpenAt(69);
  RollAndWait(1);
  EXPECT_EQ(GameDataManager::CurrentStepDice(), 0);
  // The single step completes the fifth loop and lands on cell 0, so the substitute coins and the
  // cell's 50 are both paid.
  EXPECT_EQ(GameDataManager::Coin(), DiceManager::kCoinsForNoPack + 50) << "and cell 0";
  EXPECT_FALSE(h.s.IsActive("RewardPackPanel"));
}

TEST_F(DiceTest, TheLastDieLeavesTheRollButtonUnusableAndRollsDuringAMoveAreIgnored) {
  // One die for the roll, and exactly the price of one purchase for the middle of the move.
  OpenAt(0, 1, 2000);
  Button* roll = h.ButtonOf("DiceRollBtn");
  ASSERT_TRUE(roll->interactable);
  ASSERT_TRUE(h.s.TapNode("DiceRollBtn"));
  EXPECT_EQ(GameDataManager::Dice(), 0);
  EXPECT_EQ(h.TextOf("AmountDiceTxt"), "0");
  EXPECT_FALSE(roll->interactable);
  EXPECT_TRUE(Board()->IsMoving());
  // Dice bought during the move do not let a second move start before this one ends.
  ASSERT_TRUE(h.s.TapNode("BuyDiceBtn"));
  EXPECT_EQ(GameDataManager::Dice(), 5);
  EXPECT_FALSE(roll->interactable);
  // Read in mid-move. The roll's result is not known here, so the final count is only bounded: not
  // below this, and at most 6 from a start at 0.
  const int steps = GameDataManager::CurrentStepDice();
  Board()->Roll(6);
  EXPECT_EQ(GameDataManager::Dice(), 5) << "ignored while moving";
  // Long enough for whichever number the tap rolled.
  h.s.Wait(5.0);
  EXPECT_FALSE(Board()->IsMoving());
  EXPECT_GE(GameDataManager::CurrentStepDice(), steps);
  EXPECT_LE(GameDataManager::CurrentStepDice(), 6);
  EXPECT_TRUE(roll->interactable) << "the bought dice can be rolled now";
  // Without dice the button stays unusable after the move.
  GameDataManager::SetDice(1);
  RollAndWait(2);
  EXPECT_EQ(GameDataManager::Dice(), 0);
  EXPECT_FALSE(roll->interactable);
  EXPECT_TRUE(h.s.Run("expect-cue \"roll dice\"\nexpect-cue \"step jump\"\n"
                      "expect-cue \"receive reward dice\"\n")
                  .Passed());
}

TEST_F(DiceTest, BuyingTakesExactly2000Coins) {
  struct Case {
    int coins;
    bool usable;
    int coinsAfter, diceAfter;
  };
  // Exactly the price, one coin short, and enough for two purchases: 4500 leaves 2500, so the
  // button must stay usable.
  for (Case c : {Case{2000, true, 0, 5}, Case{1999, false, 1999, 0}, Case{4500, true, 2500, 5}}) {
    SCOPED_TRACE(c.coins);
    OpenAt(0, 0, c.coins);
    Button* buy = h.ButtonOf("BuyDiceBtn");
    EXPECT_EQ(buy->interactable, c.usable);
    EXPECT_FALSE(h.ButtonOf("DiceRollBtn")->interactable);
    // Called directly and not tapped, so at 1999 coins BuyDice itself has to refuse, not just the
    // disabled button.
    Board()->BuyDice();
    EXPECT_EQ(GameDataManager::Coin(), c.coinsAfter);
    EXPECT_EQ(GameDataManager::Dice(), c.diceAfter);
    EXPECT_EQ(buy->interactable, c.coinsAfter >= DiceManager::kDicePrice);
    EXPECT_EQ(h.ButtonOf("DiceRollBtn")->interactable, c.diceAfter > 0);
    EXPECT_EQ(h.TextOf("AmountDiceTxt"), std::to_string(c.diceAfter));
  }
}

TEST_F(DiceTest, AFailedAdvertisementGivesNothingAndAWatchedOneThreeDice) {
  OpenAt(0, 0);
  EXPECT_FALSE(BoardButton("ViewAdsBtn")->interactable) << "until an advertisement is ready";
  // Readiness lasts long enough for the button to pick it up and is then withdrawn. The button is
  // still enabled at that moment, so the tap reaches the failure path.
  h.s.Run("ads rewarded ready\nwait 1.1\nads rewarded unavailable\n");
  ASSERT_TRUE(BoardButton("ViewAdsBtn")->interactable);
  h.s.TapNode("ViewAdsBtn");
  h.s.Frames(1);
  EXPECT_EQ(GameDataManager::Dice(), 0);
  EXPECT_EQ(h.Count("ad_status", "status_result", "_fail"), 1);
  h.TapAndWatch("ViewAdsBtn");
  EXPECT_EQ(GameDataManager::Dice(), DiceManager::kDiceForAd);
  EXPECT_EQ(h.TextOf("AmountDiceTxt"), "3");
  EXPECT_TRUE(h.ButtonOf("DiceRollBtn")->interactable);
  // Both presses are logged under this position, the failed one and the watched one.
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "get_dice"), 2);
  EXPECT_FALSE(Common::IsBeforeViewReward()) << "only set in level scenes";
}

TEST_F(DiceTest, InALevelSceneTheBoardOpensFromTheWinBarAndMarksTheAdvertisement) {
  GameDataManager::SetDice(2);
  // Loads a level scene in place of the home screen, because the flag checked at the end is set
  // only there.
  ASSERT_TRUE(h.s.Load(ConsString::MainGame));
  h.s.Frames(3);
  h.s.Run("send-event EventOpenDice\nwait 0.7\n");
  ASSERT_TRUE(h.s.IsActive("DicePopupPanel"));
  EXPECT_TRUE(h.ButtonOf("DiceRollBtn")->interactable);
  h.s.Run("ads rewarded ready\nwait 1.1\n");
  h.TapAndWatch("ViewAdsBtn");
  EXPECT_EQ(GameDataManager::Dice(), 5);
  // The win popup reads this flag to skip its next interstitial, so a video watched for dice
  // spares the player that one.
  EXPECT_TRUE(Common::IsBeforeViewReward());
}

TEST_F(DiceTest, TheHomeBadgesFollowTheDiceLevelAndTheDiceLeft) {
  struct Case {
    int heroes, draw, dice;
    bool badge, lock;
  };
  // The board opens when either mode reaches level 12. Below that, the lock and the badge both
  // show whatever the dice count, as the first and last rows prove with 0 and 3 dice. Once it is
  // open the lock goes, and the badge needs at least one die to spend.
  const Case cases[] = {{11, 11, 0, true, true},
                        {12, 1, 0, false, false},
                        {1, 12, 3, true, false},
                        {11, 11, 3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroes) + "/" + std::to_string(c.draw) + " dice " +
                 std::to_string(c.dice));
    h.s.SetPref("LockLevelHeroes", c.heroes);
    h.s.SetPref("LockLevelDraw", c.draw);
    GameDataManager::SetDice(c.dice);
    // The badges are checked on a freshly opened home screen, so the levels and dice have to be
    // saved before this call.
    h.Reopen();
    EXPECT_EQ(h.s.IsActive("NotificationDice"), c.badge);
    EXPECT_EQ(h.s.IsActive("LockDice"), c.lock);
  }
}

}  // namespace
}  // namespace pq::rewards_test
