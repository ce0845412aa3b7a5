#pragma once

#include "platform/engine/service.h"

#include <memory>
#include <string>

namespace pq {

class Analytics;
class RemoteConfig;
class Runtime;
class ServiceLog;
class Social;

/// The outside services of the current runtime (analytics, remote configuration, social SDK)
/// and the device id, opened on first use with `Runtime::Service<ServiceHub>()`:
/// - the desktop stand-ins keep their record in `<profileDir>/services.db`; with no profile
///   folder (tests) the record lives in memory and nothing is written to disk;
/// - stand-in knobs come from the settings: "analytics/dependenciesAvailable",
///   "analytics/answerDelayMs", "remoteConfig/answerDelayMs", "social/initializeSucceeds";
/// - once per frame (after routines) it delivers the services' answers on the main thread,
///   and when the game goes to the background it makes the record durable.
class ServiceHub final : public RuntimeService {
 public:
  explicit ServiceHub(Runtime& runtime);
  ~ServiceHub() override;

  Analytics& GetAnalytics() { return *_analytics; }
  RemoteConfig& GetRemoteConfig() { return *_remoteConfig; }
  Social& GetSocial() { return *_social; }
  ServiceLog& GetServiceLog() { return *_log; }
  /// The device's unique identifier: kept in the profile folder, made fresh for a run without
  /// one.
  const std::string& DeviceUniqueId() const { return _deviceId; }

  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void OnApplicationPause(bool paused) override;

 private:
  std::string _deviceId;
  std::unique_ptr<ServiceLog> _log;
  // After the log they write to, so they go first.
  std::unique_ptr<Analytics> _analytics;
  std::unique_ptr<RemoteConfig> _remoteConfig;
  std::unique_ptr<Social> _social;
};

}  // namespace pq
