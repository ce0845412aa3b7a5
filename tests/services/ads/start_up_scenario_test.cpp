#include "app/cli.h"
#include "app/content_registration.h"
#include "app/game_hooks.h"
#include "core/common.h"
#include "core/scene_flow.h"
#include "platform/clock/local_clock.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/service_log.h"
#include "platform/sdk/social.h"
#include "services/ads_control.h"
#include "services/ads_script_steps.h"
#include "services/ads_services.h"
#include "services/local_push_notification.h"
#include "services/service_hub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace pq::test {
namespace {

namespace fs = std::filesystem;

/// Nothing reaches the network, and the tracker leaves the remote defaults alone.
const nlohmann::json kOfflineSettings = {
    {"web", {{"probeUrl", ""}}},
    {"analytics", {{"dependenciesAvailable", false}, {"answerDelayMs", 0}}}};

/// The whole game from its first scene, headless in 1/60 s frames, with the script steps of
/// advertisements. The settings are in place before any service opens (the social SDK and
/// analytics read theirs when they are made).
class OfflineGame {
 public:
  explicit OfflineGame(const nlohmann::json& settings = nlohmann::json::object(),
                       const fs::path& profile = {}) {
    RuntimeOptions options;
    options.profileDir = profile;
    options.quiet = true;
    options.seed = 5;
    _rt = std::make_unique<Runtime>(std::move(options));
    _rt->log.muted = true;
    _rt->settings.Merge(kOfflineSettings);
    _rt->settings.Merge(settings);
    RegisterAllContent(*_rt);
    _driver = std::make_unique<HeadlessDriver>(*_rt, GameHeadlessHooks(*_rt));
    _script = std::make_unique<ScriptRunner>(*_driver);
    RegisterAdsScriptSteps(*_script);
  }
  ~OfflineGame() {
    _script.reset();
    _driver.reset();
    _rt.reset();
  }

  Runtime& runtime() { return *_rt; }
  bool Load(const std::string& scene) {
    std::string error;
    bool ok = _rt->LoadSceneNow(scene, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  std::string Scene() const { return _rt->ActiveSceneName(); }
  void Frames(long long n) { _driver->Frames(n); }
  void Wait(double gameSeconds) { _driver->WaitGameSeconds(gameSeconds); }
  Clock* GetClock() const { return _driver->GetClock(); }
  /// Runs script lines; every failed check is a test failure naming its line.
  ScriptResult Run(const std::string& text, bool expectPass = true) {
    std::ostringstream out;
    ScriptResult result = _script->Run(text, "test", out);
    if (expectPass) {
      EXPECT_TRUE(result.Passed()) << out.str();
    }
    return result;
  }

 private:
  std::unique_ptr<Runtime> _rt;
  std::unique_ptr<HeadlessDriver> _driver;
  std::unique_ptr<ScriptRunner> _script;
};

std::vector<std::string> SocialKinds(Runtime& rt) {
  std::vector<std::string> kinds;
  for (const auto& r : rt.Service<ServiceHub>().GetServiceLog().SocialRecords())
    kinds.push_back(r.kind + (r.detail.empty() ? "" : " " + r.detail));
  return kinds;
}

TEST(AdsStartUpScenario, TimedStartUpStepsOutliveTheFirstScene) {
  OfflineGame s;
  ASSERT_TRUE(s.Load("Boot"));
  s.runtime().Service<ServiceHub>().GetRemoteConfig().SetDefaults(
      {{AdsControl::kInterFrequencyKey, "3"}});
  s.Frames(1);
  EXPECT_EQ(s.Scene(), "MainHome");  // the first scene has gone already
  AdsControl* control = AdsControl::instance();
  ASSERT_NE(control, nullptr);
  control->ShowBanner();  // as a level start would
  s.Run(R"(
expect-banner shown
wait 0.5
expect-banner hidden
)");
  EXPECT_EQ(control->Frequency(), 1);
  s.Wait(4.6);
  EXPECT_EQ(control->Frequency(), 3);
  EXPECT_EQ(AdsControl::instance(), control);
}

TEST(AdsStartUpScenario, TheBannerIsUpWhileALevelStartedFromHomeIsPlayed) {
  struct Case {
    GameType mode;
    const char* scene;
  };
  for (const Case& c : {Case{GameType::Heroes, "MainGame"}, Case{GameType::Draw, "DrawMaster"}}) {
    OfflineGame s;
    ASSERT_TRUE(s.Load("Boot"));
    s.Wait(1.0);
    s.Run("expect-scene MainHome\nexpect-banner hidden\n");
    // The way the home screen's play buttons and level tiles start a level.
    ASSERT_TRUE(SceneFlow::PlayMode(c.mode));
    s.Frames(2);
    s.Run(std::string("expect-scene ") + c.scene + "\nexpect-banner shown\nwait 3\n");
    if (c.mode == GameType::Heroes) {
      // A fresh attempt keeps it; the way home takes it down.
      s.Run(
          "tap-node ReplayBtn\nwait 0.5\nexpect-scene MainGame\nexpect-banner shown\n"
          "tap-node HomeBtn\nwait 0.5\nexpect-scene MainHome\nexpect-banner hidden\n");
    }
  }
}

TEST(AdsStartUpScenario, AVideoHoldsTheGameAndTheScriptEndsIt) {
  OfflineGame s;
  ASSERT_TRUE(s.Load("Boot"));
  s.Frames(2);
  int rewarded = 0, failed = 0;
  AdsControl::instance()->PlayDelegateRewardVideo([&] { ++rewarded; }, [&] { ++failed; });
  s.Run(R"(
expect-timescale 0
ads finish reward
expect-timescale 1
wait 0.3
ads rewarded unavailable
)");
  EXPECT_EQ(rewarded, 1);
  AdsControl::instance()->PlayDelegateRewardVideo([&] { ++rewarded; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  ScriptResult result = s.Run("ads finish close\n", /*expectPass=*/false);
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);  // nothing on screen to close
}

TEST(AdsStartUpScenario, RemindersAreDueOneThreeAndSixDaysAfterTheStart) {
  OfflineGame s;
  ASSERT_NE(s.GetClock(), nullptr);
  s.GetClock()->SetNow(*DateTime::Make(2024, 3, 7, 20, 0, 0));
  ASSERT_TRUE(s.Load("Boot"));
  s.Frames(1);  // the home scene opens at the end of this frame
  ASSERT_NE(LocalPushNotification::Instance(), nullptr);
  s.Run("expect-notifications 0\n");
  s.Frames(1);  // its first frame ends: cancel, channel, three reminders
  s.Run("expect-notifications 3 first=2024-03-08 20:00\n");
  std::vector<std::string> due;
  for (const auto& n : s.runtime().Service<ServiceHub>().GetServiceLog().Notifications())
    due.push_back(n.title + " | " + n.text + " | " + n.channel + " | " + n.fireTime);
  EXPECT_EQ(due, (std::vector<std::string>{
                     "Receive Reward | Receive Reward | channel_id | 2024-03-08 20:00:00",
                     "Receive Reward | Receive Reward | channel_id | 2024-03-10 20:00:00",
                     "Receive Reward | Receive Reward | channel_id | 2024-03-13 20:00:00"}));
  auto& stand_in =
      dynamic_cast<NotificationsStandIn&>(s.runtime().Service<AdsServices>().GetNotifications());
  ASSERT_EQ(stand_in.Channels().size(), 1u);
  const NotificationChannel& channel = stand_in.Channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, NotificationChannel::Importance::High);
  EXPECT_EQ(channel.lockScreenVisibility, NotificationChannel::LockScreen::Private);
  EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
               channel.enableVibration);
}

TEST(AdsStartUpScenario, EachStartReplacesTheRemindersOfTheLastOne) {
  std::random_device random;
  const fs::path profile = fs::temp_directory_path() / ("pq-reminders-" + std::to_string(random()));
  fs::create_directories(profile);
  auto startAt = [&](DateTime at) {
    OfflineGame game({}, profile);
    LocalClock(game.runtime()).SetNow(at);
    ASSERT_TRUE(game.Load("Boot"));
    game.Frames(5);
    EXPECT_EQ(game.Scene(), "MainHome");
  };
  startAt(*DateTime::Make(2024, 3, 7, 20, 0, 0));
  startAt(*DateTime::Make(2024, 3, 8, 6, 0, 0));  // ten hours later

  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"notifications", "--data-dir", profile.string()}, out, err), 0);
  EXPECT_EQ(out.str(),
            "Receive Reward | Receive Reward | channel_id | 2024-03-09 06:00:00\n"
            "Receive Reward | Receive Reward | channel_id | 2024-03-11 06:00:00\n"
            "Receive Reward | Receive Reward | channel_id | 2024-03-14 06:00:00\n");
  EXPECT_EQ(err.str(), "");
  std::error_code ec;
  fs::remove_all(profile, ec);
}

TEST(AdsStartUpScenario, TheSocialOverlayHoldsTheGameWhileItIsShown) {
  OfflineGame s;
  ASSERT_TRUE(s.Load("Boot"));
  s.Frames(2);
  ASSERT_EQ(s.Scene(), "MainHome");
  // Started without handlers by the ads control on the first frame; the home scene's start-up
  // found it running, reported the activation and still took over the overlay.
  EXPECT_EQ(SocialKinds(s.runtime()), (std::vector<std::string>{"initialize ok", "activate_app"}));
  s.Run("social overlay shown\nexpect-timescale 0\n");
  const double gameTime = s.runtime().time.time;
  s.Frames(60);
  EXPECT_EQ(s.runtime().time.time, gameTime);
  s.Run("social overlay hidden\nexpect-timescale 1\n");
  s.Frames(60);
  EXPECT_GT(s.runtime().time.time, gameTime + 0.9);
}

TEST(AdsStartUpScenario, ASocialSdkThatFailsToStartIsLoggedAndGetsNoActivation) {
  OfflineGame s(nlohmann::json{{"social", {{"initializeSucceeds", false}}}});
  ASSERT_TRUE(s.Load("MainHome"));  // the home scene on its own: nothing started the SDK
  s.Frames(2);
  EXPECT_EQ(SocialKinds(s.runtime()), (std::vector<std::string>{"initialize failed"}));
  EXPECT_TRUE(s.runtime().log.Contains("social SDK failed to initialise"));
}

}  // namespace
}  // namespace pq::test
