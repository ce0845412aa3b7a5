/*
 * Runs a level's on-screen counters and buttons and turns its end into a saved result. Awake finds
 * the nodes and connects the buttons, and Start writes the caption. The first call that reports a
 * win or a loss sets a shared flag and starts a delayed routine, which stores coins and progress
 * before it shows its panel. The win routine also records the level just won, and that number
 * decides what replay and skip do afterwards.
 */
#include "heroes/plain_level_ui.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/scene_flow.h"
#include "heroes/game_manager.h"
#include "heroes/level_manager.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace pq {
namespace {

/// The level-type bonus of a win.
int TypeBonus(LevelManager::LEVEL_TYPE type) {
  // The result is added to the coins already collected: a PRINCESS level with 7 bonus coins ends
  // at 37.
  switch (type) {
    case LevelManager::LEVEL_TYPE::BIG_COIN:
      return 20;
    case LevelManager::LEVEL_TYPE::PRINCESS:
      return 30;
    case LevelManager::LEVEL_TYPE::GOBLIN:
      return 10;
    case LevelManager::LEVEL_TYPE::COIN:
      return 0;
  }
  return 0;
}

void PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

}  // namespace

GameObject* PlainLevelUi::Node(const char* name) const { return gameObject()->FindDeep(name); }

void PlainLevelUi::Wire(const char* name, void (PlainLevelUi::*action)()) {
  GameObject* node = Node(name);
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  // A missing node, or one without a Button, leaves this action unconnected and the others
  // unaffected.
  if (!button) return;
  button->onClick.AddListener([this, action] {
    PlayCue(ConsString::ClickBtnFx);
    (this->*action)();
  });
}

void PlainLevelUi::Awake() {
  auto text = [this](const char* name) {
    GameObject* node = Node(name);
    return Handle<Text>(node ? node->GetComponent<Text>() : nullptr);
  };
  _levelText = text("LevelText");
  _coinText = text("CoinText");
  _bonusText = text("BonusText");
  const char* hearts[] = {"Heart1", "Heart2", "Heart3"};
  for (size_t i = 0; i < _hearts.size(); ++i) _hearts[i] = Handle<GameObject>(Node(hearts[i]));
  _winPanel = Handle<GameObject>(Node("WinPanel"));
  _failPanel = Handle<GameObject>(Node("FailPanel"));
  // Both panels start hidden; only the matching end sequence shows one, after its results are
  // stored.
  if (_winPanel) _winPanel->SetActive(false);
  if (_failPanel) _failPanel->SetActive(false);
  Wire("HomeBtn", &PlainLevelUi::GoHome);
  Wire("ReplayBtn", &PlainLevelUi::Replay);
  Wire("NextBtn", &PlainLevelUi::SkipLevel);
  Wire("WinNextBtn", &PlainLevelUi::NextLevel);
  Wire("WinReplayBtn", &PlainLevelUi::Replay);
  Wire("WinHomeBtn", &PlainLevelUi::GoHome);
  Wire("FailReplayBtn", &PlainLevelUi::Replay);
  Wire("FailHomeBtn", &PlainLevelUi::GoHome);
}

void PlainLevelUi::Start() {
  if (Text* caption = _levelText.Get())
    caption->SetText("LEVEL " + std::to_string(LevelKeys::CurrentLevel(Common::TypeGame())));
}

void PlainLevelUi::UpdateLife(int life) {
  // A count outside 0 to 3 is ignored and the hearts keep their last state. With 2, the first two
  // show and the third hides.
  if (life < 0 || life > 3) return;
  for (size_t i = 0; i < _hearts.size(); ++i)
    if (GameObject* heart = _hearts[i].Get()) heart->SetActive(static_cast<int>(i) < life);
}

void PlainLevelUi::ShowCoinText(int coin) {
  if (Text* counter = _coinText.Get()) counter->SetText(std::to_string(coin));
}

void PlainLevelUi::ShowGameClear() {
  if (_ended) return;
  // One flag serves both endings, so a loss reported after a win, or the reverse, is dropped.
  _ended = true;
  WinBonus& bonus = WinBonus::Current();
  if (LevelManager* levels = LevelManager::_instance())
    bonus.bonusCoin += TypeBonus(levels->CurrentLevelType());
  // The counter shows the full bonus at once, while the coins are paid only after the delay in
  // WinSequence.
  ShowCoinText(bonus.bonusCoin);
  if (GameManager* gm = GameManager::instance())
    Runtime::Current().Prefs().SetInt(ConsString::Life, gm->_life);
  StartRoutine(WinSequence());
}

void PlainLevelUi::ShowGameOver() {
  if (_ended) return;
  _ended = true;
  StartRoutine(LoseSequence());
}

Routine PlainLevelUi::WinSequence() {
  co_await Seconds(kResultDelay);
  PlayCue(ConsString::LevelPassSound);
  // The result pays what the level earned and unlocks the next level at once, so leaving by
  // any button keeps it.
  int bonus = WinBonus::Current().bonusCoin;
  GameDataManager::SetCoin(GameDataManager::Coin() + bonus);
  // Cleared once paid, so the same coins cannot be paid again; the text below uses the local copy
  // for that reason.
  WinBonus::Current().bonusCoin = 0;
  // From here on _wonLevel is the level before the advance, which switches Replay and SkipLevel to
  // their after-win behaviour.
  _wonLevel = LevelKeys::AdvanceAfterWin(Common::TypeGame()).previousLevel;
  GameDataManager::SetCurProgressPopupShop(GameDataManager::CurProgressPopupShop() + 1);
  if (Text* text = _bonusText.Get()) text->SetText("+" + std::to_string(bonus));
  if (_winPanel) _winPanel->SetActive(true);
}

Routine PlainLevelUi::LoseSequence() {
  co_await Seconds(kResultDelay);
  Runtime& rt = Runtime::Current();
  if (GameManager* gm = GameManager::instance()) {
    // This replaces the stored coins with the manager's total, where a win adds to them.
    GameDataManager::SetCoin(gm->currentCoin);
    rt.Prefs().SetInt(ConsString::Life, gm->_life);
  }
  PlayCue(ConsString::LevelFailSound);
  GameDataManager::SetCurProgressPopupShop(GameDataManager::CurProgressPopupShop() + 1);
  if (_failPanel) _failPanel->SetActive(true);
}

void PlainLevelUi::GoHome() { SceneFlow::GoHome(); }

// If level 12 was won, 12 is stored as current again before the reload. Without a recorded win the
// current level is left alone.
void PlainLevelUi::Replay() {
  // After a win the current level has moved on; a replay plays the level just won.
  if (_wonLevel > 0) LevelKeys::SetCurrentLevel(Common::TypeGame(), _wonLevel);
  SceneFlow::ReloadActiveScene();
}

void PlainLevelUi::NextLevel() { SceneFlow::LoadCurrentModeLevel(); }

void PlainLevelUi::SkipLevel() {
  // Once won, the next level is unlocked already: skipping is simply going on.
  if (_wonLevel == 0) LevelKeys::AdvanceAfterWin(Common::TypeGame());
  // By now either the win sequence or the line above has advanced the level, so loading the
  // current one goes forward.
  SceneFlow::LoadCurrentModeLevel();
}

}  // namespace pq
