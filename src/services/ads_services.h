#pragma once

#include "platform/engine/service.h"

#include <memory>

namespace pq {

class AdsMediation;
class AdsStandIn;
class LocalNotifications;
class NotificationsStandIn;
class Runtime;

/// The advertisement mediation service and the local notification service the game talks to,
/// opened on first use with `Runtime::Service<AdsServices>()`. On a desktop both are the local
/// stand-ins: the ads stand-in of `AdsStandInService` (settings "ads/…", drawn by the window)
/// and a notification schedule kept in the service log of `ServiceHub` (on disk in the profile
/// folder, in memory without one).
class AdsServices final : public RuntimeService {
 public:
  explicit AdsServices(Runtime& runtime);
  ~AdsServices() override;

  AdsMediation& GetAds();
  /// The desktop stand-in behind `GetAds()`, for scripted tests.
  AdsStandIn& GetAdsStandIn() { return _ads; }
  LocalNotifications& GetNotifications();

 private:
  AdsStandIn& _ads;
  std::unique_ptr<NotificationsStandIn> _notifications;
};

}  // namespace pq
