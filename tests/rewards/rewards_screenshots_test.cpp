// Renders the reward popups offscreen (into $PINQUEST_SCREENSHOT_DIR, e.g. docs/screenshots),
// so their layout can be looked at; a screen that cannot be drawn fails.
#include "accessories/accessories_manager.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "rewards/dice_manager.h"
#include "rewards/spin_wheel_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace pq::testing {
namespace {

// The screenshots follow real game time, so the waits decide which moment each picture shows.
TEST(WheelAndDiceScreenshots, TheWheelStillTurningAndItsCelebrationDraw) {
  HomeScenario h;
  h.s.Run("send-event EventOpenSpinWheel\nwait 0.8\n");
  h.Shoot("spin_wheel");
  h.s.TapNode("DoSpinBtn");
  h.s.Wait(0.9);
  h.Shoot("spin_wheel_turning");
  // Together with the 0.9 s above this outlasts the tapped spin, so the next one starts from a
  // resting wheel.
  h.s.Wait(3.5);
  SpinWheelController* wheel = h.s.runtime().FindObjectOfType<SpinWheelController>(true);
  ASSERT_NE(wheel, nullptr);
  // The tapped spin lands on a drawn segment, so the pack segment is looked up by type and spun to
  // directly.
  for (const ItemSpinWheel& item : wheel->LstItemSpinWheel)
    if (item.rewardType == RewardType::Pack) wheel->SpinAnim(item.indexSpin);
  h.s.Wait(6.0);
  h.Shoot("spin_wheel_pack_celebration");
}

TEST(WheelAndDiceScreenshots, TheDiceBoardItsFigureMidJumpAndThePackPanelDraw) {
  HomeScenario h;
  GameDataManager::SetCurrentStepDice(14 + 3);
  GameDataManager::SetDice(4);
  GameDataManager::SetCoin(2500);
  h.Reopen();
  h.s.Run("send-event EventOpenDice\nwait 0.8\n");
  h.Shoot("dice_board");
  DiceManager* board = h.s.runtime().FindObjectOfType<DiceManager>(true);
  ASSERT_NE(board, nullptr);
  board->Roll(4);
  // The roll shows its faces first; one and a half jump lengths more put the shot halfway through
  // the second of the four jumps.
  h.s.Wait(DiceManager::kFaceSeconds * (DiceManager::kRollFaces + 1) +
           DiceManager::kJumpSeconds * 1.5);
  h.Shoot("dice_jumping");
  GameDataManager::SetCurrentStepDice(4 * 14 + 13);
  h.Reopen();
  h.s.Run("send-event EventOpenDice\nwait 0.8\n");
  // One step on from step 69 (4 * 14 + 13) brings up the pack panel.
  h.s.runtime().FindObjectOfType<DiceManager>(true)->Roll(1);
  h.s.Wait(3.0);
  h.Shoot("dice_pack_panel");
}

}  // namespace
}  // namespace pq::testing
