#pragma once

#include "core/enums.h"

#include <string>

namespace pq {

/// The scene changes every screen shares. Each takes effect after the current frame and
/// replaces the open scene completely; only the long-lived components survive.
struct SceneFlow {
  SceneFlow() = delete;

  /// "MainGame" for Heroes, "DrawMaster" for any other mode.
  static std::string LevelSceneFor(GameType mode);

  /// Starts level `level` of `mode`: `Common::TypeGame` becomes `mode`, "CurrentLevel" + mode
  /// is stored and the mode's level scene is asked for. The caller shows the banner first.
  /// Refused with a log line (nothing stored, no load) for mode None or a level outside
  /// 1 … "LockLevel" + mode; returns whether the level starts.
  static bool StartLevel(GameType mode, int level);
  /// Starts the highest unlocked level of `mode` (a mode's play button).
  static bool PlayMode(GameType mode);
  /// Back to the home screen.
  static void GoHome();
  /// Loads the open scene again: a fresh attempt at the same level.
  static void ReloadActiveScene();
  /// The level scene of the mode being played (`Common::TypeGame`), e.g. after an advance.
  static void LoadCurrentModeLevel();
};

}  // namespace pq
