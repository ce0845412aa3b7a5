/*
 * Ties the type names written in scene content to component classes, then adds the pictures. The
 * strings must match the content's "type" values, so renaming a class must not change them.
 */
#include "rewards/rewards_content.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "rewards/dice_manager.h"
#include "rewards/effect_spin_wheel.h"
#include "rewards/get_reward_spin_wheel.h"
#include "rewards/rewards_pictures.h"
#include "rewards/spin_wheel_controller.h"

namespace pq {

void RegisterRewardsContent(Runtime& runtime) {
  ComponentRegistry& registry = runtime.registry;
  registry.Register<EffectSpinWheel>("EffectSpinWheel");
  registry.Register<SpinWheelController>("SpinWheelController");
  registry.Register<GetRewardSpinWheel>("GetRewardSpinWheel");
  registry.Register<DiceManager>("DiceManager");
  // Repeating this call is harmless: it returns early once "spin_wheel" is in the library.
  RegisterRewardsPictures(runtime);
}

}  // namespace pq
