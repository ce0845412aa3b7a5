#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"

namespace pq {

/// A bare home screen: it starts a level of either mode. The full home screen replaces it;
/// until then it keeps every scene change reachable from scripts and tests.
class PlainHomeScreen final : public Component {
 public:
  /// The mode's play button: the highest unlocked level of `mode`.
  void PlayMode(GameType mode);
  /// A level tile: level `level` of `mode`, refused above the highest unlocked one.
  void PlayLevel(GameType mode, int level);
};

/// A bare level screen for "MainGame" and "DrawMaster": home, replay, and a won level's next
/// button. The level controllers replace it.
class PlainLevelScreen final : public Component {
 public:
  void GoHome();
  /// A fresh attempt at the same level: loads the open scene again.
  void Replay();
  /// Counts the level as won (one more level unlocks when it was the newest) and loads the
  /// next one of the mode being played.
  void NextLevel();
};

}  // namespace pq
