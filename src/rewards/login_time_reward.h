#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;

/// The welcome-back reward of the home screen: after a pause of three hours or more it offers
/// 1000 coins, 5 hammers and 5 dice, or three times as much for a rewarded advertisement, and
/// taking it schedules a reminder for three hours later, when the next one can be due.
///
/// The check runs at every home visit (the first visit of a launch is the app-start check)
/// and when the game comes back from the background on the home screen. It only counts while
/// an advertisement is ready: such a check stores the moment in
/// "TimeCloseCheckRewardTimeLogin" (general date-and-time text), and the reward is due when a
/// check finds three hours since that stored moment. Without an advertisement nothing is
/// stored, so the pause keeps growing. A stored moment that cannot be read counts as none.
///
/// Nodes, found by name under its object: "PopupPanel", "ReceiveRewardBtn",
/// "ReceiveRewardByAdsBtn".
class LoginTimeReward final : public Component {
 public:
  static constexpr int kCoins = 1000;
  static constexpr int kHammers = 5;
  static constexpr int kDice = 5;
  static constexpr int kAdsMultiplier = 3;
  /// The pause that makes the reward due, and the reminder's delay.
  static constexpr double kPauseHours = 3.0;
  static constexpr int kReminderHours = 3;
  /// When each of the three reward effects appears after the reward is taken.
  static constexpr double kCoinEffectDelay = 0.1;
  static constexpr double kHammerEffectDelay = 0.6;
  static constexpr double kDiceEffectDelay = 1.1;
  static constexpr const char* kAdsPosition = "login_time";
  static constexpr const char* kReminderText = "Receive Reward";

  /// Opens the popup when the pause since the stored moment is 3 hours or more; stores now
  /// (only while an advertisement is ready).
  void CheckReward();
  /// Pays the reward `multiplier` times over, hides the popup, stores now and schedules the
  /// reminder.
  void ReceiveWard(int multiplier);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ReceiveRewardByAds();
  void ShowEffectLater(double delay, RewardType type, int amount);

  Handle<GameObject> _panel;
};

}  // namespace pq
