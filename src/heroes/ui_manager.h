#pragma once

#include "heroes/level_ui.h"
#include "platform/engine/object.h"

#include <array>
#include <string>
#include <vector>

namespace pq {

class Button;
class GameObject;
class Image;
class Text;

/// The interface of the Heroes level scene "MainGame": the fade-in of every level start, the
/// level caption, the strip of the current group of five levels, the hearts of the bar and of
/// the failure panel, the coin counter, the bar's and the failure panel's buttons, and the two
/// end sequences the referee starts. The level-complete popup comes up on its own at a win.
///
/// Its nodes are found by name under its own object (a missing one is left out):
///   "gameUIPanel" (the bar), "loadingPanel" with the full-screen picture "loadingMask",
///   "failResultPanel", "levelTextInGame", "coinGamePlayText", "coinGameOverText",
///   "frontLife1" … "frontLife3" (failure panel), "frontLifeInGame1" … "frontLifeInGame3" (bar),
///   "LevelIcon1" … "LevelIcon5" (pictures of the strip) each with a child "Done",
///   buttons "replayBtn", "skipPopupFailedBtn", "skipGamePlayBtn", "moreLiveBtn",
///   "HomeBtn", "ReplayBtn" (bar), "BackHomeFailedBtn".
///
/// Content: {"type": "UIManager", "spriteLst": ["coins", "big_coin", "goblin", "princess"]}
/// (`spriteLst`: the strip picture of each level type, in `LEVEL_TYPE` order).
class UIManager final : public LevelUi {
 public:
  /// Seconds from the end of the level to its result.
  static constexpr double kResultDelay = 2.0;
  /// How fast the cover clears: opacity per second of game time.
  static constexpr float kFadeSpeed = 0.35f;
  /// The camera's view height when it closes in on the hero at the end of a level.
  static constexpr float kEndViewHeight = 5.0f;

  /// The current one; null outside "MainGame".
  static UIManager* _instance();

  // --- scene references ----------------------------------------------------------------------
  Handle<GameObject> gameUIPanel;
  Handle<GameObject> loadingPanel;
  Handle<Image> loadingMask;
  Handle<GameObject> failResultPanel;
  Handle<Button> replayBtn;
  Handle<Button> skipPopupFailedBtn;
  Handle<Button> skipGamePlayBtn;
  Handle<Button> moreLiveBtn;
  Handle<Text> levelTextInGame;
  Handle<Text> coinGamePlayText;
  Handle<Text> coinGameOverText;
  std::array<Handle<Image>, 5> iconLst;
  std::array<Handle<GameObject>, 5> doneLst;
  /// Strip picture per `LEVEL_TYPE`.
  std::vector<std::string> spriteLst{"coins", "big_coin", "goblin", "princess"};
  Handle<GameObject> frontLife1, frontLife2, frontLife3;
  Handle<GameObject> frontLifeInGame1, frontLifeInGame2, frontLifeInGame3;

  // --- called by the referee -----------------------------------------------------------------
  /// The win sequence: the level-type bonus and the lives at once; after 2 s "level_pass",
  /// the camera on the hero, one more level towards the accessories shop's popup.
  void ShowGameClear() override;
  /// The lose sequence: after 2 s the coins and lives are saved, the failure panel shows, the
  /// camera closes in on the hero and a "game_over" interstitial is asked for.
  void ShowGameOver() override;
  void UpdateLife(int life) override;
  void ShowCoinText(int coin) override;
  /// Writes `coin` in decimal into `text`.
  static void ShowCoinText(Text* text, int coin);

  // --- buttons -------------------------------------------------------------------------------
  void BackHomeFromGamePlay();
  void ReplayGame();
  /// Skips the level for a rewarded advertisement; without one the level starts again.
  void SkipLevel();
  /// One more life (up to 3) for a rewarded advertisement.
  void BuyMoreLife();
  /// Next level for a rewarded advertisement (the current level only moves on).
  void DoubleCoin();
  /// With `isRewardVideo`: the current level moves on by one and "MainGame" loads.
  void NextLevel(bool isRewardVideo);
  /// Stores `_level` as the current level and runs the fade-in again (nothing is rebuilt).
  void LoadLevel(int _level);

  /// The strip of the group of five around the current level.
  void SetupLevelPath();
  /// The first level of the strip that holds `level`, minus one.
  static int GroupStart(int level);

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;

 private:
  Routine FadeIn();
  Routine WinSequence();
  Routine LoseSequence();
  /// The camera's x and y go to the hero's local x and y; its view height to 5.
  void LookAtHero();
  void AddToPopupShopProgress();
  void Wire(const char* node, void (UIManager::*action)());

  /// Each end sequence runs at most once, but a level won and then lost (a goblin reaching the
  /// princess just after the hero did) runs both, so each has its own guard.
  bool _winShown = false;
  bool _loseShown = false;
};

}  // namespace pq
