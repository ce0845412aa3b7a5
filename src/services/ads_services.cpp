#include "services/ads_services.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/sdk/ads_stand_in_service.h"
#include "platform/sdk/notifications.h"
#include "services/service_hub.h"

namespace pq {

// Both are made first when they are not there yet, so they outlive this service (the runtime
// destroys its services newest first).
AdsServices::AdsServices(Runtime& runtime)
    : _ads(runtime.Service<AdsStandInService>().Ads()),
      _notifications(
          std::make_unique<NotificationsStandIn>(runtime.Service<ServiceHub>().GetServiceLog())) {}

AdsServices::~AdsServices() = default;

AdsMediation& AdsServices::GetAds() { return _ads; }

LocalNotifications& AdsServices::GetNotifications() { return *_notifications; }

}  // namespace pq
