#pragma once

#include "platform/engine/component.h"

namespace pq {

class ComponentRegistry;

/// The long-lived analytics state. The first one wins and survives every scene change; a
/// later copy removes its whole object before it does anything.
///
/// On creation it sets the analytics user id to the device's id. On its first frame it asks
/// the analytics service to check its dependencies; when the answer is "available" it becomes
/// ready, sets the remote configuration default "ads_inter_frequency" = "1" and fetches the
/// remote configuration, activating the values when the fetch succeeds. An "unavailable"
/// answer leaves it not ready for the rest of the run (no retry): status records are then
/// dropped, milestones still go out.
class TrackerController final : public Component {
 public:
  static constexpr const char* kAdsInterFrequency = "ads_inter_frequency";
  static constexpr const char* kAdsInterFrequencyDefault = "1";

  /// The surviving one. When none was claimed yet, a `TrackerController` anywhere in the
  /// loaded scenes is found and remembered; null when there is none.
  static TrackerController* Instance();

  /// False until the analytics service has said its dependencies are available; goes true
  /// at most once per run.
  bool analyticsReady = false;

  void Awake() override;
  void Start() override;

 private:
  void OnDependencies(bool available);
  bool _isCopy = false;
};

/// Registers the tracker's components for scene content.
void RegisterTrackerContent(ComponentRegistry& registry);

}  // namespace pq
