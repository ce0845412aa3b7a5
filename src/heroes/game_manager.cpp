/*
 * Holds the two end-of-level flags that others poll through `IsLevelOver`, and turns the first win
 * or loss into a log record and a call to the interface. `Awake` clears what an earlier level may
 * have left (listeners, layer switches, bonus coins) before `Start` reads the saved values and
 * lets the panels register. Listeners registered before `Awake` would be dropped. After that,
 * control comes from outside through `GameWin`, `GameOver` and `AddCoin`.
 */
#include "heroes/game_manager.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/singleton.h"
#include "heroes/heroes_physics.h"
#include "heroes/level_ui.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/runtime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "services/tracker.h"

#include <vector>

namespace pq {
namespace {

/// The tap areas of the pins (layer "Drag") are only there for the taps and the pins' exit
/// probes, which are queries: they must never touch anything.
void KeepTapAreasApart() {
  int drag = LayerMask::NameToLayer("Drag");
  if (drag < 0) return;
  // The loop includes `drag` itself, so two tap areas ignore each other too.
  for (int other = 0; other < LayerTable::kMaxLayers; ++other)
    Physics2D::IgnoreLayerCollision(drag, other, true);
}

}  // namespace

GameManager* GameManager::instance() { return SingletonInstance<GameManager>(); }

bool GameManager::IsLevelOver() {
  GameManager* gm = instance();
  return gm && (gm->isGameOver || gm->isGameWin);
}

void GameManager::Awake() {
  Runtime& rt = Runtime::Current();
  rt.dispatcher.RemoveAllListeners();
  RememberInstance(this);
  ResetPara();
  ResetCollision();
  KeepTapAreasApart();
  WinBonus::Of(rt).bonusCoin = 0;
  rt.time.targetFrameRate = 60;
}

void GameManager::Start() {
  Runtime& rt = Runtime::Current();
  currentCoin = GameDataManager::Coin();
  _life = rt.Prefs().GetInt(ConsString::Life, 0);
  _totalGoblinKilled = 0;
  if (auto goblins = rt.FindAllWithTag("Goblin"); !goblins.empty())
    _totalGoblin = static_cast<int>(goblins.size());
  if (LevelUi* ui = Ui()) ui->ShowCoinText(WinBonus::Of(rt).bonusCoin);
  rt.Service<AudioPlayer>().PlayMusic(ConsString::BgGamePlay, 1.0f);
  if (LevelUi* ui = Ui()) ui->UpdateLife(_life);
  // Panels are found by casting each component, and called only after the search is over.
  std::vector<LevelScenePanel*> panels;
  for (Component* c : rt.FindObjectsOfType<Component>())
    if (auto* panel = dynamic_cast<LevelScenePanel*>(c)) panels.push_back(panel);
  for (LevelScenePanel* panel : panels) panel->RegisterLevelSceneListeners();
  int level = CurrentLevelNumber();
  // The label is "rescue" in Heroes mode and "revenge" otherwise.
  GameType label = Common::TypeGame() == GameType::Heroes ? GameType::Heroes : GameType::Draw;
  Tracker::LogEvent(LevelStartRecord(level, label, LevelKeys::LevelLose(level)));
}

void GameManager::GameWin() {
  if (isGameWin) return;
  int level = CurrentLevelNumber();
  // The flag goes up before the event is sent, so a listener that asks `IsLevelOver` gets true and
  // a nested `GameWin` returns at once.
  isGameWin = true;
  Runtime::Current().dispatcher.Send(ConsString::EventGameWin);
  Tracker::LogEvent(LevelWinRecord(level, GameType::Heroes, LevelKeys::LevelLose(level)));
  if (LevelUi* ui = Ui()) ui->ShowGameClear();
}

void GameManager::GameOver() {
  if (isGameOver) return;
  int level = CurrentLevelNumber();
  isGameOver = true;
  // Read before `AddLoss`, so the record carries the earlier losses only: 2 on the third loss.
  const int before = LevelKeys::LevelLose(level);
  LevelKeys::AddLoss(GameType::Heroes, level);
  if (LevelUi* ui = Ui()) ui->ShowGameOver();
  Tracker::LogEvent(LevelLoseRecord(level, GameType::Heroes, before, Common::LoseReason()));
}

void GameManager::AddCoin(int add) {
  currentCoin += add;
  // Callers that raise the bonus coins after this call must redraw the counter themselves.
  if (LevelUi* ui = Ui()) ui->ShowCoinText(WinBonus::Current().bonusCoin);
}

void GameManager::ResetCollision() {
  IgnoreLayers("Hero", "Goblin", false);
  IgnoreLayers("Hero", "Lava", false);
  // A death in a toxic cloud switches this pair off too; without this the clouds would stay
  // harmless for the rest of the run.
  IgnoreLayers("Hero", "Air", false);
}

void GameManager::ResetPara() {
  isGameOver = false;
  isGameWin = false;
}

int GameManager::CurrentLevelNumber() const { return LevelKeys::CurrentLevel(Common::TypeGame()); }

LevelUi* GameManager::Ui() {
  // A cached interface that is being destroyed is not returned; the scene is searched again.
  // Without an interface, each call repeats the search.
  if (LevelUi* ui = _ui.Get(); ui && !ui->IsBeingDestroyed()) return ui;
  LevelUi* found = Runtime::Current().FindObjectOfType<LevelUi>();
  _ui = Handle<LevelUi>(found);
  return found;
}

}  // namespace pq
