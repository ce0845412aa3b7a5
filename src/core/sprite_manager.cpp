/*
 * Reads four picture names from scene content and makes the newest instance reachable through the
 * singleton registry, where each Awake overwrites the slot without removing the earlier component.
 */
#include "core/sprite_manager.h"

#include "core/singleton.h"
#include "platform/engine/content.h"

namespace pq {

SpriteManager* SpriteManager::Instance() { return SingletonInstance<SpriteManager>(); }

void SpriteManager::Awake() { RememberInstance(this); }

void SpriteManager::Bind(FieldReader& fields) {
  fields.Read("disableDailyRewardSpr", disableDailyRewardSpr);
  fields.Read("enableDailyRewardSpr", enableDailyRewardSpr);
  fields.Read("disableDailyD7RewardSpr", disableDailyD7RewardSpr);
  fields.Read("enableDailyD7RewardSpr", enableDailyD7RewardSpr);
}

}  // namespace pq
