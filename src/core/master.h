#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace pq {

class GameObject;
class Prefab;

/// The toolbox nearly every screen uses: finding nodes by name, delayed actions, the online
/// test and template loading. Most operations are static; the delayed ones need a host
/// component that drives the wait once per frame, by default the open scene's `Master`.
///
/// A `Master` is not long-lived: each scene that uses delayed actions carries one, and when it
/// is destroyed with its scene every wait it hosts ends without running its action.
class Master final : public Component {
 public:
  /// The most recently created `Master`; null once it has been destroyed, until the next one
  /// is created.
  static Master* instance();

  void Awake() override;

  /// Finds a node by exact (case-sensitive) name. With a parent: the parent itself first, then
  /// its whole hierarchy depth-first in child order, inactive nodes included. Without one:
  /// every object loaded in memory, active or not (long-lived ones first, then the open
  /// scene), then the templates loaded through the loaders below. Null when nothing matches.
  /// Screens call it once when they start; do not call it every frame.
  static GameObject* GetChildByName(GameObject* parent, const std::string& childName);

  /// Runs `action` once after `delay` seconds, hosted by `host` (default: `instance()`). Game
  /// (scaled) time by default, so the wait stands still while the time scale is 0; with
  /// `realTime` it waits for the device clock instead. Without any host the action is dropped
  /// silently; if the host is destroyed first, the action never runs.
  static void WaitAndDo(double delay, std::function<void()> action, Component* host = nullptr,
                        bool realTime = false);
  /// A wait (inside a routine) that ends once `seconds` of real time have passed, whatever the
  /// time scale; checked once per frame.
  static WaitAwaitable WaitForRealSeconds(double seconds);

  /// How the ad-ready poll learns whether a rewarded advertisement is ready: the ads control
  /// hands its test over when it starts (the toolbox sits below it and cannot ask it itself).
  /// Until then no advertisement counts as ready.
  static void SetRewardReadyCheck(std::function<bool()> isReady);
  /// The ad-ready poll: runs `action` once, as soon as a rewarded advertisement is ready
  /// (the test given to `SetRewardReadyCheck`). Checks at once, so an advertisement that is ready
  /// already runs the action before this returns; otherwise checks again every `timeRepeat` seconds
  /// of game time, with no limit, until ready or until `instance()` (the host) is destroyed.
  /// Without a `Master` only the first check happens (a debug line says so).
  static void WaitCheckAdsStatusRepeatAndDo(double timeRepeat, std::function<void()> action);

  /// The online test used to label failed advertisement requests: starts a request to the
  /// probe address (setting "web/probeUrl") and looks once, without waiting. Offline only when
  /// it has already failed (network error or status 400 and above); in flight counts as
  /// online. In a headless run no time passes during the look, so only an address that cannot
  /// be requested reads as offline there. No screen changes what it does on this answer.
  static bool isInternetConnected();

  /// The template at "Prefabs/" + `path`; null when there is none.
  static const Prefab* LoadResourceTemplate(const std::string& path);
  /// Every template in the folder "Prefabs/" + `folder`, ordered by file name; empty when the
  /// folder does not exist.
  static std::vector<const Prefab*> LoadAllResourceTemplates(const std::string& folder);
};

}  // namespace pq
