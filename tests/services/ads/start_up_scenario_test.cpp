#include "app/cli.h"
#include "app/content_registration.h"
#include "platform/clock/local_clock.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/service_log.h"
#include "platform/sdk/social.h"
#include "services/ads_control.h"
#include "services/ads_services.h"
#include "services/local_push_notification.h"
#include "services/service_hub.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace pq::test {
namespace {

using testing::Scenario;
namespace fs = std::filesystem;

/// Nothing reaches the network, and the tracker leaves the remote defaults alone.
const nlohmann::json kOfflineSettings = {
    {"web", {{"probeUrl", ""}}},
    {"analytics", {{"dependenciesAvailable", false}, {"answerDelayMs", 0}}}};

std::vector<std::string> SocialKinds(Runtime& rt) {
  std::vector<std::string> kinds;
  for (const auto& r : rt.Service<ServiceHub>().GetServiceLog().SocialRecords())
    kinds.push_back(r.kind + (r.detail.empty() ? "" : " " + r.detail));
  return kinds;
}

TEST(AdsStartUpScenario, TimedStartUpStepsOutliveTheFirstScene) {
  Scenario s;
  s.runtime().settings.Merge(kOfflineSettings);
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

TEST(AdsStartUpScenario, AVideoHoldsTheGameAndTheScriptEndsIt) {
  Scenario s;
  s.runtime().settings.Merge(kOfflineSettings);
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
  ScriptResult result = s.script().Run("ads finish close\n", "inline", std::cout);
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);  // nothing on screen to close
}

TEST(AdsStartUpScenario, RemindersAreDueOneThreeAndSixDaysAfterTheStart) {
  Scenario s;
  s.runtime().settings.Merge(kOfflineSettings);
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
    RuntimeOptions options;
    options.profileDir = profile;
    options.quiet = true;
    Runtime rt(std::move(options));
    rt.log.muted = true;
    rt.settings.Merge(kOfflineSettings);
    RegisterAllContent(rt);
    LocalClock(rt).SetNow(at);
    ASSERT_TRUE(rt.LoadSceneNow("Boot"));
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(rt.ActiveSceneName(), "MainHome");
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
  Scenario s;
  s.runtime().settings.Merge(kOfflineSettings);
  ASSERT_TRUE(s.Load("Boot"));
  s.Frames(2);
  ASSERT_EQ(s.Scene(), "MainHome");
  // Started without handlers by the ads control on the first frame; the home scene's start-up
  // found it running, reported the activation and still took over the overlay.
  EXPECT_EQ(SocialKinds(s.runtime()),
            (std::vector<std::string>{"initialize ok", "activate_app"}));
  s.Run("social overlay shown\nexpect-timescale 0\n");
  const double gameTime = s.runtime().time.time;
  s.Frames(60);
  EXPECT_EQ(s.runtime().time.time, gameTime);
  s.Run("social overlay hidden\nexpect-timescale 1\n");
  s.Frames(60);
  EXPECT_GT(s.runtime().time.time, gameTime + 0.9);
}

TEST(AdsStartUpScenario, ASocialSdkThatFailsToStartIsLoggedAndGetsNoActivation) {
  Scenario s;
  s.runtime().settings.Merge(kOfflineSettings);
  s.runtime().settings.Merge({{"social", {{"initializeSucceeds", false}}}});
  ASSERT_TRUE(s.Load("MainHome"));  // the home scene on its own: nothing started the SDK
  s.Frames(2);
  EXPECT_EQ(SocialKinds(s.runtime()), (std::vector<std::string>{"initialize failed"}));
  EXPECT_TRUE(s.runtime().log.Contains("social SDK failed to initialise"));
}

}  // namespace
}  // namespace pq::test
