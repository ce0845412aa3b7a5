/*
 * Turns presses into lines and counts bullets and aliens to decide whether a Draw attempt is won
 * or lost. A press may first ask for a rebuilt level; at the end of that frame the astronaut under
 * the finger is looked up and its line started. From then on dispatcher events drive the two
 * counters: the last kill wins at once, while the last bullet gone with aliens left marks the
 * attempt failed after a delay. Listeners are added in Start because Awake wipes the dispatcher,
 * and _isGameWin blocks further input and counting once the level is won.
 */
#include "draw/game_draw_master.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/singleton.h"
#include "draw/alien.h"
#include "draw/astronaut.h"
#include "draw/bullet_obj.h"
#include "draw/draw_obj.h"
#include "draw/level_draw_manager.h"
#include "draw/pointer_world.h"
#include "heroes/level_ui.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/text.h"
#include "services/tracker.h"

#include <string>

namespace pq {
namespace {

constexpr const char* kCharacterTag = "Character";
constexpr const char* kNextLevelButton = "NextLevel-big";

/// The astronaut whose touch area lies under `world`, if any.
Astronaut* AstronautAt(Vec2 world) {
  for (Collider2D* shape : Physics2D::OverlapPoint(world)) {
    GameObject* object = shape->gameObject();
    // After a rebuild in the same frame, the astronaut of the discarded level can still lie under
    // the point, so objects on their way out are passed over in favour of the fresh copy.
    if (object->tag != kCharacterTag || object->IsBeingDestroyed()) continue;
    if (Astronaut* astronaut = object->GetComponent<Astronaut>()) return astronaut;
  }
  return nullptr;
}

}  // namespace

GameDrawMaster* GameDrawMaster::Instance() { return SingletonInstance<GameDrawMaster>(); }

void GameDrawMaster::Bind(FieldReader& fields) {
  fields.ReadComponent("levelInGameTxt", levelInGameTxt);
}

void GameDrawMaster::Awake() {
  Runtime& rt = Runtime::Current();
  // Everything registered before this point is dropped, so a component that needs a listener in
  // this scene has to add it after this Awake.
  rt.dispatcher.RemoveAllListeners();
  RememberInstance(this);
  // This scene plays Draw levels, whichever way it was opened.
  Common::TypeGame() = GameType::Draw;
  rt.time.targetFrameRate = 60;
}

int GameDrawMaster::CurrentLevelNumber() const { return LevelKeys::CurrentLevel(GameType::Draw); }

void GameDrawMaster::Start() {
  Runtime& rt = Runtime::Current();
  if (Text* text = levelInGameTxt.Get())
    text->SetText("LEVEL " + std::to_string(CurrentLevelNumber()));
  // Counts only the aliens that exist by now, so the level copy has to be built before this runs.
  SetupDataDefault();
  // The callbacks hold a handle instead of a bare pointer, so an event that arrives after this
  // component is gone does nothing.
  Handle<GameDrawMaster> self(this);
  Dispatcher& d = rt.dispatcher;
  _listeners.push_back(d.AddListener(ConsString::EventBulletDestroy, [self] {
    if (self) self->CallBackEventBulletDestroy();
  }));
  _listeners.push_back(d.AddListener(ConsString::EventKillAlien, [self] {
    if (self) self->CallBackEventKillAlien();
  }));
  _listeners.push_back(d.AddListener(ConsString::EventShootBullet, [self] {
    if (self) self->CallBackEventShootBullet();
  }));
  rt.Service<AudioPlayer>().PlayMusic(ConsString::BgGamePlay, 1.0f);
  // The long-lived panels lost their listeners with the wipe in Awake.
  std::vector<LevelScenePanel*> panels;
  for (Component* c : rt.FindObjectsOfType<Component>())
    if (auto* panel = dynamic_cast<LevelScenePanel*>(c)) panels.push_back(panel);
  for (LevelScenePanel* panel : panels) panel->RegisterLevelSceneListeners();
  const int level = CurrentLevelNumber();
  Tracker::LogEvent(LevelStartRecord(level, GameType::Draw, LevelKeys::LevelLose(level)));
}

void GameDrawMaster::OnDestroy() {
  Runtime& rt = Runtime::Current();
  for (ListenerId id : _listeners) rt.dispatcher.RemoveListener(id);
  _listeners.clear();
}

// Runs at the start and again after each rebuild, since the handles and the count refer to one
// particular copy of the level. Resetting the bonus here means coins collected in an earlier
// attempt are not paid out with a later win.
void GameDrawMaster::SetupDataDefault() {
  WinBonus::Current().bonusCoin = 0;
  _lstAlien.clear();
  for (Alien* alien : Runtime::Current().FindObjectsOfType<Alien>()) _lstAlien.emplace_back(alien);
  _amountAlien = static_cast<int>(_lstAlien.size());
}

void GameDrawMaster::ClearScene() {
  for (BulletObj* bullet : Runtime::Current().FindObjectsOfType<BulletObj>(true)) bullet->Kill();
}

void GameDrawMaster::BackHome() {
  Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  StopAllRoutines();
  SceneManager::LoadScene(ConsString::MainGame);
}

void GameDrawMaster::Replay() {
  Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  SceneManager::LoadScene(ConsString::DrawMaster);
}

void GameDrawMaster::Update() {
  if (_isGameWin) return;
  Input& input = Runtime::Current().Service<Input>();
  // A press on a button of the interface belongs to that button.
  if (input.GetPointerDown() && !input.IsPointerOverUi()) TouchDown();
  if (input.GetPointerUp()) Runtime::Current().dispatcher.Send(ConsString::EventFinishDraw);
}

// The rebuild request goes out before the action is queued, so the recount that LevelDrawManager
// queues while handling it runs ahead of StartDraw. Until a first line has started no press
// rebuilds the level, which keeps what traps have already done; afterwards every press does, even
// one that misses the astronauts.
void GameDrawMaster::TouchDown() {
  if (!_isFirstDraw) Runtime::Current().dispatcher.Send(ConsString::EventResetMap);
  Handle<GameDrawMaster> self(this);
  AtEndOfFrame([self] {
    // The level can be won, or this object destroyed, between the press and the end of the frame.
    if (!self || self->_isGameWin) return;
    Vec3 world;
    if (!PointerOnDrawingPlane(world)) return;
    if (Astronaut* astronaut = AstronautAt(world.xy())) self->StartDraw(*astronaut);
  });
}

void GameDrawMaster::StartDraw(Astronaut& astronaut) {
  Runtime& rt = Runtime::Current();
  ClearScene();
  _isFirstDraw = false;
  _attemptFailed = false;
  const ColorType color = astronaut.colorType;
  // Only the line of this astronaut's colour is replaced; lines of other colours stay on the
  // drawing.
  for (DrawObj* line : rt.FindObjectsOfType<DrawObj>(true))
    if (line->colorType == color) Destroy(line->gameObject());
  rt.dispatcher.Send(ConsString::EventStartDraw, static_cast<int>(color));
  if (_amountAlien > 0) {
    // Aliens that a trap killed before this line stay dead, so they are not counted again:
    // counting the whole list would leave a level whose rope was cut first unwinnable.
    int alive = 0;
    // With three aliens listed and one killed by a trap, the loop finds two alive and the count
    // stays 2, so two more kills win. Handles whose alien no longer exists are skipped, and hidden
    // aliens are shown again.
    for (const Handle<Alien>& alien : _lstAlien) {
      Alien* a = alien.Get();
      if (!a) continue;
      if (!a->gameObject()->ActiveSelf()) a->gameObject()->SetActive(true);
      if (!a->IsDead()) ++alive;
    }
    _amountAlien = alive;
  }
}

// One routine serves all actions queued during a frame, which is what keeps them in the order they
// were added.
void GameDrawMaster::AtEndOfFrame(std::function<void()> action) {
  _endOfFrame.push_back(std::move(action));
  if (_endOfFrameQueued) return;
  _endOfFrameQueued = true;
  StartRoutine(RunEndOfFrame());
}

Routine GameDrawMaster::RunEndOfFrame() {
  co_await EndOfFrame();
  // Cleared before the actions run, so an action that queues another starts a new routine. Were it
  // still set, the new action would be stored with nothing to run it.
  _endOfFrameQueued = false;
  // An action may queue another; it runs at the end of the next frame.
  std::vector<std::function<void()>> actions;
  // The swap leaves the loop with its own list, which an action calling AtEndOfFrame cannot grow
  // or reallocate under it.
  actions.swap(_endOfFrame);
  for (auto& action : actions) action();
}

void GameDrawMaster::CallBackEventShootBullet() { ++_amountBullet; }

// With two aliens left, the first kill lowers the count to 1 and returns; the second reaches 0 and
// wins. Kills reported after that stop at the first check, so the win sequence starts once.
void GameDrawMaster::CallBackEventKillAlien() {
  if (_isGameWin || _amountAlien <= 0) return;
  if (--_amountAlien > 0) return;
  // Set before ClearScene, so that any bullet-end event its kills bring about is ignored by
  // CallBackEventBulletDestroy.
  _isGameWin = true;
  ClearScene();
  StartWinSequence();
}

void GameDrawMaster::CallBackEventBulletDestroy() {
  if (_isGameWin || _amountBullet <= 0) return;
  if (--_amountBullet > 0) return;
  // A count of zero here was not reached through a kill event, which would have won already. It
  // happens when the level has no aliens or StartDraw's recount found none alive.
  if (_amountAlien <= 0) {
    _isGameWin = true;
    StartWinSequence();
    return;
  }
  Handle<GameDrawMaster> self(this);
  Master::WaitAndDo(kLaughDelay, [self] {
    if (GameDrawMaster* master = self.Get(); master && !master->_isGameWin) {
      master->_attemptFailed = true;
      ++master->_failedAttempts;
    }
    Runtime::Current().dispatcher.Send(ConsString::EventGameDontClear);
  });
}

void GameDrawMaster::StartWinSequence() { StartRoutine(WinSequence()); }

Routine GameDrawMaster::WinSequence() {
  Runtime& rt = Runtime::Current();
  // Read before the first wait, because the stored level number moves on while this routine is
  // suspended.
  const int level = CurrentLevelNumber();
  PreferencesStore& prefs = rt.Prefs();
  // The bonus is stored before EventGameWin goes out, so its listeners read the new total: 100
  // coins with a bonus of 9 are already 109.
  prefs.SetInt(ConsString::TotalCoin,
               prefs.GetInt(ConsString::TotalCoin, 0) + WinBonus::Current().bonusCoin);
  for (DrawObj* line : rt.FindObjectsOfType<DrawObj>()) line->gameObject()->SetActive(false);
  rt.dispatcher.Send(ConsString::EventGameWin);
  co_await Seconds(kWinRecordDelay);
  ClearScene();
  Tracker::LogEvent(LevelWinRecord(level, GameType::Draw, LevelKeys::LevelLose(level)));
  co_await Seconds(kWinCheerDelay);
  AudioPlayer& audio = Runtime::Current().Service<AudioPlayer>();
  audio.PlayCue(ConsString::BgGameWin);
  audio.PlayCue(ConsString::BgGameWin);
  GameDataManager::SetCurProgressPopupShop(GameDataManager::CurProgressPopupShop() + 1);
  // The level-complete popup has moved the level counters on by now, so the level just won
  // (read at the win) says whether a next one exists.
  LevelDrawManager* loader = Runtime::Current().FindObjectOfType<LevelDrawManager>();
  // With 20 templates, winning level 20 hides the button and winning level 19 leaves it.
  if (loader && level >= loader->LevelCount())
    if (GameObject* next = Master::GetChildByName(nullptr, kNextLevelButton))
      next->SetActive(false);
}

}  // namespace pq
