#pragma once

#include "heroes/level_ui.h"
#include "platform/engine/object.h"

#include <array>

namespace pq {

class Button;
class GameObject;
class Text;

/// The plain interface of "MainGame": the level caption, the coin counter (the level's bonus
/// coins), three hearts, home and replay, and after the end of the level a plain result: a
/// win pays the bonus, unlocks the next level and offers next, replay and home; a loss saves
/// the coins and lives and offers replay and home.
///
/// It finds its nodes by name under its own object: "LevelText", "CoinText", "Heart1" to
/// "Heart3", "HomeBtn", "ReplayBtn", "NextBtn" (skips the level), "WinPanel" (with
/// "BonusText", "WinNextBtn", "WinReplayBtn", "WinHomeBtn") and "FailPanel" (with
/// "FailReplayBtn", "FailHomeBtn").
/// A node that is missing is simply left out.
///
/// Content: {"type": "PlainLevelUi"}
class PlainLevelUi final : public LevelUi {
 public:
  /// Seconds between the end of the level and the result.
  static constexpr double kResultDelay = 2.0;

  void ShowGameClear() override;
  void ShowGameOver() override;
  void UpdateLife(int life) override;
  void ShowCoinText(int coin) override;

  void Awake() override;
  void Start() override;

  // Button actions (also what scripts press).
  void GoHome();
  void Replay();
  void NextLevel();
  /// Moves on without winning, as a won newest level would (one more level unlocks).
  void SkipLevel();

 private:
  Routine WinSequence();
  Routine LoseSequence();
  GameObject* Node(const char* name) const;
  void Wire(const char* name, void (PlainLevelUi::*action)());

  Handle<Text> _levelText;
  Handle<Text> _coinText;
  Handle<Text> _bonusText;
  std::array<Handle<GameObject>, 3> _hearts;
  Handle<GameObject> _winPanel;
  Handle<GameObject> _failPanel;
  /// The level just won, for a replay after the next one was unlocked.
  int _wonLevel = 0;
  bool _ended = false;
};

}  // namespace pq
