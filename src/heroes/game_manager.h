#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class LevelUi;

/// The referee of one Heroes level in "MainGame": starts the level (lives, coin counter,
/// music, goblin count, listeners, the start record) and ends it, as won (`GameWin`) or lost
/// (`GameOver`). It never decides when: the hero, the princess, the goblins and the gold call
/// it. While either flag is set the hero, the goblins and the pins stop acting.
///
/// One per level scene; a new level always comes with a new scene and a new GameManager.
class GameManager final : public Component {
 public:
  /// The current level's referee; null outside a Heroes level scene.
  static GameManager* instance();
  /// True while a level is being played and has been won or lost (false without a referee).
  static bool IsLevelOver();

  /// The level has been lost; set once by GameOver.
  bool isGameOver = false;
  /// The level has been won; set once by GameWin.
  bool isGameWin = false;
  /// The player's coins at level start plus what AddCoin added.
  int currentCoin = 0;
  /// Lives left (0 to 3): read from "Life" at level start, lowered by the hero's deaths.
  /// Public: the hero and the interface read and change it.
  int _life = 0;
  /// Objects tagged "Goblin" when the level started.
  int _totalGoblin = 0;
  /// Goblins counted dead so far (raised by the goblins).
  int _totalGoblinKilled = 0;

  /// Ends the level as won: "EventGamWin", the win record, the interface's win sequence.
  /// Only the first call acts.
  void GameWin();
  /// Ends the level as lost: one more loss of this level, the interface's lose sequence, the
  /// lose record with `Common::LoseReason()` (the caller sets the reason first). Only the
  /// first call acts. Independent of GameWin: a won level may still be lost afterwards.
  void GameOver();
  /// Adds to `currentCoin` and redraws the coin counter (which shows the bonus coins).
  void AddCoin(int add);
  /// Switches contacts back on between layer "Hero" and layers "Goblin", "Lava" and "Air":
  /// a death in an earlier level may have switched them off, and the layer switches outlive
  /// scenes.
  static void ResetCollision();
  /// Clears both end-of-level flags.
  void ResetPara();
  /// The number of the level being played ("CurrentLevel" + mode).
  int CurrentLevelNumber() const;

  /// The interface the level talks to (null when the scene has none).
  LevelUi* Ui();

  /// Level start, before any object's first frame: drops every dispatcher listener, takes
  /// the `instance` slot, resets the layer switches and the bonus coins, asks for 60 fps.
  void Awake() override;
  /// The level's first frame: coins, lives, goblins, counter, music, hearts, panels, record.
  void Start() override;

 private:
  Handle<LevelUi> _ui;
};

}  // namespace pq
