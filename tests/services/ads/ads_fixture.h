#pragma once

#include "app/content_registration.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/remote_config.h"
#include "services/ads_control.h"
#include "services/ads_services.h"
#include "services/service_hub.h"
#include "services/tracker_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pq::test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A runtime with an empty first scene holding the tracker (ready, so status records go out)
/// and the ads control, on the local ads stand-in: every advertisement ready at once, videos
/// of one second. The online test answers "offline" (no probe address), so nothing reaches the
/// network.
class AdsTest : public ::testing::Test {
 protected:
  void TearDown() override { rt.reset(); }

  Runtime& Start(const nlohmann::json& settings = nlohmann::json::object()) {
    rt.reset();  // one runtime at a time: the old one must go before the new one is made
    RuntimeOptions options;
    options.quiet = true;
    options.seed = 3;
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    rt->settings.Merge({{"ads",
                         {{"appKey", "5e0c9a41"},
                          {"fill", "always"},
                          {"loadDelaySeconds", 0},
                          {"videoSeconds", 1}}},
                        {"web", {{"probeUrl", ""}}},
                        // The tracker is made ready by hand; its own check must not reset the
                        // remote defaults a test sets.
                        {"analytics", {{"dependenciesAvailable", false}, {"answerDelayMs", 0}}}});
    rt->settings.Merge(settings);
    RegisterAllContent(*rt);
    return *rt;
  }

  /// Opens the first scene with the tracker and the ads control, and runs its first frame and
  /// one more (the stand-in has its rewarded video ready after its first advance).
  AdsControl& OpenAds(bool isDebug = false) {
    rt->OpenEmptyScene("Boot");
    tracker = rt->CreateObject("TrackerController")->AddComponent<TrackerController>();
    nlohmann::json node = {{"name", "AdsControl"},
                           {"components", {{{"type", "AdsControl"}, {"_isDebug", isDebug}}}}};
    ads = rt->InstantiateJson(node, "test")->GetComponent<AdsControl>();
    Frames(2);
    tracker->analyticsReady = true;
    return *ads;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(kFrame);
  }
  /// Runs frames until `seconds` of real time have passed (the time scale may be 0).
  void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  AdsStandIn& StandIn() { return rt->Service<AdsServices>().GetAdsStandIn(); }
  RemoteConfig& Remote() { return rt->Service<ServiceHub>().GetRemoteConfig(); }
  AudioPlayer& Audio() { return rt->Service<AudioPlayer>(); }

  std::vector<EventRecord> Events() { return rt->Service<ServiceHub>().GetAnalytics().Events(); }
  std::vector<EventRecord> EventsNamed(const std::string& name) {
    std::vector<EventRecord> out;
    for (auto& e : Events())
      if (e.name == name) out.push_back(e);
    return out;
  }
  /// The value of parameter `key` ("" when absent).
  static std::string Param(const EventRecord& e, const std::string& key) {
    for (const auto& [k, v] : e.params)
      if (k == key) return v;
    return "";
  }
  int LogLinesWith(const std::string& text) const {
    const auto& lines = rt->log.Recent();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }

  std::unique_ptr<Runtime> rt;
  TrackerController* tracker = nullptr;
  AdsControl* ads = nullptr;
};

}  // namespace pq::test
