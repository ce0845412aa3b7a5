#pragma once

#include "app/content_registration.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/analytics.h"
#include "services/service_hub.h"
#include "services/tracker_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace pq::test {

/// A runtime whose service stand-ins answer at the next frame, with a scene
/// holding the tracker.
class TrackerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    rt.reset();
    if (!_profile.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_profile, ec);
    }
  }

  /// A profile folder for this test (device id, remote configuration file, service log).
  const std::filesystem::path& Profile() {
    if (_profile.empty()) {
      std::random_device rd;
      _profile = std::filesystem::temp_directory_path() / ("pq-tracker-" + std::to_string(rd()));
      std::filesystem::create_directories(_profile);
    }
    return _profile;
  }

  Runtime& Start(bool dependenciesAvailable = true, bool withProfile = false) {
    RuntimeOptions options;
    options.quiet = true;
    if (withProfile) options.profileDir = Profile();
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    rt->settings.Merge(
        {{"analytics", {{"dependenciesAvailable", dependenciesAvailable}, {"answerDelayMs", 0}}},
         {"remoteConfig", {{"answerDelayMs", 0}}}});
    RegisterAllContent(*rt);
    return *rt;
  }

  /// Opens a scene with one TrackerController, as the first scene does.
  TrackerController* OpenTrackerScene() {
    rt->OpenEmptyScene("Boot");
    return rt->CreateObject("TrackerController")->AddComponent<TrackerController>();
  }

  /// Runs frames until `done` holds, for at most two seconds of frames.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 120 && !done(); ++frame) rt->Frame(1.0f / 60.0f);
    return done();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }

  ServiceHub& Hub() { return rt->Service<ServiceHub>(); }
  Analytics& GetAnalytics() { return Hub().GetAnalytics(); }

  std::unique_ptr<Runtime> rt;

 private:
  std::filesystem::path _profile;
};

}  // namespace pq::test
