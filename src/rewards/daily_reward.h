#pragma once

#include "core/player_data_records.h"
#include "platform/engine/component.h"

#include <vector>

namespace pq {

/// One day card of the daily reward calendar: its day (1..7) and the rewards that day pays,
/// in order. The card of the day to take is drawn enabled with its tick; a card with a pack
/// shows the pack the daily reward will grant next.
///
/// Nodes under the card: "BgEvent" (background), "TickImg" (the current day's mark),
/// "RewardPackImg" (the pack, on cards with a `Pack` reward).
///
/// Content: {"type": "DailyReward", "day": 1,
///           "lstDailyRewards": [{"rewardType": "Coin", "value": 100}, ...]}
class DailyReward final : public Component {
 public:
  int day = 0;
  std::vector<ListDailyReward> lstDailyRewards;

  /// Draws the card for `currentDay`, the day of the next reward to take.
  void SetupUi(int currentDay);
  bool HasPack() const;

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
