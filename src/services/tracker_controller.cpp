/*
 * Claims the single tracker, then brings analytics up in steps: `Awake` sets the user id, `Start`
 * asks for the dependency check, and a positive answer lets status records through before the
 * remote configuration is fetched. The answers come through callbacks, so each looks up what it
 * needs again and does nothing when that is gone.
 */
#include "services/tracker_controller.h"

#include "core/singleton.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/remote_config.h"
#include "services/service_hub.h"

namespace pq {

TrackerController* TrackerController::Instance() {
  if (TrackerController* found = SingletonInstance<TrackerController>()) return found;
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  for (TrackerController* candidate : rt->FindObjectsOfType<TrackerController>(true)) {
    // A refused copy can still be found until its object is gone; remembering it would make a
    // dying component the tracker.
    if (candidate->_isCopy || candidate->IsBeingDestroyed()) continue;
    RememberInstance(candidate);
    return candidate;
  }
  return nullptr;
}

void TrackerController::Awake() {
  if (!ClaimSingleton(*this, CopyRemoval::WholeObject)) {
    _isCopy = true;
    return;
  }
  auto& hub = Runtime::Current().Service<ServiceHub>();
  hub.GetAnalytics().SetUserId(hub.DeviceUniqueId());
}

void TrackerController::Start() {
  // The component may be destroyed before the answer comes; the handle then gives null, where a
  // captured `this` would dangle.
  Handle<TrackerController> self(this);
  Runtime::Current().Service<ServiceHub>().GetAnalytics().CheckDependencies([self](bool available) {
    if (TrackerController* controller = self.Get()) controller->OnDependencies(available);
  });
}

void TrackerController::OnDependencies(bool available) {
  Runtime& rt = Runtime::Current();
  if (!available) {
    rt.log.Error("analytics dependencies not available: status unavailable");
    rt.log.Error("remote configuration failed: analytics is not available for this run");
    return;
  }
  analyticsReady = true;
  RemoteConfig& remote = rt.Service<ServiceHub>().GetRemoteConfig();
  remote.SetDefaults({{kAdsInterFrequency, kAdsInterFrequencyDefault}});
  // The fetch's answer arrives on the main thread; failed or pending leaves the defaults (and
  // whatever an earlier run activated) in force.
  remote.FetchAsync([](bool /*ok*/) {
    Runtime* current = Runtime::CurrentOrNull();
    if (!current) return;
    RemoteConfig& config = current->Service<ServiceHub>().GetRemoteConfig();
    // Activation goes by the status the service recorded; the flag passed to the callback is
    // ignored.
    if (config.LastFetchStatus() == FetchStatus::Success) config.Activate();
  });
}

void RegisterTrackerContent(ComponentRegistry& registry) {
  registry.Register<TrackerController>("TrackerController");
}

}  // namespace pq
