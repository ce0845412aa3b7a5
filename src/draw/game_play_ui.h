#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class Button;

/// The bar of the Draw level scene "DrawMaster": home, replay, and skipping the level for a
/// rewarded advertisement. The skip button stays hidden until an advertisement is ready.
///
/// Nodes found by name under its own object: buttons "HomeBtn", "ReplayBtn", "skipLevelBtn".
///
/// Content: {"type": "GamePlayUI"}
class GamePlayUI final : public Component {
 public:
  /// How often the hidden skip button looks for a ready advertisement, in game seconds.
  static constexpr double kAdCheckPeriod = 1.0;

  /// The current one; null outside "DrawMaster".
  static GamePlayUI* Instance();

  Handle<Button> skipLevelBtn;

  /// Drops this bar's pending waits, then leaves for home as the Heroes bar does.
  void BackHomeFromGamePlay();
  void ReplayGame();
  /// Skips the level for a rewarded advertisement; without one the level starts again.
  void SkipLevel();

  void Awake() override;
  void Start() override;
};

}  // namespace pq
