#include "platform/sdk/social_stand_in.h"

#include <utility>

namespace pq {

SocialStandIn::SocialStandIn(ServiceLog& log, SocialStandInSettings settings)
    : _log(log), _settings(settings) {}

void SocialStandIn::Initialize(std::function<void()> onInitialized,
                               std::function<void(bool isShown)> onHideGame) {
  // A start without callbacks keeps the ones an earlier start gave.
  if (onHideGame) _onHideGame = std::move(onHideGame);
  // The answer is queued even though nothing here is slow: callers must not rely on it
  // arriving inside this call, since a real SDK never answers that way.
  _completions.Post([this, onInitialized = std::move(onInitialized)] {
    if (!_initialized) {
      _initialized = _settings.initializeSucceeds;
      _log.AppendSocial("initialize", _initialized ? "ok" : "failed");
    }
    if (onInitialized) onInitialized();
  });
}

void SocialStandIn::ActivateApp() {
  _log.AppendSocial(_initialized ? "activate_app" : "activate_app_dropped", "");
}

void SocialStandIn::LogAppEvent(const std::string& name, const EventParams& params) {
  std::string detail = name;
  for (const auto& [key, value] : params) detail += " " + key + "=" + value;
  _log.AppendSocial(_initialized ? "app_event" : "app_event_dropped", detail);
}

void SocialStandIn::SimulateOverlay(bool shown) {
  _log.AppendSocial("overlay", shown ? "shown" : "hidden");
  if (_onHideGame) _onHideGame(!shown);
}

}  // namespace pq
