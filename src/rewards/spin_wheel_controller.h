#pragma once

#include "core/player_data_records.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <optional>
#include <string>
#include <vector>

namespace pq {

class Button;
class GameObject;
struct DateTime;

/// The spin wheel popup of the home screen. Once a day the spin is free; otherwise it costs a
/// rewarded advertisement. The segment is drawn by weight before the wheel turns, and the
/// wheel then turns five times and a little more, clockwise, to stop with that segment under
/// the pointer; only then is it paid (coins, hammers, or the next outfit pack of the wheel's
/// list, which the celebration panel shows).
///
/// The free spin: "TimeUseFreeSpin" keeps the moment the last free spin ended, in the general
/// date-and-time text; the spin is free again a whole day later (the same time of day, not at
/// midnight). A stored text that does not read as a moment counts as free and is written
/// afresh at the next spin.
///
/// Nodes, found by name under its object: "SpinWheelPanel", "SpinWheelUi" (the turning
/// wheel), "FreeSpin" and "ViewAds" (labels), "DoSpinBtn", "CloseBtn", "PackImg". The home
/// badge "NotificationSpinWheel" is looked up in the whole scene.
///
/// Content: {"type": "SpinWheelController", "LstItemSpinWheel": [{"indexSpin": 0,
///           "rewardType": "Coin", "percent": 20, "reward": 100}, ...]}
class SpinWheelController final : public Component {
 public:
  /// Seconds the wheel turns.
  static constexpr float kSpinSeconds = 4.0f;
  /// Coins a pack segment pays once the wheel's pack list is empty, so no segment pays
  /// nothing.
  static constexpr int kCoinsForNoPack = 500;
  static constexpr double kAdPollPeriod = 1.0;

  /// The segment drawn by the last spin.
  int indexSpin = 0;
  /// The target angle of the last spin, degrees.
  float angleRotate = 0.0f;
  std::vector<ItemSpinWheel> LstItemSpinWheel;

  /// The draw for one number `r` in 1 .. S − 1 (S the sum of the weights): walking the
  /// segments in order with the running sum C of their weights, the first one with r < C;
  /// its `indexSpin`, or 0 when none qualifies.
  static int DrawSegment(const std::vector<ItemSpinWheel>& items, int r);
  /// Where the wheel rests after drawing segment `k` of `n`, in (−360, 0] degrees.
  static float StopAngle(int k, int n);
  /// Whether a free spin is available at `now` for the stored text `stored`; `parsed` (may be
  /// null) tells whether the text read as a moment. An unreadable text counts as available.
  static bool IsFreeAt(const std::string& stored, const DateTime& now, bool* parsed = nullptr);

  /// The weighted draw with the game's random generator; stores and returns `indexSpin`.
  int CalculatorItemSpin();
  /// The spin button: ignored during a spin; free, or for a rewarded advertisement.
  void DoSpin();
  /// Turns the wheel to segment `k` and pays it when it stops.
  void SpinAnim(int k);
  /// Pays the first segment whose `indexSpin` is `k` (nothing when there is none).
  void GetReward(int k);
  /// The next pack of the wheel's list: worn, unlocked and celebrated.
  void ReceivePack();
  /// "EventOpenSpinWheel".
  void OpenPopup();
  void ClosePopup();
  /// Whether the spin is free now (one log line the first time the stored moment is unreadable).
  bool IsFreeSpin();
  bool IsSpinning() const { return _isSpinning; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindNodes();
  void RegisterListeners();
  void RemoveListeners();
  void SetupUi();
  void ShowNextPack();
  void EndSpin(int k);

  float _baseAngle = -1800.0f;
  float _angeItem = 45.0f;
  bool _isSpinning = false;
  bool _reportedBadTime = false;

  Handle<GameObject> _panel, _wheel, _freeSpin, _viewAds, _packImg;
  Handle<Button> _doSpinBtn;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
