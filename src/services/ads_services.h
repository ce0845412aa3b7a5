#pragma once

#include "platform/engine/service.h"

#include <memory>

namespace pq {

class AdsMediation;
class AdsStandIn;
class LocalNotifications;
class NotificationsStandIn;
class Runtime;

/// The advertisement mediation service and the local notification service of the current
/// runtime, opened on first use with `Runtime::Service<AdsServices>()`:
/// - on a desktop both are the local stand-ins; the notification schedule lives in the
///   service log of `ServiceHub` (on disk in the profile folder, in memory without one);
/// - the ads stand-in's knobs come from the settings "ads/fill", "ads/loadDelaySeconds" and
///   "ads/videoSeconds"; a headless run ends a shown video by itself after its length, the
///   window waits for the player to close it;
/// - once per frame (after routines) it moves the advertisements on by the frame's real time,
///   so loading and a playing video go on while the game's time scale is 0. The service's
///   events therefore arrive from the frame loop, never inside the call that caused them.
class AdsServices final : public RuntimeService {
 public:
  explicit AdsServices(Runtime& runtime);
  ~AdsServices() override;

  AdsMediation& GetAds();
  /// The desktop stand-in behind `GetAds()`, for the window's drawing and scripted tests.
  AdsStandIn& GetAdsStandIn() { return *_ads; }
  LocalNotifications& GetNotifications();

  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::unique_ptr<AdsStandIn> _ads;
  std::unique_ptr<NotificationsStandIn> _notifications;
};

}  // namespace pq
