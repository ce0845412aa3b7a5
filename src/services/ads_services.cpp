#include "services/ads_services.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/sdk/notifications.h"
#include "services/service_hub.h"

namespace pq {

AdsServices::AdsServices(Runtime& runtime) {
  const Settings& s = runtime.settings;
  AdsStandInSettings ads;
  ads.fill = s.String("ads/fill", ads.fill);
  ads.loadDelaySeconds = s.Number("ads/loadDelaySeconds", ads.loadDelaySeconds);
  ads.videoSeconds = s.Number("ads/videoSeconds", ads.videoSeconds);
  ads.autoFinish = runtime.Options().headless;
  Runtime* rt = &runtime;  // this service belongs to the runtime and dies before it
  _ads = std::make_unique<AdsStandIn>(
      ads, [rt] { return rt->random.Value(); },
      [rt](const std::string& line) { rt->log.Warning(line); });
  // The hub is made first when it is not there yet, so it outlives this service.
  _notifications = std::make_unique<NotificationsStandIn>(runtime.Service<ServiceHub>().GetServiceLog());
}

AdsServices::~AdsServices() = default;

AdsMediation& AdsServices::GetAds() { return *_ads; }

LocalNotifications& AdsServices::GetNotifications() { return *_notifications; }

void AdsServices::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
  _ads->Advance(unscaledDeltaTime);
}

}  // namespace pq
