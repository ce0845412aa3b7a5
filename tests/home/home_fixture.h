#pragma once

// The shipped game started from its first scene up to the home screen, for the home screen's
// and the accessories shop's scenario tests.

#include "core/cons_string.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ads_services.h"
#include "services/tracker_controller.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace pq::testing {

class HomeScenario {
 public:
  /// `savedBefore` writes preferences before the first scene loads them, as a game saved in an
  /// earlier run left them.
  explicit HomeScenario(bool diskProfile = false,
                        const std::function<void(Scenario&)>& savedBefore = {})
      : s(Options(diskProfile)) {
    s.runtime().log.muted = true;
    if (savedBefore) savedBefore(s);
    // No advertisement is ready unless a test says so, from the first home visit on (the
    // daily reward would open there).
    s.Run("ads rewarded unavailable\n");
    s.Load("Boot");
    s.Frames(3);
    EXPECT_EQ(s.Scene(), ConsString::MainHome);
    // The analytics stand-in answers from its own thread after a short while.
    for (int i = 0; i < 500 && !AnalyticsReady(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      s.Frames(1);
    }
    s.Run("ads interstitial unavailable\n");
  }

  static bool AnalyticsReady() {
    TrackerController* tracker = TrackerController::Instance();
    return tracker && tracker->analyticsReady;
  }
  static ScenarioOptions Options(bool diskProfile) {
    ScenarioOptions options;
    options.diskProfile = diskProfile;
    return options;
  }

  /// The home screen opened again, as after a level: it reads the store afresh.
  void Reopen() {
    s.Load(ConsString::MainHome);
    s.Frames(2);
  }

  std::string TextOf(const std::string& node) {
    GameObject* found = s.Find(node);
    Text* text = found ? found->GetComponentInChildren<Text>() : nullptr;
    return text ? text->text : "(no text \"" + node + "\")";
  }
  Button* ButtonOf(const std::string& node) {
    GameObject* found = s.runtime().FindAnywhere(node);
    return found ? found->GetComponent<Button>() : nullptr;
  }
  std::string PictureOf(const std::string& node) {
    GameObject* found = s.runtime().FindAnywhere(node);
    Image* image = found ? found->GetComponent<Image>() : nullptr;
    return image ? image->picture : "(no image \"" + node + "\")";
  }
  /// Taps an advertisement button with a rewarded video ready and watches it to its reward.
  void TapAndWatch(const std::string& node) {
    s.Run("ads rewarded ready\n");
    s.TapNode(node);
    s.Frames(1);
    if (RewardedShown() > _rewardedSeen) s.Run("ads finish reward\n");
    _rewardedSeen = RewardedShown();
    s.WaitRealtime(0.4);
    s.Frames(2);
  }
  /// Renders the screen into `ScreenshotPath(name)`; a screen that cannot be drawn fails.
  void Shoot(const std::string& name) {
    std::string error;
    const auto file = ScreenshotPath(name);
    EXPECT_TRUE(RenderScreenshot(s.runtime(), file, &error)) << name << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
  }
  /// Rewarded videos shown so far.
  int RewardedShown() {
    return s.runtime().Service<AdsServices>().GetAdsStandIn().ShownCount(
        AdPresentation::Kind::RewardedVideo);
  }
  /// Analytics events named `name` with the parameter `key` = `value`.
  int Count(const std::string& name, const std::string& key, const std::string& value) const {
    int n = 0;
    for (const auto& e : s.Events()) {
      if (e.name != name) continue;
      for (const auto& [k, v] : e.params) n += k == key && v == value;
    }
    return n;
  }

  Scenario s;

 private:
  int _rewardedSeen = 0;
};

}  // namespace pq::testing
