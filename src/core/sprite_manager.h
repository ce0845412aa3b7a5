#pragma once

#include "platform/engine/component.h"

#include <string>

namespace pq {

/// The scene's pictures for the daily reward calendar, set in the scene file by picture name:
/// a day's card disabled or enabled, and the same pair for the seventh day. Not long-lived;
/// `Instance()` is the one created last.
class SpriteManager final : public Component {
 public:
  static SpriteManager* Instance();

  std::string disableDailyRewardSpr;
  std::string enableDailyRewardSpr;
  std::string disableDailyD7RewardSpr;
  std::string enableDailyD7RewardSpr;

  void Awake() override;
  void Bind(FieldReader& fields) override;
};

}  // namespace pq
