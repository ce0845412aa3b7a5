#pragma once

#include "platform/engine/service.h"

#include <memory>

namespace pq {

class AdsStandIn;
class Runtime;

/// The runtime's advertisement stand-in, made on first use with
/// `Runtime::Service<AdsStandInService>()`:
/// - its knobs come from the settings "ads/fill", "ads/loadDelaySeconds" and
///   "ads/videoSeconds"; a headless runtime ends a shown video by itself after its length, the
///   window waits for the player to close it;
/// - once per frame (after routines) it moves the advertisements on by the frame's real time,
///   so loading and a playing video go on while the game's time scale is 0. The stand-in's
///   events therefore arrive from the frame loop, never inside the call that caused them.
/// The window draws what it presents (`AdsStandIn::Presentation`, the banner) over the game.
class AdsStandInService final : public RuntimeService {
 public:
  explicit AdsStandInService(Runtime& runtime);
  ~AdsStandInService() override;

  AdsStandIn& Ads() { return *_ads; }

  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::unique_ptr<AdsStandIn> _ads;
};

}  // namespace pq
