#pragma once

#include "core/enums.h"
#include "platform/engine/service.h"

#include <functional>
#include <string>

namespace pq {

class Runtime;

/// What starting a level means beyond the core: the advertisements put the banner up while
/// a level is played. One per runtime; the long-lived component that owns the banner sets
/// `levelStarting` when it starts and clears it when it goes.
struct SceneFlowHooks : RuntimeService {
  explicit SceneFlowHooks(Runtime& /*runtime*/) {}
  /// Runs once a level start is accepted, after "CurrentLevel" is stored and before the level
  /// scene is asked for. Must not load a scene itself.
  std::function<void()> levelStarting;
};

/// The scene changes every screen shares. Each takes effect after the current frame and
/// replaces the open scene completely; only the long-lived components survive.
struct SceneFlow {
  SceneFlow() = delete;

  /// "MainGame" for Heroes, "DrawMaster" for any other mode.
  static std::string LevelSceneFor(GameType mode);

  /// Starts level `level` of `mode`: `Common::TypeGame` becomes `mode`, "CurrentLevel" + mode
  /// is stored, the banner comes up (`SceneFlowHooks`) and the mode's level scene is asked for.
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
