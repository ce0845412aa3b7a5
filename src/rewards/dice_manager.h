#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <string>
#include <vector>

namespace pq {

class Button;
class GameObject;
class Text;

/// The dice board popup: a die is rolled for one of the player's dice and a figure jumps that
/// many cells along a closed track of 14 cells; the cell it stops on pays hammers or coins.
/// Each time the figure comes back to the start cell a loop is counted; the board's big
/// rewards pay at their loop counts (the last one an outfit pack from the dice list, offered
/// in a panel), and after `totalLoop` loops the board starts over. Dice are bought here with
/// coins (5 for 2000) or earned by a rewarded advertisement (3).
///
/// One lives in the home scene and one in each level scene; both open on "EventOpenDice".
/// The board itself (cells, big rewards, `totalLoop`) is the player data's `diceBoardConfig`.
/// `CurrentStepDice` counts the steps since the board last started over: the figure's cell is
/// its remainder by 14, the loops done its quotient. It is saved at every step, so a move cut
/// short resumes from the last cell reached (its remaining steps and landing reward lost).
///
/// Nodes, found by name under its object: "DicePopupPanel", "CharJump", "DiceRollBtn",
/// "BuyDiceBtn", "ViewAdsBtn", "CloseBtn", "ReceivePackBtn", "AmountDiceTxt", "LoopCoinTxt",
/// "LoopHammerTxt", "LoopPackTxt", "CurrentLoopTxt", "DiceImg", "PackImg", "RewardPackPanel",
/// "RewardCharImg", "DoneLoopPts", and the cells "Cell0" … "Cell13" (their "Icon" and "Amount"
/// are drawn from the board). The home nodes "NotificationDice" and "LockDice" are looked up
/// in the whole scene and skipped when absent.
///
/// Content: {"type": "DiceManager", "lstSpr": ["dice_1", ... "dice_6"], "lstPositionTick":
///           ["path/TickA", ...], "lstPositionInDiceBoard": [[x, y], ... 14 points],
///           "diceTxt": "path", "hammerTxt": "path", "coinTxt": "path"}
class DiceManager final : public Component {
 public:
  static constexpr int kDicePrice = 2000;
  static constexpr int kDiceBought = 5;
  static constexpr int kDiceForAd = 3;
  /// Random faces shown while the die rolls, one every `kFaceSeconds`, before the result.
  static constexpr int kRollFaces = 18;
  static constexpr double kFaceSeconds = 0.1;
  static constexpr float kJumpSeconds = 0.4f;
  static constexpr float kJumpHeight = 100.0f;
  /// Coins a pack big reward pays once the dice pack list is empty, so it never pays nothing.
  static constexpr int kCoinsForNoPack = 500;
  static constexpr double kAdPollPeriod = 1.0;

  /// Die faces: entry f − 1 shows f.
  std::vector<std::string> lstSpr;
  /// One tick per big reward, in the order of the board's big rewards.
  std::vector<Handle<GameObject>> lstPositionTick;
  /// The figure's anchored position on each cell, entry k for cell k.
  std::vector<Vec2> lstPositionInDiceBoard;
  Handle<Text> diceTxt, hammerTxt, coinTxt;

  /// Adds the four dispatcher listeners (again): the level controllers call it after they
  /// cleared every listener of a new level scene.
  void RegisterListeners();
  /// Redraws everything from the saved state (badges, ticks, the figure, buttons, texts).
  void SetupUi();

  /// The roll button: a uniformly random result 1..6.
  void RollDice();
  /// A roll with a given result (1..6): spends a die, rolls the face, then moves. Ignored
  /// without dice or while a roll or move runs.
  void Roll(int result);
  void BuyDice();
  void ViewAds();
  void ReceivePack();
  void OpenPopup();
  void ClosePopup();

  /// A roll or its move is running.
  bool IsMoving() const { return _moving; }
  /// The figure's cell now.
  int Cell() const;

  void Bind(FieldReader& fields) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindNodes();
  void RemoveListeners();
  Routine RollAnimation();
  /// One step of the move: run when the roll animation ends and after each jump.
  void Step();
  void CheckBigReward(int loops);
  void CheckReset(int loops);
  void EndMove();
  void PayCell();
  void Pay(RewardType type, int value);
  void ShowFace(int face);
  void ShowNextPack(const Handle<GameObject>& picture);
  void PlaceFigure();
  void DrawCells();
  void RedrawCounters();
  void RedrawRollButton();
  void RedrawBuyButton();
  void RedrawAmount();
  void SetLoopText(int loops);
  void WatchAdButton();

  int _totalCellInDiceBoard = 14;
  int _footStep = 0;
  bool _isFootStepStart = false;
  bool _moving = false;

  Handle<GameObject> _panel, _figure, _loopTxt, _diceImg, _packImg, _rewardPackPanel,
      _rewardCharImg, _doneLoopPts;
  Handle<Text> _amountDiceTxt, _loopCoinTxt, _loopHammerTxt, _loopPackTxt;
  Handle<Button> _rollBtn, _buyBtn, _adsBtn;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
