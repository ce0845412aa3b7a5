/*
 * Finds nodes by name, loads templates, and runs actions after a wait or once a rewarded
 * advertisement is ready. The static methods keep their shared state in runtime services: one
 * holds the paths of loaded templates, which the loaders fill and the parentless name search
 * reads, and the other holds the readiness test. Delayed work runs as routines started on a host
 * component, so a live host has to exist before a wait can begin.
 */
#include "core/master.h"

#include "core/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/web_probe.h"

#include <set>

namespace pq {
namespace {

constexpr const char* kPrefabsFolder = "Prefabs/";
constexpr const char* kProbeUrlSetting = "web/probeUrl";

/// The resource paths loaded through Master's loaders, so a search without a parent can look
/// into their templates too. Paths, not pointers: the resource cache may be cleared.
struct LoadedTemplatePaths final : RuntimeService {
  explicit LoadedTemplatePaths(Runtime& /*runtime*/) {}
  std::set<std::string> paths;
};

// The routine takes its arguments by value because it outlives the call that created it; a
// reference to the caller's action would dangle after the first wait.
Routine WaitAndDoRoutine(double delay, std::function<void()> action, bool realTime) {
  if (realTime)
    co_await Master::WaitForRealSeconds(delay);
  else
    co_await Seconds(delay);
  // Calling an empty std::function throws, so a wait without an action simply ends here.
  if (action) action();
}

/// The answer to "is a rewarded advertisement ready?", given by the ads control when it starts.
struct RewardReadyCheck final : RuntimeService {
  explicit RewardReadyCheck(Runtime& /*runtime*/) {}
  std::function<bool()> isReady;
};

// Answers false both when no check service exists yet and when the service holds an empty
// function, so callers need no separate test for an ads control that has not started.
bool RewardReadyNow() {
  const auto* check = Runtime::Current().FindService<RewardReadyCheck>();
  return check && check->isReady && check->isReady();
}

// The condition is tested before the first wait. With timeRepeat 2 and an advertisement that
// becomes ready after 3 seconds, the tests at about 0 and 2 seconds fail and the one at about 4
// runs the action.
Routine AdsReadyPoll(double timeRepeat, std::function<void()> action) {
  while (!RewardReadyNow()) co_await Seconds(timeRepeat);
  if (action) action();
}

// A failed load leaves no path behind, and the set keeps one entry however often the same template
// is loaded.
void Remember(Runtime& rt, const Prefab* prefab) {
  if (prefab) rt.Service<LoadedTemplatePaths>().paths.insert(prefab->Path());
}

}  // namespace

Master* Master::instance() { return SingletonInstance<Master>(); }

void Master::Awake() { RememberInstance(this); }

GameObject* Master::GetChildByName(GameObject* parent, const std::string& childName) {
  if (parent) return parent->FindDeep(childName);
  Runtime& rt = Runtime::Current();
  if (GameObject* found = rt.FindAnywhere(childName)) return found;
  const auto* loaded = rt.FindService<LoadedTemplatePaths>();
  if (!loaded) return nullptr;
  // The set iterates in path order, not load order, so when two templates contain the same name,
  // the one whose path sorts first answers.
  for (const std::string& path : loaded->paths) {
    const Prefab* prefab = rt.GetResources().Load(path);
    // MayHoldName filters first, so Template is requested only for prefabs that could contain the
    // name.
    GameObject* root = prefab && prefab->MayHoldName(childName) ? prefab->Template() : nullptr;
    if (GameObject* found = root ? root->FindDeep(childName) : nullptr) return found;
  }
  return nullptr;
}

void Master::WaitAndDo(double delay, std::function<void()> action, Component* host, bool realTime) {
  if (!host) host = instance();
  if (!host || host->IsBeingDestroyed()) return;
  host->StartRoutine(WaitAndDoRoutine(delay, std::move(action), realTime));
}

void Master::WaitCheckAdsStatusRepeatAndDo(double timeRepeat, std::function<void()> action) {
  Master* host = instance();
  if (!host || host->IsBeingDestroyed()) {
    // With no host to carry a routine, the single test happens here and the action runs within
    // this call or not at all.
    if (RewardReadyNow()) {
      if (action) action();
      return;
    }
    Runtime::Current().log.Debug("ad-ready poll dropped: there is no Master in the open scene");
    return;
  }
  host->StartRoutine(AdsReadyPoll(timeRepeat, std::move(action)));
}

void Master::SetRewardReadyCheck(std::function<bool()> isReady) {
  Runtime::Current().Service<RewardReadyCheck>().isReady = std::move(isReady);
}

WaitAwaitable Master::WaitForRealSeconds(double seconds) { return RealSeconds(seconds); }

bool Master::isInternetConnected() {
  Runtime& rt = Runtime::Current();
  const std::string url = rt.settings.String(kProbeUrlSetting);
  if (url.empty()) rt.log.Debug("no connectivity probe address (setting web/probeUrl)");
  // A headless run simulates its time, so its online test must not depend on how fast the
  // network answers.
  return IsInternetConnected(url, rt.Options().headless ? ProbeTime::Simulated : ProbeTime::Real);
}

const Prefab* Master::LoadResourceTemplate(const std::string& path) {
  Runtime& rt = Runtime::Current();
  const Prefab* prefab = rt.GetResources().Load(kPrefabsFolder + path);
  Remember(rt, prefab);
  return prefab;
}

std::vector<const Prefab*> Master::LoadAllResourceTemplates(const std::string& folder) {
  Runtime& rt = Runtime::Current();
  auto all = rt.GetResources().LoadAll(kPrefabsFolder + folder);
  for (const Prefab* prefab : all) Remember(rt, prefab);
  return all;
}

}  // namespace pq
