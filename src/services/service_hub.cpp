#include "services/service_hub.h"

#include "platform/clock/local_clock.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/analytics_stand_in.h"
#include "platform/sdk/device_id.h"
#include "platform/sdk/remote_config_stand_in.h"
#include "platform/sdk/service_log.h"
#include "platform/sdk/social_stand_in.h"

#include <random>

namespace pq {

ServiceHub::ServiceHub(Runtime& runtime) {
  const auto& profileDir = runtime.Options().profileDir;
  std::random_device entropy;
  if (profileDir.empty()) {
    _log = ServiceLog::OpenInMemory();
    _deviceId = MakeDeviceId(entropy);
  } else {
    auto opened = ServiceLog::Open(profileDir);
    _log = std::move(opened.log);
    if (!opened.message.empty()) runtime.log.Warning(opened.message);
    DeviceId id = DeviceId::LoadOrCreate(profileDir, entropy);
    _deviceId = id.value;
    if (!id.message.empty()) runtime.log.Warning(id.message);
  }

  const Settings& s = runtime.settings;
  AnalyticsStandInSettings analytics;
  analytics.dependenciesAvailable =
      s.Bool("analytics/dependenciesAvailable", analytics.dependenciesAvailable);
  analytics.answerDelayMs =
      static_cast<int>(s.Number("analytics/answerDelayMs", analytics.answerDelayMs));
  _analytics = std::make_unique<AnalyticsStandIn>(*_log, LocalClock(runtime), analytics);

  RemoteConfigStandInSettings remote;
  remote.answerDelayMs =
      static_cast<int>(s.Number("remoteConfig/answerDelayMs", remote.answerDelayMs));
  _remoteConfig = std::make_unique<RemoteConfigStandIn>(*_log, profileDir, remote);

  SocialStandInSettings social;
  social.initializeSucceeds = s.Bool("social/initializeSucceeds", social.initializeSucceeds);
  _social = std::make_unique<SocialStandIn>(*_log, social);
}

ServiceHub::~ServiceHub() {
  // The services first: their workers may still be writing to the log.
  _social.reset();
  _remoteConfig.reset();
  _analytics.reset();
}

void ServiceHub::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
  // Real time, not game time: the answers come while a video holds the game, and in a
  // headless run this is the simulated time of its fixed frames.
  _analytics->PollCompletions(unscaledDeltaTime);
  _remoteConfig->PollCompletions(unscaledDeltaTime);
  _social->PollCompletions();
}

void ServiceHub::OnApplicationPause(bool paused) {
  if (paused) _log->Checkpoint();
}

}  // namespace pq
