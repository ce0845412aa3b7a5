#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class GameObject;

/// The full-screen celebration of an outfit pack won on the spin wheel
/// ("EventReceivePackFromWheel"): the pack the character now wears grows in over a turning
/// ray burst, and a tap anywhere closes it, but only once it has been up for 4 s, so the
/// player sees what was won. A second pack in the same visit blocks closing for 4 s again.
///
/// Nodes, found by name under its object: "GetRewardSpinWheelPanel", "RotateBlack" (the
/// turning background), "RewardPackImg", "BgEventBtn" (the full-panel button that closes it).
class GetRewardSpinWheel final : public Component {
 public:
  /// Seconds before a tap may close it.
  static constexpr double kBlockSeconds = 4.0;
  /// The background turns four times clockwise in this many seconds, over and over.
  static constexpr float kTurnSeconds = 3.0f;
  /// The pack picture grows to 4 times its size in 2 s, then settles at twice its size in 2 s.
  static constexpr float kGrowScale = 4.0f;
  static constexpr float kSettleScale = 2.0f;
  static constexpr float kGrowSeconds = 2.0f;

  /// Shows the panel with the pack now worn and starts its animations.
  void CallBackEventReceivePackFromWheel();
  /// "BgEventBtn": closes the panel once closing is allowed; ignored before.
  void Close();
  bool CanClose() const { return _canClose; }

  void Start() override;
  void OnDestroy() override;

 private:
  Handle<GameObject> _panel, _rotate, _packImg;
  bool _canClose = false;
  /// Counts the celebrations shown, so the wait of an earlier one does not unblock a later one.
  int _shown = 0;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
