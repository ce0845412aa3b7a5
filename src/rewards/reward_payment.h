#pragma once

#include "core/enums.h"

namespace pq {

/// What the reward features of the home screen share when they pay.
namespace reward_payment {

/// Adds `amount` to the coins, hammers or dice (each setter saves and announces). A pack is
/// not a counter: nothing happens for it.
void AddToCounter(RewardType type, int amount);

}  // namespace reward_payment
}  // namespace pq
