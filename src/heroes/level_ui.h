#pragma once

#include "platform/engine/component.h"

namespace pq {

/// What the referee of a Heroes level asks of the level's interface: the two end sequences,
/// the hearts and the coin counter. The in-level interface of "MainGame" derives from it;
/// `GameManager` finds the first active one of the scene when the level starts and simply
/// skips these calls when the scene has none (test scenes).
class LevelUi : public Component {
 public:
  /// The level was won: runs the win sequence (once; `GameManager` never calls it twice).
  virtual void ShowGameClear() = 0;
  /// The level was lost: runs the lose sequence (once).
  virtual void ShowGameOver() = 0;
  /// Shows `life` hearts (0 to 3); any other value changes nothing.
  virtual void UpdateLife(int life) = 0;
  /// Writes `coin` into the in-level coin counter.
  virtual void ShowCoinText(int coin) = 0;
};

/// A panel that a won level can open (dice board, room building, outfit shop, new-mode
/// offer). The level controller removes every dispatcher listener when a level scene starts,
/// then asks each panel present and active to register the listeners it needs in a level
/// scene. A panel class derives from this beside `Component`.
class LevelScenePanel {
 public:
  virtual ~LevelScenePanel() = default;
  virtual void RegisterLevelSceneListeners() = 0;
};

}  // namespace pq
