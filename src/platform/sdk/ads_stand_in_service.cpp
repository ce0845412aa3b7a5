/*
 * Builds an `AdsStandIn` from the runtime's settings, connects its random draws and log lines to
 * the runtime, and drives it with the frame's unscaled time.
 */
#include "platform/sdk/ads_stand_in_service.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in.h"

namespace pq {

AdsStandInService::AdsStandInService(Runtime& runtime) {
  const Settings& s = runtime.settings;
  AdsStandInSettings settings;
  settings.fill = s.String("ads/fill", settings.fill);
  settings.loadDelaySeconds = s.Number("ads/loadDelaySeconds", settings.loadDelaySeconds);
  settings.videoSeconds = s.Number("ads/videoSeconds", settings.videoSeconds);
  settings.autoFinish = runtime.Options().headless;
  Runtime* rt = &runtime;  // this service belongs to the runtime and goes before it
  _ads = std::make_unique<AdsStandIn>(
      settings, [rt] { return rt->random.Value(); },
      [rt](const std::string& line) { rt->log.Warning(line); });
}

// Defined here because destroying the `unique_ptr` needs the complete `AdsStandIn`, which the
// header only declares.
AdsStandInService::~AdsStandInService() = default;

void AdsStandInService::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
  _ads->Advance(unscaledDeltaTime);
}

}  // namespace pq
