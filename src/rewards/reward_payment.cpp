/*
 * Pays into a counter by reading the present total and handing the setter the sum, so callers pass
 * only the increment.
 */
#include "rewards/reward_payment.h"

#include "core/game_data_manager.h"

namespace pq::reward_payment {
void AddToCounter(RewardType type, int amount) {
  switch (type) {
    case RewardType::Coin:
      GameDataManager::SetCoin(GameDataManager::Coin() + amount);
      break;
    case RewardType::Hammer:
      GameDataManager::SetHammer(GameDataManager::Hammer() + amount);
      break;
    case RewardType::Dice:
      GameDataManager::SetDice(GameDataManager::Dice() + amount);
      break;
    // The amount is ignored here; the spin wheel grants packs through
    // AccessoriesManager::GrantPack instead.
    case RewardType::Pack:
      break;
  }
}

}  // namespace pq::reward_payment
