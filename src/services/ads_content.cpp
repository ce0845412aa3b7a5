#include "services/ads_content.h"

#include "platform/engine/content.h"
#include "services/ads_control.h"
#include "services/local_push_notification.h"
#include "services/social_setup.h"

namespace pq {

void RegisterAdsContent(ComponentRegistry& registry) {
  registry.Register<AdsControl>("AdsControl");
  registry.Register<LocalPushNotification>("LocalPushNotification");
  registry.Register<SocialSetup>("SocialSetup");
}

}  // namespace pq
