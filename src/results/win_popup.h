#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <string>

namespace pq {

class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;

/// The level-complete popup of both level scenes. During a level the bonus coins are kept in
/// `WinBonus` (`bonusCoin`); at a win ("EventGamWin") it waits 2 s, advances the level
/// counters, shows the result, pays the coins (and a die half the time), then runs either the
/// hammer bonus (every sixth win) or one step of the outfit progress bar, whose fourth step
/// offers an outfit for a rewarded advertisement. The win's hammers are paid by `NextLevel`,
/// tripled after a rewarded advertisement.
///
/// Nodes found by name under its object: "ResultPanel", "LevelTxt", "CoinWinTxt",
/// "HammerWinTxt", "RewardHammerTxt", "MultiHammerBigBtn", "NextLevelBigBtn", "BackHomeBtn",
/// "ReplayGameBtn", "ShowShopBtn", "BubbleCharImg", "DiceRewardPanel", "DiceTxt",
/// "HammerRewardPanel", "ProgressImg", "ProgressTxt", "RewardPackPanel", "RewardCharImg",
/// "ReceivePackBtn", "SkipPackBtn", "InternetOffline", "RatePopup" (with "CloseRatePopupBtn",
/// "RateHighBtn", "RateLowBtn"), and the hammer bonus: "HammerPanel", "HammerFigure",
/// "ActionHammerTxt", "ActionHammerBtn", "SkipHammerBtn", "SkipHammerTxt", "VideoHammerImg",
/// "HammerRewardImg", "RewardHammerSuperHit", "LoadingImg", "LoadingSkipHammer",
/// "CountdownTxt", "FxReward1st", "FxReward2nd", "FxReward3rd".
///
/// Content: {"type": "WinPopup"}; the store page of the rate prompt is the setting
/// "store/pageUrl".
class WinPopup final : public Component {
 public:
  /// Delay from the win to the result, in game seconds.
  static constexpr double kResultDelay = 2.0;
  static constexpr int kFreeHitCoins = 200;
  static constexpr int kSuperHitHammers = 15;

  /// The scene's popup; null outside a level scene.
  static WinPopup* Instance();

  /// Hammers won at this win (2 to 4) and what a rewarded advertisement pays instead.
  int bonusHammer = 0;
  /// The rate-prompt counter, mirrored in "RateInt".
  int RateInt = 0;
  /// The store page address (setting "store/pageUrl").
  std::string RateLink;
  Handle<GameObject> ratePopup;

  /// The way on from the popup: pays the hammers (tripled with `isRewardVideo`), shows a
  /// "win_game" interstitial unless `isSkipAds` or a rewarded advertisement just paid out in
  /// this level scene, and loads the mode's level scene. Does nothing while the outfit
  /// progress bar moves.
  void NextLevel(bool isRewardVideo = false, bool isSkipAds = false);
  /// The two answers of the rate prompt: a high rating opens the store page and never asks
  /// again; either closes the prompt after 0.5 s.
  void rateBtn(bool HighRate);

  // The hammer bonus.
  void HammerHit();
  void HammerSkipHit() { NextLevel(false, false); }

  /// The win has been worked through (level advanced, result shown): what the top win bar
  /// waits for at the 2 s mark.
  bool HasShownResult() const { return _resultShown; }
  bool IsHammerPanelAppear() const { return _isHammerPanelAppear; }
  bool IsFinishAnimProgressPack() const { return _isFinishAnimProgressPack; }
  int RewardHammer() const { return _rewardHammer; }
  int TypeReward() const { return _typeReward; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void CallBackEventGameWin();
  void WinStep();
  void AdvanceLevel();
  void ShowResult();
  /// Confetti over the card and the level's coins flying to the coin counter.
  void Celebrate();
  void PayCoinsAndDice();
  Routine ProgressStep();
  void OpenRewardPackPanel();
  void ReceivePack();
  void MultiHammer();
  void DrawProgress(float value, bool roundUp);
  // Hammer bonus (hammer_bonus.cpp).
  void CheckHammerBonus();
  void ChooseHammerPrize();
  void AfterFreeHit();
  void AfterSuperHit();
  void GivePrize();
  void PlayHammer(const char* animation, bool loop, void (WinPopup::*onComplete)());

  GameObject* Node(const char* name) const;
  Button* ButtonOf(const char* name) const;
  Text* TextOf(const char* name) const;
  Image* ImageOf(const char* name) const;
  void SetText(const char* name, const std::string& text) const;
  void Show(const char* name, bool shown) const;
  void SetPressable(const char* name, bool pressable) const;

  int _rewardHammer = 0;
  bool _isFinishAnimProgressPack = true;
  bool _isHammerPanelAppear = false;
  bool _isHammerFreeHit = false;
  int _typeReward = 2;
  int _indexHammerPack = 0;
  int _indexGamePlayPack = 0;
  bool _resultShown = false;
  bool _won = false;
  bool _leaving = false;
  Handle<SkeletonGraphic> _hammer;
  ListenerId _winListener = 0;
};

}  // namespace pq
