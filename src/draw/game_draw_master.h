#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <functional>
#include <vector>

namespace pq {

class Alien;
class Astronaut;
class Text;

/// The referee of a Draw level in "DrawMaster": turns touches into lines, counts the living
/// aliens and the flying bullets, and decides the attempt. Every alien dead wins (once); the
/// last bullet gone with aliens left makes them laugh 1 s later ("EventGameDontClear"), and the
/// next touch rebuilds the level ("EventResetMap") for a new attempt. There are no lives.
///
/// Content: {"type": "GameDrawMaster", "levelInGameTxt": "PATH/TO/TEXT"}
class GameDrawMaster final : public Component {
 public:
  /// Seconds from the win to clearing the bullets and recording the win.
  static constexpr double kWinRecordDelay = 2.0;
  /// Seconds from that to the cheer and the outfit shop's progress.
  static constexpr double kWinCheerDelay = 0.5;
  /// Seconds from the last bullet's end to the aliens' laugh.
  static constexpr double kLaughDelay = 1.0;

  /// The current level's referee; null outside "DrawMaster".
  static GameDrawMaster* Instance();

  bool _isGameWin = false;
  /// No line has been started yet in this level.
  bool _isFirstDraw = true;
  /// Aliens still alive in the current attempt.
  int _amountAlien = 0;
  /// Bullets flying now.
  int _amountBullet = 0;
  /// The aliens found at the last count.
  std::vector<Handle<Alien>> _lstAlien;
  Handle<Text> levelInGameTxt;

  /// An attempt ended with aliens alive and no line has been started since (what the level
  /// checks call a lost attempt). Cleared by the next line.
  bool IsAttemptFailed() const { return _attemptFailed; }
  /// Attempts that ended with aliens alive, in this level.
  int FailedAttempts() const { return _failedAttempts; }
  /// Bullets that flew out of the level's bounds in this level (a level that needs one to end
  /// an attempt lacks a wall).
  int BulletsLeftBounds() const { return _bulletsLeftBounds; }
  void NoteBulletLeftBounds() { ++_bulletsLeftBounds; }
  /// The level number being played.
  int CurrentLevelNumber() const;

  /// Bonus coins back to 0 and a fresh count of the active aliens.
  void SetupDataDefault();
  /// Destroys every bullet of the scene.
  void ClearScene();
  void BackHome();
  void Replay();
  /// Starts a line from `astronaut` (see the class comment).
  void StartDraw(Astronaut& astronaut);
  /// Runs `action` at the end of this frame, after the actions queued before it.
  void AtEndOfFrame(std::function<void()> action);

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CallBackEventShootBullet();
  void CallBackEventBulletDestroy();
  void CallBackEventKillAlien();
  void StartWinSequence();
  Routine WinSequence();
  Routine RunEndOfFrame();
  void TouchDown();

  std::vector<ListenerId> _listeners;
  std::vector<std::function<void()>> _endOfFrame;
  bool _endOfFrameQueued = false;
  bool _attemptFailed = false;
  int _failedAttempts = 0;
  int _bulletsLeftBounds = 0;
};

}  // namespace pq
