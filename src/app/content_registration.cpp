#include "app/content_registration.h"

#include "app/sandbox.h"
#include "core/core_content.h"
#include "draw/draw_content.h"
#include "heroes/heroes_content.h"
#include "home/build_room_manager.h"
#include "home/home_content.h"
#include "home/home_pictures.h"
#include "home/shop_out_fit.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui_content.h"
#include "rewards/rewards_content.h"
#include "rewards/home_rewards.h"
#include "services/ads_content.h"
#include "services/tracker_controller.h"

// Parts still being written are left out while their header is not there, so the program
// still builds.
#if __has_include("platform/ui/anim_content.h")
#include "platform/ui/anim_content.h"
#define PQ_HAS_ANIM_CONTENT 1
#endif
#if __has_include("accessories/accessories_manager.h")
#include "accessories/accessories_manager.h"
#define PQ_HAS_ACCESSORIES_CONTENT 1
#endif
#if __has_include("results/results_content.h")
#include "results/results_content.h"
#include "results/win_popup.h"
#define PQ_HAS_RESULTS_CONTENT 1
#endif
#if __has_include("platform/physics/physics_content.h")
#include "platform/physics/physics_content.h"
#define PQ_HAS_PHYSICS_CONTENT 1
#endif

namespace pq {

void RegisterAllContent(Runtime& runtime) {
  ComponentRegistry& registry = runtime.registry;
  RegisterUiContent(registry);
#ifdef PQ_HAS_ANIM_CONTENT
  RegisterAnimContent(registry);
#endif
#ifdef PQ_HAS_PHYSICS_CONTENT
  RegisterPhysicsContent(registry);
#endif
  RegisterSandboxContent(registry);
  RegisterCoreContent(registry);
  RegisterTrackerContent(registry);
  RegisterAdsContent(registry);
  RegisterHeroesContent(registry);
  RegisterHomeContent(registry);
  RegisterHomePictures(runtime);
  RegisterDrawContent(registry);
  RegisterRewardsContent(runtime);
  RegisterHomeRewards(runtime);
#ifdef PQ_HAS_ACCESSORIES_CONTENT
  RegisterAccessoriesContent(registry);
#endif
#ifdef PQ_HAS_RESULTS_CONTENT
  RegisterResultsContent(registry);
  // The room panel's "next" control in a level scene goes on through the level-complete popup.
  runtime.Service<RoomPanelHandOver>().nextLevel = [] {
    WinPopup* popup = WinPopup::Instance();
    if (!popup) return false;
    popup->NextLevel(false, false);
    return true;
  };
  // So does the outfit shop's, skipping the interstitial after a purchase.
  runtime.Service<ShopOutFitHandOver>().nextLevel = [](bool isSkipAds) {
    WinPopup* popup = WinPopup::Instance();
    if (!popup) return false;
    popup->NextLevel(false, isSkipAds);
    return true;
  };
#endif
}

}  // namespace pq
