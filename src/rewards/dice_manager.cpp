/*
 * Runs the dice board: rolling, moving the figure, paying rewards, and getting more dice by coins
 * or advertisement. One step counter in GameDataManager holds the whole position: its remainder by
 * the board size is the cell, its quotient the finished loops. Roll spends a die and starts
 * RollAnimation, which hands over to Step; Step calls itself again after each jump until _footStep
 * is used up, and EndMove then pays the cell. Loop rewards are paid on the way, whenever the
 * figure reaches the start cell. _moving blocks a second roll until EndMove clears it.
 */
#include "rewards/dice_manager.h"

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"
#include "rewards/effect_spin_wheel.h"
#include "services/reward_ads.h"

#include <string>

namespace pq {
namespace {

constexpr const char* kAdPosition = "get_dice";
/// The loop counter's pulse: up to this scale and back.
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.07f;

/// What the board reads as without player data: no cells, no big rewards.
const DiceBoardConfig kNoBoard{};

// Returns a reference in both cases, so callers can loop over the lists without a null check; the
// fallback is a constant that outlives them.
const DiceBoardConfig& Board() {
  GameDataManager* data = GameDataManager::Instance();
  return data ? data->diceBoardConfig : kNoBoard;
}

// An empty handle is skipped, so a scene may leave out a text without breaking the redraws.
void SetText(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void SetInteractable(const Handle<Button>& button, bool usable) {
  if (Button* b = button.Get()) b->interactable = usable;
}

/// The next pack the dice board hands out, or -1 when it has none left.
int NextDicePack() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  if (!accessories || accessories->lstPackDice.empty()) return -1;
  return accessories->lstPackDice.front();
}

}  // namespace

// The counter runs on across loops, so the cell is its remainder. On a board of 20 cells, 45 steps
// would mean cell 5 with two loops done.
int DiceManager::Cell() const { return GameDataManager::CurrentStepDice() % _totalCellInDiceBoard; }

// --- life ------------------------------------------------------------------------------------

void DiceManager::Bind(FieldReader& fields) {
  fields.Read("lstSpr", lstSpr);
  fields.Read("lstPositionTick", lstPositionTick);
  fields.Read("lstPositionInDiceBoard", lstPositionInDiceBoard);
  fields.ReadComponent("diceTxt", diceTxt);
  fields.ReadComponent("hammerTxt", hammerTxt);
  fields.ReadComponent("coinTxt", coinTxt);
}

// The nodes must be found first, since the drawing calls work on the stored handles and skip empty
// ones without a message.
void DiceManager::Start() {
  FindNodes();
  RegisterListeners();
  DrawCells();
  SetupUi();
  WatchAdButton();
}

void DiceManager::OnDestroy() { RemoveListeners(); }

void DiceManager::FindNodes() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(NodeUnder(root, name)); };
  // The text may sit on a child of the named node, and hidden children are searched too, because
  // the popup's parts can be inactive at start.
  auto text = [root](const char* name) {
    GameObject* n = NodeUnder(root, name);
    return Handle<Text>(n ? n->GetComponentInChildren<Text>(true) : nullptr);
  };
  _panel = node("DicePopupPanel");
  _figure = node("CharJump");
  _loopTxt = node("CurrentLoopTxt");
  _diceImg = node("DiceImg");
  _packImg = node("PackImg");
  _rewardPackPanel = node("RewardPackPanel");
  _rewardCharImg = node("RewardCharImg");
  _doneLoopPts = node("DoneLoopPts");
  _amountDiceTxt = text("AmountDiceTxt");
  _loopCoinTxt = text("LoopCoinTxt");
  _loopHammerTxt = text("LoopHammerTxt");
  _loopPackTxt = text("LoopPackTxt");
  _rollBtn = Handle<Button>(ButtonUnder(root, "DiceRollBtn"));
  _buyBtn = Handle<Button>(ButtonUnder(root, "BuyDiceBtn"));
  _adsBtn = Handle<Button>(ButtonUnder(root, "ViewAdsBtn"));
  // The click listeners keep a handle and test it on each click, so they do nothing once this
  // component is gone.
  Handle<DiceManager> self(this);
  auto wire = [root, self](const char* name, void (DiceManager::*op)()) {
    if (Button* button = ButtonUnder(root, name))
      button->onClick.AddListener([self, op] {
        if (DiceManager* dice = self.Get()) (dice->*op)();
      });
  };
  wire("DiceRollBtn", &DiceManager::RollDice);
  wire("BuyDiceBtn", &DiceManager::BuyDice);
  wire("ViewAdsBtn", &DiceManager::ViewAds);
  wire("CloseBtn", &DiceManager::ClosePopup);
  wire("ReceivePackBtn", &DiceManager::ReceivePack);
}

void DiceManager::RegisterListeners() {
  // Dropping the old listeners first keeps a repeated call from handling each event twice.
  RemoveListeners();
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  Handle<DiceManager> self(this);
  _listeners.push_back(dispatcher.AddListener(ConsString::EventOpenDice, [self] {
    if (self) self->OpenPopup();
  }));
  // A change in dice touches three places: the notification badge, the amount in the popup and the
  // bound counter text.
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalDiceChange, [self] {
    if (!self) return;
    SetShown(Master::GetChildByName(nullptr, "NotificationDice"), GameDataManager::Dice() > 0);
    self->RedrawAmount();
    SetText(self->diceTxt, std::to_string(GameDataManager::Dice()));
  }));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalCoinChange, [self] {
    if (!self) return;
    self->RedrawBuyButton();
    SetText(self->coinTxt, std::to_string(GameDataManager::Coin()));
  }));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalHammerChange, [self] {
    if (self) SetText(self->hammerTxt, std::to_string(GameDataManager::Hammer()));
  }));
}

void DiceManager::RemoveListeners() {
  // The runtime may already be gone when this is called from OnDestroy, so it is asked for in the
  // form that can return null. The ids are dropped either way.
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

// --- drawing ---------------------------------------------------------------------------------

void DiceManager::DrawCells() {
  const std::vector<BoardDiceData>& cells = Board().lstBoardDiceData;
  for (size_t k = 0; k < cells.size(); ++k) {
    // Cells are matched by name, from Cell0 upwards in the order of the board data; a missing node
    // is skipped and the others are still drawn.
    GameObject* cell = NodeUnder(gameObject(), "Cell" + std::to_string(k));
    if (!cell) continue;
    // Any reward type other than Hammer gets the coin picture.
    if (GameObject* icon = NodeUnder(cell, "Icon"))
      if (Image* image = icon->GetComponent<Image>())
        image->picture = cells[k].rewardType == RewardType::Hammer ? "hammer" : "coin";
    if (GameObject* amount = NodeUnder(cell, "Amount"))
      if (Text* t = amount->GetComponent<Text>()) t->SetText(std::to_string(cells[k].value));
  }
}

// Rebuilds the whole display from the saved counters, so a board left in the middle of a loop
// comes back with its figure, ticks and loop count in place.
void DiceManager::SetupUi() {
  const DiceBoardConfig& board = Board();
  const int loops = GameDataManager::CurrentStepDice() / _totalCellInDiceBoard;
  GameObject* badge = Master::GetChildByName(nullptr, "NotificationDice");
  SetShown(badge, GameDataManager::Dice() > 0);
  // Tick i belongs to big reward i, and the shorter list ends the loop. With three loops done,
  // rewards set for loop 3 or earlier are ticked. Ticks are only switched on here; CheckReset
  // switches them off.
  for (size_t i = 0; i < board.lstBigRewardDiceData.size() && i < lstPositionTick.size(); ++i)
    if (board.lstBigRewardDiceData[i].loop <= loops) SetShown(lstPositionTick[i].Get(), true);
  PlaceFigure();
  RedrawRollButton();
  RedrawBuyButton();
  RedrawAmount();
  SetLoopText(loops);
  // Each label shows the loop at which its kind of big reward is due, not the amount. If two
  // entries share a type, the later one stays on the label.
  for (const BigRewardDiceData& big : board.lstBigRewardDiceData) {
    const std::string loop = std::to_string(big.loop);
    switch (big.rewardType) {
      case RewardType::Hammer:
        SetText(_loopHammerTxt, loop);
        break;
      case RewardType::Coin:
        SetText(_loopCoinTxt, loop);
        break;
      case RewardType::Pack:
        SetText(_loopPackTxt, loop);
        break;
      case RewardType::Dice:
        break;
    }
  }
  ShowNextPack(_packImg);
  // The lock: until either mode reaches the dice level the badge stays up as a teaser.
  const int unlockAt = Common::ProgressAppearDice();
  // Both modes have to be below the level for the lock to stay; one mode reaching it is enough to
  // hide LockDice and let the badge follow the dice count again.
  if (LevelKeys::LockLevel(GameType::Heroes) < unlockAt &&
      LevelKeys::LockLevel(GameType::Draw) < unlockAt) {
    SetShown(badge, true);
  } else {
    SetShown(Master::GetChildByName(nullptr, "LockDice"), false);
    SetShown(badge, GameDataManager::Dice() > 0);
  }
  RedrawCounters();
}

void DiceManager::RedrawCounters() {
  SetText(coinTxt, std::to_string(GameDataManager::Coin()));
  SetText(diceTxt, std::to_string(GameDataManager::Dice()));
  SetText(hammerTxt, std::to_string(GameDataManager::Hammer()));
}

// Both conditions matter: dice may be left while the figure is still moving.
void DiceManager::RedrawRollButton() {
  SetInteractable(_rollBtn, !_moving && GameDataManager::Dice() > 0);
}

void DiceManager::RedrawBuyButton() {
  SetInteractable(_buyBtn, GameDataManager::Coin() >= kDicePrice);
}

void DiceManager::RedrawAmount() {
  SetText(_amountDiceTxt, std::to_string(GameDataManager::Dice()));
}

// Shows finished loops against the board's total, such as 2/10 for two loops of ten.
void DiceManager::SetLoopText(int loops) {
  GameObject* node = _loopTxt.Get();
  Text* text = node ? node->GetComponentInChildren<Text>(true) : nullptr;
  if (text) text->SetText(std::to_string(loops) + "/" + std::to_string(Board().totalLoop));
}

void DiceManager::PlaceFigure() {
  GameObject* figure = _figure.Get();
  RectTransform* rect = figure ? figure->GetComponent<RectTransform>() : nullptr;
  const int cell = Cell();
  // A cell without a listed position leaves the figure where it stands.
  if (rect && cell < static_cast<int>(lstPositionInDiceBoard.size()))
    rect->anchoredPosition = lstPositionInDiceBoard[static_cast<size_t>(cell)];
}

void DiceManager::ShowFace(int face) {
  GameObject* node = _diceImg.Get();
  Image* image = node ? node->GetComponent<Image>() : nullptr;
  // Faces count from 1 and the pictures from 0, so face 6 uses entry 5. A face without a picture
  // keeps the last one shown.
  if (image && face >= 1 && face <= static_cast<int>(lstSpr.size()))
    image->picture = lstSpr[static_cast<size_t>(face - 1)];
}

// With no pack left the old picture stays, so callers that need to react to that case check
// NextDicePack themselves.
void DiceManager::ShowNextPack(const Handle<GameObject>& picture) {
  const int pack = NextDicePack();
  GameObject* node = picture.Get();
  Image* image = node ? node->GetComponent<Image>() : nullptr;
  if (pack >= 0 && image && GameDataManager::Instance())
    image->picture = GameDataManager::Instance()->GetSpritePack(pack);
}

// --- the popup -------------------------------------------------------------------------------

void DiceManager::OpenPopup() {
  GameObject* panel = _panel.Get();
  if (!panel) return;
  panel->SetActive(true);
  motion::PopOpen(panel);
  // Dice can change while the panel is closed, so the button and the counters are redrawn at each
  // opening.
  RedrawRollButton();
  RedrawCounters();
}

void DiceManager::ClosePopup() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  SetShown(_panel.Get(), false);
}

// --- the roll and the move -------------------------------------------------------------------

void DiceManager::RollDice() { Roll(Runtime::Current().random.Range(1, 7)); }

// A result outside 1 to 6, a move in progress or an empty dice count ends the call before anything
// is spent. Otherwise the die is paid at once, before the animation, and the result is fixed in
// _footStep.
void DiceManager::Roll(int result) {
  if (_moving || GameDataManager::Dice() <= 0 || result < 1 || result > 6) return;
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  RewardAds::PlayCue(ConsString::RollDice);
  _moving = true;
  GameDataManager::SetDice(GameDataManager::Dice() - 1);
  _footStep = result;
  RedrawRollButton();
  RedrawAmount();
  StartRoutine(RollAnimation());
}

// The random faces are only for show. After kRollFaces of them and one more wait, the face of the
// stored result appears and the move starts.
Routine DiceManager::RollAnimation() {
  Random& random = Runtime::Current().random;
  for (int i = 0; i < kRollFaces; ++i) {
    co_await Seconds(kFaceSeconds);
    ShowFace(random.Range(1, 7));
  }
  co_await Seconds(kFaceSeconds);
  ShowFace(_footStep);
  Step();
}

// Each call first handles the arrival on the current cell, then starts the next jump. A roll of 3
// therefore makes four calls: the first only departs, the next two arrive and depart, and the last
// finds _footStep at 0 and ends the move.
void DiceManager::Step() {
  const int steps = GameDataManager::CurrentStepDice();
  // A remainder of 0 is also true when a roll begins on the start cell, whose loop was counted
  // when the figure landed there. The flag is still false on that first call, so the loop is not
  // paid twice.
  if (steps % _totalCellInDiceBoard == 0 && _isFootStepStart) {
    // Landed on the start cell during this move: one more loop.
    const int loops = steps / _totalCellInDiceBoard;
    SetLoopText(loops);
    if (GameObject* loopTxt = _loopTxt.Get()) {
      TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
      // A pulse cut off halfway would leave the text enlarged, so the old tween is stopped and the
      // scale set back to 1 before the new one starts. Two yoyo loops make one way up and one way
      // back.
      tweens.KillTweens(loopTxt);
      loopTxt->transform.localScale = {1.0f, 1.0f, 1.0f};
      tweens.Scale(loopTxt, kPulseScale, kPulseSeconds).SetLoops(2, LoopType::Yoyo);
    }
    // The reward comes before the reset, because the reset hides the ticks and zeroes the counter.
    // On the last loop the tick just lit is cleared again along with the others.
    CheckBigReward(loops);
    CheckReset(loops);
    if (GameObject* sparks = _doneLoopPts.Get())
      motion::Burst(sparks, 30, static_cast<unsigned>(loops));
  }
  _isFootStepStart = true;
  if (_footStep <= 0) {
    EndMove();
    return;
  }
  --_footStep;
  RewardAds::PlayCue(ConsString::StepJump);
  // The counter moves before the jump, so Cell gives the landing cell for the target, and the next
  // Step sees the new count on arrival. After a reset it goes from 0 to 1, and the rest of the
  // roll continues on the new round.
  GameDataManager::SetCurrentStepDice(GameDataManager::CurrentStepDice() + 1);
  const int cell = Cell();
  GameObject* figure = _figure.Get();
  RectTransform* rect = figure ? figure->GetComponent<RectTransform>() : nullptr;
  if (!rect || cell >= static_cast<int>(lstPositionInDiceBoard.size())) {
    // The direct call goes no deeper than the steps left in the roll, since _footStep has already
    // been lowered.
    Step();  // nothing to show the jump with: the step counts all the same
    return;
  }
  // Jumps landing on cells 5 to 7 use a different easing from the rest.
  const Ease ease = cell >= 5 && cell <= 7 ? Ease::OutCubic : Ease::InOutQuint;
  Handle<DiceManager> self(this);
  Runtime::Current()
      .Service<TweenEngine>()
      .JumpAnchored(rect, lstPositionInDiceBoard[static_cast<size_t>(cell)], kJumpHeight, 1,
                    kJumpSeconds)
      .SetEase(ease)
      .OnComplete([self] {
        if (self) self->Step();
      });
}

// Goes from the last entry back and stops at the first one whose loop is not above the count,
// which relies on the list rising by loop. With rewards at 3, 5 and 10, loop 5 skips 10 and pays
// the second; loop 6 also stops at the second but pays nothing, as 5 is not 6.
void DiceManager::CheckBigReward(int loops) {
  const std::vector<BigRewardDiceData>& bigs = Board().lstBigRewardDiceData;
  for (size_t i = bigs.size(); i-- > 0;) {
    const BigRewardDiceData& big = bigs[i];
    if (big.loop > loops) continue;
    if (i < lstPositionTick.size()) SetShown(lstPositionTick[i].Get(), true);
    if (big.loop != loops) return;
    RewardAds::PlayCue(ConsString::ReceiveRewardDice);
    if (big.rewardType != RewardType::Pack) {
      Pay(big.rewardType, big.value);
      return;
    }
    if (NextDicePack() < 0) {
      // Every dice pack is owned: coins instead of an empty panel.
      Pay(RewardType::Coin, kCoinsForNoPack);
      return;
    }
    if (GameObject* loopTxt = _loopTxt.Get())
      if (Text* text = loopTxt->GetComponentInChildren<Text>(true))
        text->SetText("0/" + std::to_string(Board().totalLoop));
    // The pack is only shown here. It is granted in ReceivePack, when the player presses the
    // button on the panel.
    ShowNextPack(_rewardCharImg);
    SetShown(_rewardPackPanel.Get(), true);
    return;
  }
}

// The reset happens only on the start cell, so zeroing the counter keeps the figure's cell at 0
// and changes just the loop count.
void DiceManager::CheckReset(int loops) {
  if (loops < Board().totalLoop) return;
  GameDataManager::SetCurrentStepDice(0);
  for (const Handle<GameObject>& tick : lstPositionTick) SetShown(tick.Get(), false);
  ShowNextPack(_packImg);
}

void DiceManager::EndMove() {
  // Clearing this flag makes the next roll's first Step count as a departure. _moving has to be
  // cleared before the redraw, or the roll button would stay disabled.
  _isFootStepStart = false;
  _moving = false;
  RedrawRollButton();
  PayCell();
  RewardAds::PlayCue(ConsString::ReceiveRewardDice);
}

// Only the cell where the move ends is paid; cells passed on the way give nothing. A cell beyond
// the board data or one marked as a pack pays nothing either.
void DiceManager::PayCell() {
  const std::vector<BoardDiceData>& cells = Board().lstBoardDiceData;
  const int cell = Cell();
  if (cell >= static_cast<int>(cells.size())) return;
  const BoardDiceData& data = cells[static_cast<size_t>(cell)];
  if (data.rewardType != RewardType::Pack) Pay(data.rewardType, data.value);
}

void DiceManager::Pay(RewardType type, int value) {
  if (type == RewardType::Hammer) GameDataManager::SetHammer(GameDataManager::Hammer() + value);
  if (type == RewardType::Coin) GameDataManager::SetCoin(GameDataManager::Coin() + value);
  EffectSpinWheel::Show(_panel.Get(), type, value);
}

// --- the pack, buying and advertisements -----------------------------------------------------

void DiceManager::ReceivePack() {
  // The pack is looked up again at the press; -1 just closes the panel. The board's picture is
  // redrawn after the grant so that it can show the following pack.
  const int pack = NextDicePack();
  if (pack >= 0) AccessoriesManager::GrantPack(pack);
  SetShown(_rewardPackPanel.Get(), false);
  ShowNextPack(_packImg);
}

void DiceManager::BuyDice() {
  // The price is checked here as well as on the button, so a direct call cannot take the coins
  // below zero.
  if (GameDataManager::Coin() < kDicePrice) return;
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  GameDataManager::SetCoin(GameDataManager::Coin() - kDicePrice);
  RedrawBuyButton();
  GameDataManager::SetDice(GameDataManager::Dice() + kDiceBought);
  RedrawAmount();
  // A player who had no dice left had a disabled roll button, which the bought dice make usable
  // again.
  RedrawRollButton();
}

void DiceManager::ViewAds() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  Handle<DiceManager> self(this);
  RewardAds::Ask(
      [self] {
        // The dice are credited before the handle is tested, so the reward is kept even if this
        // component has gone while the advertisement ran. Only the redraws depend on it.
        GameDataManager::SetDice(GameDataManager::Dice() + kDiceForAd);
        RewardAds::LogSuccess(kAdPosition);
        const std::string scene = Runtime::Current().ActiveSceneName();
        // The flag is raised only while one of these two scenes is active; dice earned in another
        // scene leave it as it was.
        if (scene == ConsString::MainGame || scene == ConsString::DrawMaster)
          Common::IsBeforeViewReward() = true;
        if (!self) return;
        self->RedrawRollButton();
        self->RedrawAmount();
        self->WatchAdButton();
      },
      [self] {
        RewardAds::LogFailure(kAdPosition);
        if (self) self->WatchAdButton();
      });
}

// Called at start and again after either outcome of an advertisement. The callback only switches
// the button on, and tests the handle because it may run after this component is gone.
void DiceManager::WatchAdButton() {
  Handle<DiceManager> self(this);
  Master::WaitCheckAdsStatusRepeatAndDo(kAdPollPeriod, [self] {
    if (self) SetInteractable(self->_adsBtn, true);
  });
}

}  // namespace pq
