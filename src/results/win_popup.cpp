/*
 * Runs the level-complete popup from the win event to the loading of the next scene. Start wires
 * the buttons and listens for the win; after a delay WinStep advances the level, shows and pays
 * the result, and then either leaves the screen to the hammer bonus or celebrates and moves the
 * pack progress bar. The ways on to the next level meet in NextLevel, which pays the hammers once.
 * Two flags guard it: _isFinishAnimProgressPack while the bar moves and _leaving after the first
 * exit.
 */
#include "results/win_popup.h"

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/counter.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/scene_flow.h"
#include "core/singleton.h"
#include "heroes/liquid_spawner.h"
#include "heroes/win_bonus.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/web_page.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/text.h"
#include "services/reward_ads.h"
#include "services/tracker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pq {
namespace {

/// The win's celebration: confetti cards, and one flying coin for every five won (3 to 8).
constexpr int kConfetti = 40;
constexpr int kCoinsPerFlyingCoin = 5;
constexpr int kMinFlyingCoins = 3;
constexpr int kMaxFlyingCoins = 8;
/// The level's coin counter the coins fly to.
constexpr const char* kCoinCounter = "CoinBoxIcon";

/// The rate prompt shows at these counter values (the fourth and ninth level start).
constexpr int kRateAt1 = 3;
constexpr int kRateAt2 = 8;
/// The counter after a high rating: past both, for good.
constexpr int kRateDone = 10;

}  // namespace

WinPopup* WinPopup::Instance() { return SingletonInstance<WinPopup>(); }

// Nodes are looked up by name on each call. A missing node or component gives null, which SetText
// and SetPressable skip, so a scene may leave out parts of the popup.
GameObject* WinPopup::Node(const char* name) const { return NodeUnder(gameObject(), name); }
Button* WinPopup::ButtonOf(const char* name) const { return ButtonUnder(gameObject(), name); }
Text* WinPopup::TextOf(const char* name) const {
  GameObject* node = Node(name);
  return node ? node->GetComponent<Text>() : nullptr;
}
Image* WinPopup::ImageOf(const char* name) const {
  GameObject* node = Node(name);
  return node ? node->GetComponent<Image>() : nullptr;
}
void WinPopup::SetText(const char* name, const std::string& text) const {
  if (Text* t = TextOf(name)) t->SetText(text);
}
void WinPopup::Show(const char* name, bool shown) const { SetShown(Node(name), shown); }
void WinPopup::SetPressable(const char* name, bool pressable) const {
  if (Button* b = ButtonOf(name)) b->interactable = pressable;
}

void WinPopup::Awake() {
  RememberInstance(this);
  // The coin count outlives the scene. Without this reset, PayCoinsAndDice would pay the previous
  // level's coins again.
  WinBonus::Current().bonusCoin = 0;
  RateLink = Runtime::Current().settings.String("store/pageUrl");
}

void WinPopup::AssignObjects() {
  auto wire = [this](const char* name, std::function<void()> action) {
    if (Button* b = ButtonOf(name)) b->onClick.AddListener(std::move(action));
  };
  wire("NextLevelBigBtn", [this] { NextLevel(false, false); });
  wire("MultiHammerBigBtn", [this] { MultiHammer(); });
  // This exit doesn't pass through NextLevel, so it adds no bonus hammers. Routines are stopped
  // first so that the progress bar doesn't go on during the load.
  wire("BackHomeBtn", [this] {
    StopAllRoutines();
    RewardAds::HideBanner();
    SceneManager::LoadScene(ConsString::MainHome);
  });
  // The level scene of the mode played: a Draw win replays in "DrawMaster".
  wire("ReplayGameBtn", [] { SceneFlow::LoadCurrentModeLevel(); });
  wire("ShowShopBtn", [] { Runtime::Current().dispatcher.Send(ConsString::EventOpenShop); });
  wire("CloseRatePopupBtn", [this] { SetShown(ratePopup.Get(), false); });
  wire("RateHighBtn", [this] { rateBtn(true); });
  wire("RateLowBtn", [this] { rateBtn(false); });
  wire("ReceivePackBtn", [this] { ReceivePack(); });
  wire("SkipPackBtn", [this] { NextLevel(false, false); });
  wire("ActionHammerBtn", [this] { HammerHit(); });
  wire("SkipHammerBtn", [this] { HammerSkipHit(); });
  ratePopup = Handle<GameObject>(Node("RatePopup"));
  if (GameObject* figure = Node("HammerFigure"))
    _hammer = Handle<SkeletonGraphic>(figure->GetComponent<SkeletonGraphic>());
}

void WinPopup::Start() {
  // Has to come first: it sets ratePopup, which the rate prompt below opens.
  AssignObjects();
  Handle<WinPopup> self(this);
  _winListener = Runtime::Current().dispatcher.AddListener(ConsString::EventGameWin, [self] {
    if (self) self->CallBackEventGameWin();
  });
  SetText("CoinWinTxt", "0");
  DrawProgress(GameDataManager::CurProgressPackGame(), false);

  PreferencesStore& prefs = Runtime::Current().Prefs();
  // The first start stores 0 and shows no prompt. Later starts add one each, so the fourth reaches
  // 3 and the ninth reaches 8.
  if (prefs.HasKey(ConsString::RateInt)) {
    RateInt = OneMore(prefs.GetInt(ConsString::RateInt));
    prefs.SetInt(ConsString::RateInt, RateInt);
    if (RateInt == kRateAt1 || RateInt == kRateAt2) motion::OpenPanel(ratePopup.Get());
  } else {
    prefs.SetInt(ConsString::RateInt, 0);
  }
}

void WinPopup::OnDestroy() {
  if (_winListener) Runtime::Current().dispatcher.RemoveListener(_winListener);
  _winListener = 0;
}

// Fills the bar with the exact fraction and rounds only the text. With a goal of 8, a value of 1
// is 12.5 percent: the resting bar reads 12%, the moving one 13%.
void WinPopup::DrawProgress(float value, bool roundUp) {
  const int goal = Common::ProgressReceivePack();
  if (Image* bar = ImageOf("ProgressImg")) bar->fillAmount = value / static_cast<float>(goal);
  const double percent = value * 100.0 / goal;
  // The resting bar rounds halves to even; the moving one rounds up.
  const long shown = roundUp ? static_cast<long>(std::ceil(percent)) : std::lrint(percent);
  SetText("ProgressTxt", std::to_string(shown) + "%");
}

void WinPopup::CallBackEventGameWin() {
  // A repeated win event must not raise the league score or schedule a second payout.
  if (_won) return;
  _won = true;
  for (LiquidSpawner* spawner : Runtime::Current().FindObjectsOfType<LiquidSpawner>())
    spawner->gameObject()->SetActive(false);
  RewardAds::PlayCue(ConsString::OpenPopupFx);
  // Only logged, because PlayHammer can carry on without the figure.
  if (!_hammer) Runtime::Current().log.Error("the hammer bonus has no figure (\"HammerFigure\")");
  Common::LeagueScore() = OneMore(Common::LeagueScore());
  Invoke(kResultDelay, [this] { WinStep(); });
}

// The order matters. CheckHammerBonus decides _isHammerPanelAppear, which the last two lines read,
// and _resultShown is set after it so that the top bar, which waits for the result, can already
// find the hammer panel. On a hammer win the pack progress doesn't move.
void WinPopup::WinStep() {
  AdvanceLevel();
  ShowResult();
  PayCoinsAndDice();
  CheckHammerBonus();
  _resultShown = true;
  if (!_isHammerPanelAppear) Celebrate();
  if (!_isHammerPanelAppear) StartRoutine(ProgressStep());
}

void WinPopup::AdvanceLevel() {
  const GameType mode = Common::TypeGame();
  const LevelAdvance advance = LevelKeys::AdvanceAfterWin(mode);
  Tracker::LogLevelAdvanceMilestone(mode, advance.previousLevel);
}

void WinPopup::ShowResult() {
  Runtime& rt = Runtime::Current();
  // The upper bound is excluded, as where Range picks list indices, so this gives 2, 3 or 4. Both
  // amounts are fixed here, and NextLevel pays one of them: a bonus of 3 becomes 9 after a
  // rewarded advertisement.
  bonusHammer = rt.random.Range(2, 5);
  motion::OpenPanel(Node("ResultPanel"));
  SetText("LevelTxt", "LEVEL " + std::to_string(LevelKeys::CurrentLevel(Common::TypeGame())));
  // Decided once, when the result appears; an advertisement that becomes ready later doesn't bring
  // the button up.
  Show("MultiHammerBigBtn", RewardAds::IsReady());
  _rewardHammer = bonusHammer * 3;
  SetText("RewardHammerTxt", std::to_string(_rewardHammer));
  SetText("HammerWinTxt", std::to_string(bonusHammer));
  SetText("CoinWinTxt", std::to_string(WinBonus::Current().bonusCoin));
  if (Image* bubble = ImageOf("BubbleCharImg")) {
    const int pack = GameDataManager::CurPack();
    if (GameDataManager* data = GameDataManager::Instance())
      bubble->picture = data->GetSpritePack(pack < 0 ? 0 : pack);
  }
}

void WinPopup::Celebrate() {
  Runtime& rt = Runtime::Current();
  // The win is celebrated: confetti over the card, and the level's coins fly to the counter.
  motion::Burst(Node("ResultTitle"), kConfetti,
                static_cast<unsigned>(LevelKeys::CurrentLevel(Common::TypeGame())));
  // The division drops the remainder before the limits apply: 12 coins give 2, raised to 3; 27
  // give 5; 60 give 12, cut to 8.
  const int coins = WinBonus::Current().bonusCoin;
  if (coins > 0)
    motion::FlyPictures(Node("CoinWinIcon"), rt.Find(kCoinCounter), "coin",
                        std::clamp(coins / kCoinsPerFlyingCoin, kMinFlyingCoins, kMaxFlyingCoins));
}

void WinPopup::PayCoinsAndDice() {
  // Coins and the die are stored as soon as the result shows, whichever exit the player takes; the
  // hammers wait for NextLevel.
  GameDataManager::SetCoin(GameDataManager::Coin() + WinBonus::Current().bonusCoin);
  const bool die = Runtime::Current().random.Range(0, 2) == 1;
  if (die) {
    SetText("DiceTxt", "+ 1");
    GameDataManager::SetDice(GameDataManager::Dice() + 1);
  }
  Show("DiceRewardPanel", die);
  Show("HammerRewardPanel", false);
}

Routine WinPopup::ProgressStep() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  const int count = accessories ? static_cast<int>(accessories->lstPackGamePlay.size()) : 0;
  // Drawn before the bar moves and kept, so the reward panel's picture and ReceivePack refer to
  // the same pack.
  _indexGamePlayPack = count > 0 ? Runtime::Current().random.Range(0, count) : 0;
  // While this is false, NextLevel and MultiHammer ignore presses, so the player can't leave
  // halfway through the bar's step.
  _isFinishAnimProgressPack = false;
  co_await Seconds(0.5);
  const float goal = static_cast<float>(Common::ProgressReceivePack());
  // The end point is fixed before the loop, because the loop changes the stored progress it is
  // derived from.
  const float target = GameDataManager::CurProgressPackGame() + 1.0f;
  Runtime& rt = Runtime::Current();
  while (target > GameDataManager::CurProgressPackGame() &&
         GameDataManager::CurProgressPackGame() < goal) {
    // The bar moves 3 units a second, so one win takes about a third of a second. The minimum
    // makes it land exactly on the target, which ends the loop: from 2 with frames of 0.1 s it
    // goes 2.3, 2.6, 2.9, 3.
    const float value =
        std::min(target, GameDataManager::CurProgressPackGame() + rt.time.deltaTime * 3.0f);
    GameDataManager::SetCurProgressPackGame(value);
    DrawProgress(value, true);
    co_await NextFrame();
  }
  _isFinishAnimProgressPack = true;
  // Rounding allows for float steps: with a goal of 5, a target of 4.9999 still earns the pack.
  if (std::lrint(target) >= Common::ProgressReceivePack()) OpenRewardPackPanel();
}

void WinPopup::OpenRewardPackPanel() {
  // Cleared before the list is checked, so the count starts over whether or not there is a pack to
  // offer.
  GameDataManager::SetCurProgressPackGame(0.0f);
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  // With every outfit of this source owned there is nothing to offer: the bar simply
  // starts over.
  if (!accessories || accessories->lstPackGamePlay.empty()) {
    DrawProgress(0.0f, false);
    return;
  }
  motion::OpenPanel(Node("RewardPackPanel"));
  if (Image* picture = ImageOf("RewardCharImg")) {
    const int pack = accessories->lstPackGamePlay[static_cast<size_t>(_indexGamePlayPack)];
    if (GameDataManager* data = GameDataManager::Instance())
      picture->picture = data->GetSpritePack(pack);
    picture->SetNativeSize();
  }
  // Unpressable until the check below finds an advertisement, since the pack is given only for
  // watching one.
  SetPressable("ReceivePackBtn", false);
  Handle<WinPopup> self(this);
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [self] {
    if (!self) return;
    self->SetPressable("ReceivePackBtn", true);
    self->Show("InternetOffline", false);
  });
}

void WinPopup::ReceivePack() {
  Handle<WinPopup> self(this);
  RewardAds::Ask(
      [self] {
        AccessoriesManager* accessories = AccessoriesManager::Instance();
        if (!self || !accessories || accessories->lstPackGamePlay.empty()) return;
        RewardAds::PlayCue(ConsString::GetRewardFx);
        // The list may have become shorter since the index was drawn, so the index is held to the
        // last entry. The early return above rules out an empty list, for which size() - 1 would
        // wrap around.
        const size_t at = std::min(static_cast<size_t>(self->_indexGamePlayPack),
                                   accessories->lstPackGamePlay.size() - 1);
        const int pack = accessories->lstPackGamePlay[at];
        GameDataManager::SetCurPack(pack);
        accessories->UnlockPack(pack);
        RewardAds::LogSuccess("receive_outfit");
        // The player has just watched an advertisement, so the interstitial is skipped. The
        // ordinary hammer bonus is still paid.
        self->NextLevel(false, true);
      },
      [self] {
        RewardAds::LogFailure("receive_outfit");
        if (self) self->NextLevel(false, true);
      });
}

void WinPopup::MultiHammer() {
  // Checked before the advertisement starts: NextLevel refuses to act while the bar moves, and the
  // reward would be lost after watching.
  if (!_isFinishAnimProgressPack) return;
  Handle<WinPopup> self(this);
  RewardAds::Ask(
      [self] {
        RewardAds::LogSuccess("x2_coin");
        if (self) self->NextLevel(true, true);
      },
      [self] {
        RewardAds::LogFailure("x2_coin");
        if (self) self->NextLevel(false, true);
      });
}

// Pays the tripled or the plain hammer bonus, shows an interstitial if allowed, and loads the
// level scene of the current mode.
void WinPopup::NextLevel(bool isRewardVideo, bool isSkipAds) {
  // One way out per win: a second press while the next scene loads pays nothing more.
  if (!_isFinishAnimProgressPack || _leaving) return;
  _leaving = true;
  GameDataManager::SetHammer(GameDataManager::Hammer() +
                             (isRewardVideo ? _rewardHammer : bonusHammer));
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  // A reference, so the assignment below clears the shared flag itself. A rewarded view therefore
  // spares the player one interstitial, and the next exit can show one again.
  bool& justRewarded = Common::IsBeforeViewReward();
  if (!isSkipAds && !justRewarded) RewardAds::ShowInterstitial("win_game");
  justRewarded = false;
  SceneFlow::LoadCurrentModeLevel();
}

void WinPopup::rateBtn(bool HighRate) {
  Invoke(0.5, [this, HighRate] {
    if (HighRate) {
      OpenWebPage(Runtime::Current(), RateLink);
      SetShown(ratePopup.Get(), false);
      // Stored as 10, the counter only grows from there at later starts and never meets 3 or 8
      // again. A low rating leaves it alone, so a prompt closed at 3 comes back at 8.
      RateInt = kRateDone;
      Runtime::Current().Prefs().SetInt(ConsString::RateInt, RateInt);
    } else {
      SetShown(ratePopup.Get(), false);
    }
  });
}

}  // namespace pq
