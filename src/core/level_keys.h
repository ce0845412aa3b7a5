#pragma once

#include "core/enums.h"

#include <string>

namespace pq {

/// What an advance did to a mode's level counters.
struct LevelAdvance {
  int previousLevel = 1;  ///< "CurrentLevel" + mode before the advance
  int currentLevel = 1;   ///< "CurrentLevel" + mode after it
  int lockLevel = 1;      ///< "LockLevel" + mode after it
};

/// The saved level counters of both modes and the one rule for moving on. The two modes keep
/// separate counters; level n of a mode is entry n - 1 of that mode's level list.
///
/// Reads never answer below 1: a missing key reads as 1, and a damaged saved value (0 or
/// negative) is read as 1 so a level scene never builds a level that does not exist.
struct LevelKeys {
  LevelKeys() = delete;

  /// "CurrentLevel" + mode name ("CurrentLevelHeroes").
  static std::string CurrentLevelKey(GameType mode);
  /// "LockLevel" + mode name ("LockLevelDraw").
  static std::string LockLevelKey(GameType mode);
  /// "LevelLose" + level number ("LevelLose12").
  static std::string LevelLoseKey(int level);

  /// The level the mode's level scene builds.
  static int CurrentLevel(GameType mode);
  static void SetCurrentLevel(GameType mode, int level);
  /// The highest level the player may start in that mode.
  static int LockLevel(GameType mode);
  static void SetLockLevel(GameType mode, int level);
  /// The higher of LockLevelHeroes and LockLevelDraw: what the feature thresholds compare to.
  static int HighestUnlockedLevel();

  /// Losses recorded for Heroes level n (0 when none, or when the saved value is damaged).
  static int LevelLose(int level);

  /// After a won or skipped level: when the current level is the highest unlocked one, one
  /// more level unlocks; the current level moves on by one either way. Replaying an older
  /// level therefore never changes the highest unlocked level.
  static LevelAdvance AdvanceAfterWin(GameType mode);
  /// The double-coin move to the next level: the current level moves on by one and the
  /// highest unlocked level is left alone.
  static LevelAdvance AdvanceCurrentOnly(GameType mode);
  /// A lost level: Heroes level n counts one more loss in "LevelLose" + n; Draw levels count
  /// nothing. Returns the count after the call.
  static int AddLoss(GameType mode, int level);
};

}  // namespace pq
