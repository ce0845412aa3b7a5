#pragma once

#include "core/player_data_records.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <string>
#include <vector>

namespace pq {

class DailyReward;
class GameObject;

/// The daily reward of the home screen: a calendar of seven day cards. Once per calendar day
/// it offers the current card's rewards, plain or three times over for a rewarded
/// advertisement. The calendar moves on by one card per reward taken, never by days passed,
/// and starts again at the first card after the seventh.
///
/// Every home visit runs the daily check: the popup opens when no reward was taken today and
/// an advertisement is ready (so the tripled offer can be kept).
///
/// Saved: "CurrentDayReceiveReward" (the day of the next card, 1..7; anything else counts as
/// 1), "DayReceiveDailyReward" (MM/dd/yyyy of the last reward taken; "01/01/1980" before the
/// first, and a text that is not a date counts as that).
///
/// Nodes, found by name under its object: "PopupPanel", "ReceiveRewardBtn",
/// "ReceiveRewardByAdsBtn"; every `DailyReward` below it (hidden ones included) is a card.
class DailyRewardPopup final : public Component {
 public:
  /// A reward taken by advertisement counts three times.
  static constexpr int kAdsMultiplier = 3;
  /// Seconds between the payments of one card's rewards.
  static constexpr double kPaymentInterval = 0.4;
  static constexpr int kDays = 7;
  static constexpr const char* kAdsPosition = "daily_reward";

  /// The daily check: opens the popup when today's reward is still to take and an
  /// advertisement is ready.
  void CheckStatePopup();
  /// "ReceiveRewardBtn": the current card's rewards once.
  void ReceiveReward();
  /// "ReceiveRewardByAdsBtn": three times over after a rewarded advertisement; the plain
  /// reward when none can be shown.
  void ReceiveRewardByAds();

  /// The day of the next reward to take, 1..7.
  static int CurrentDay();
  const std::vector<Handle<DailyReward>>& Cards() const { return _cards; }

  void Start() override;

 private:
  DailyReward* CardOfDay(int day) const;
  /// Pays the card's rewards, the first at once and the others every 0.4 s.
  void HandlerReceiveReward(DailyReward* card, int multiplier);
  Routine PayRest(std::vector<ListDailyReward> rewards);
  void PayOne(const ListDailyReward& reward);
  /// The day is taken: the calendar moves on and the popup closes.
  void SetupDataReceiveReward();
  std::string Today() const;

  std::vector<Handle<DailyReward>> _cards;
  Handle<GameObject> _panel;
};

}  // namespace pq
