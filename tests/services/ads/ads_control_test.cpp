#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "platform/clock/local_clock.h"

#include "ads_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace pq::test {
namespace {

using Kind = AdPresentation::Kind;
using Override = AdsStandIn::Override;

// --- interstitial pacing -----------------------------------------------------------------------

TEST_F(AdsTest, FrequencyThreePacesEveryThirdRequestAndGameOverJumpsTheQueue) {
  // A request counts up and is shown once the count reaches the frequency; showing sets the count
  // back to 0.
  Start();
  Remote().SetDefaults({{AdsControl::kInterFrequencyKey, "3"}});
  AdsControl& control = OpenAds();
  // Five seconds of frames on top of the two OpenAds ran, enough for the remote pacing value to
  // have been read.
  Frames(5 * 60);
  ASSERT_EQ(control.Frequency(), 3);
  StandIn().SetInterstitialOverride(Override::Ready);

  struct Request {
    std::string position;
    bool shown;
    int countAfter;
  };
  // The third request is a game over and would be due anyway; the last one comes with the count at
  // 0 and is shown all the same, which proves the jump.
  const std::vector<Request> requests = {
      {"win_game", false, 1}, {"back_home", false, 2}, {"game_over", true, 0},
      {"win_game", false, 1}, {"back_home", false, 2}, {"win_game", true, 0},
      {"game_over", true, 0},
  };
  int shown = 0;
  for (const Request& r : requests) {
    SCOPED_TRACE(r.position + " with count " + std::to_string(control.countInterAds));
    control.ShowInterstitial(r.position);
    if (r.shown) ++shown;
    EXPECT_EQ(StandIn().ShownCount(Kind::Interstitial), shown);
    EXPECT_EQ(control.countInterAds, r.countAfter);
    // Takes a shown interstitial off the screen so that the next request starts from an empty one.
    StandIn().FinishPlaying(false);
  }
  // Only the shown ones are reported, in order.
  auto status = EventsNamed("ad_status");
  ASSERT_EQ(status.size(), 3u);
  const char* positions[] = {"game_over", "win_game", "game_over"};
  for (size_t i = 0; i < status.size(); ++i) {
    // A shown advertisement is reported as online although the fixture has no probe address; the
    // failures in the next test carry "_no".
    EXPECT_EQ(status[i].params, (EventParams{{"action_name", "_force_ads"},
                                             {"status_Ad_position", positions[i]},
                                             {"status_result", "_succeed"},
                                             {"status_internet", "_yes"}}));
  }
}

TEST_F(AdsTest, AnInterstitialThatIsNotReadyKeepsTheCountSoTheNextRequestIsEligible) {
  Start();
  Remote().SetDefaults({{AdsControl::kInterFrequencyKey, "2"}});
  AdsControl& control = OpenAds();
  Frames(5 * 60);
  StandIn().SetInterstitialOverride(Override::Unavailable);

  control.ShowInterstitial("win_game");  // 1 of 2: not eligible, nothing said
  EXPECT_TRUE(EventsNamed("ad_status").empty());
  control.ShowInterstitial("win_game");   // eligible, none ready
  control.ShowInterstitial("back_home");  // still eligible
  // The count goes on past the frequency of 2 while nothing is ready, so eligibility means at
  // least the frequency, not equal to it.
  EXPECT_EQ(control.countInterAds, 3);
  StandIn().SetInterstitialOverride(Override::Ready);
  control.ShowInterstitial("back_home");
  EXPECT_EQ(control.countInterAds, 0);
  EXPECT_EQ(StandIn().ShownCount(Kind::Interstitial), 1);

  auto status = EventsNamed("ad_status");
  // Four requests give three records: the first was not yet due and stays silent, two failed and
  // one succeeded.
  ASSERT_EQ(status.size(), 3u);
  EXPECT_EQ(Param(status[0], "status_result"), "_fail");
  EXPECT_EQ(Param(status[0], "status_internet"), "_no");  // no probe address: offline
  EXPECT_EQ(Param(status[1], "status_Ad_position"), "back_home");
  EXPECT_EQ(Param(status[1], "status_result"), "_fail");
  EXPECT_EQ(Param(status[2], "status_result"), "_succeed");
}

TEST_F(AdsTest, AClosedInterstitialLoadsTheNextOne) {
  Start();
  AdsControl& control = OpenAds();
  Frames(4 * 60 + 2);  // the first load happens 4 s after start
  ASSERT_TRUE(StandIn().IsInterstitialReady());
  control.ShowInterstitial("win_game");
  // Showing uses up the loaded interstitial, so being ready again later proves that a new one was
  // loaded.
  EXPECT_FALSE(StandIn().IsInterstitialReady());
  RealSeconds(1.1);  // the stand-in's interstitial ends by itself after its length
  EXPECT_EQ(StandIn().Presentation().kind, Kind::None);
  EXPECT_TRUE(StandIn().IsInterstitialReady());
}

TEST_F(AdsTest, RemotePacingValuesThatAreNotAWholeNumberOfOneOrMoreKeepOne) {
  struct Case {
    std::string remote;
    int frequency;
    int logLines;
  };
  // An empty value keeps 1 silently. Surrounding spaces and a plus sign are accepted; anything
  // else that is not a whole number from 1 up, including one too large for an int, keeps 1 and
  // logs one line.
  const std::vector<Case> cases = {
      {"", 1, 0},  {"3", 3, 0},  {" 4 ", 4, 0}, {"+2", 2, 0},          {"abc", 1, 1},
      {"0", 1, 1}, {"-2", 1, 1}, {"2.5", 1, 1}, {"99999999999", 1, 1}, {"3x", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("remote \"" + c.remote + "\"");
    // A new runtime for each case, so that neither the log lines nor the frequency of the case
    // before carry over.
    Start();
    Remote().SetDefaults({{AdsControl::kInterFrequencyKey, c.remote}});
    AdsControl& control = OpenAds();
    // With the two frames from OpenAds this makes 292, just short of five seconds; the 12 below
    // make 304, just past it.
    Frames(5 * 60 - 10);
    EXPECT_EQ(control.Frequency(), 1);  // not read yet
    Frames(12);
    EXPECT_EQ(control.Frequency(), c.frequency);
    EXPECT_EQ(LogLinesWith(AdsControl::kInterFrequencyKey), c.logLines);
  }
}

TEST_F(AdsTest, PacingIsReadInGameTimeAndWaitsWhileTheGameStandsStill) {
  Start();
  Remote().SetDefaults({{AdsControl::kInterFrequencyKey, "4"}});
  AdsControl& control = OpenAds();
  rt->time.timeScale = 0.0f;
  // Eight real seconds would be more than enough if the delay ran in real time.
  RealSeconds(8);
  EXPECT_EQ(control.Frequency(), 1);
  rt->time.timeScale = 1.0f;
  Frames(5 * 60);
  EXPECT_EQ(control.Frequency(), 4);
}

// --- rewarded videos ---------------------------------------------------------------------------

TEST_F(AdsTest, WithoutAVideoTheFailureActionRunsInsideTheRequest) {
  Start();
  AdsControl& control = OpenAds();
  StandIn().SetRewardedOverride(Override::Unavailable);
  int rewarded = 0, failed = 0;
  // The counter is checked with no frame in between, so the failure action has to run before the
  // call returns.
  control.PlayDelegateRewardVideo([&] { ++rewarded; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);                             // before the request returned
  EXPECT_TRUE(static_cast<bool>(control.ACtionT));  // kept, in case a reward still comes
  // Shows that the kept reward action does not run by itself and that the failure is not repeated.
  RealSeconds(2);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(failed, 1);
  // No failure action given: nothing at all happens.
  control.PlayDelegateRewardVideo([&] { ++rewarded; }, nullptr);
  EXPECT_EQ(failed, 1);
}

TEST_F(AdsTest, OnlyTheLatestRequestsRewardRunsAfterAVideoClosedWithoutReward) {
  Start();
  AdsControl& control = OpenAds();
  std::vector<std::string> ran;
  control.PlayDelegateRewardVideo([&] { ran.push_back("first reward"); },
                                  [&] { ran.push_back("first failure"); });
  ASSERT_EQ(StandIn().Presentation().kind, Kind::RewardedVideo);
  // The game and its sound stand still during the video and go on as soon as it closes, with or
  // without a reward.
  EXPECT_EQ(rt->time.timeScale, 0.0f);
  EXPECT_TRUE(Audio().IsPaused());
  StandIn().FinishPlaying(false);  // closed early: no reward
  EXPECT_EQ(rt->time.timeScale, 1.0f);
  EXPECT_FALSE(Audio().IsPaused());
  Frames(1);  // the next video loads

  control.PlayDelegateRewardVideo([&] { ran.push_back("second reward"); },
                                  [&] { ran.push_back("second failure"); });
  ASSERT_EQ(StandIn().Presentation().kind, Kind::RewardedVideo);
  StandIn().FinishPlaying(true);
  EXPECT_TRUE(ran.empty());  // not yet: 0.2 s after the reward
  RealSeconds(0.3);
  // The second request replaced the first one's actions. Closing the first video early ran neither
  // its reward nor its failure action.
  EXPECT_EQ(ran, (std::vector<std::string>{"second reward"}));
  EXPECT_FALSE(static_cast<bool>(control.ACtionT));
  // Two videos were shown but only one was watched to its reward, so memory and preferences both
  // hold 1.
  EXPECT_EQ(GameDataManager::AmountViewAdsReward(), 1);
  EXPECT_EQ(rt->Prefs().GetInt(ConsString::AmountViewAdsReward, 0), 1);
}

TEST_F(AdsTest, TheRewardActionWaitsRealTimeWhileTheGameStandsStill) {
  Start();
  AdsControl& control = OpenAds();
  int rewarded = 0;
  control.PlayDelegateRewardVideo([&] { ++rewarded; }, nullptr);
  ASSERT_EQ(rt->time.timeScale, 0.0f);
  // The service reports the reward while its video is still on screen.
  StandIn().events.rewardEarned();
  EXPECT_EQ(GameDataManager::AmountViewAdsReward(), 1);  // counted at once
  // Game time is noted to prove that the delay below passes in real time alone.
  const double gameTime = rt->time.time;
  // Nine frames make 0.15 s, short of the 0.2 s delay; six more make 0.25 s, past it.
  RealSeconds(0.15);
  EXPECT_EQ(rewarded, 0);
  RealSeconds(0.1);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(rt->time.time, gameTime);  // the game stood still all along
  EXPECT_EQ(rt->time.timeScale, 0.0f);
}

TEST_F(AdsTest, RewardMilestonesGoOutAtFiveSevenAndTenOnly) {
  Start();
  AdsControl& control = OpenAds();
  // Entry i belongs to reward i + 1, so the fifth, seventh and tenth entries hold a name.
  const std::vector<std::optional<std::string>> expected = {std::nullopt,
                                                            std::nullopt,
                                                            std::nullopt,
                                                            std::nullopt,
                                                            "Feature_selected_ads_reward_5",
                                                            std::nullopt,
                                                            "Feature_selected_ads_reward_7",
                                                            std::nullopt,
                                                            std::nullopt,
                                                            "Feature_selected_ads_reward_10",
                                                            std::nullopt};
  // The event list only grows, so each round looks from the old end onward and ties a milestone to
  // the reward that caused it.
  size_t eventsBefore = Events().size();
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("reward " + std::to_string(i + 1));
    control.PlayDelegateRewardVideo([] {}, nullptr);
    // No frame runs before the events are read: the milestone must go out with the reward, not
    // with the delayed action.
    ASSERT_TRUE(StandIn().FinishPlaying(true));
    std::vector<std::string> milestones;
    auto events = Events();
    for (size_t e = eventsBefore; e < events.size(); ++e)
      if (events[e].name.rfind("Feature_selected_ads_reward_", 0) == 0)
        milestones.push_back(events[e].name);
    eventsBefore = events.size();
    EXPECT_EQ(milestones.size(), expected[i] ? 1u : 0u);
    if (expected[i] && !milestones.empty()) {
      EXPECT_EQ(milestones[0], *expected[i]);
    }
    // One frame lets the next video load; without it the next request would find none.
    Frames(1);
  }
  EXPECT_EQ(rt->Prefs().GetInt(ConsString::AmountViewAdsReward, 0), 11);
}

TEST_F(AdsTest, DebugSwitchOffersEveryButtonButShowingStillNeedsTheService) {
  Start();
  AdsControl& control = OpenAds(/*isDebug=*/true);
  StandIn().SetRewardedOverride(Override::Unavailable);
  EXPECT_TRUE(control.IsRewardReady());
  int failed = 0;
  control.PlayDelegateRewardVideo([] {}, [&] { ++failed; });
  // The debug switch makes the request count as ready, so the failure action is not called even
  // though nothing can be shown.
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(StandIn().Presentation().kind, Kind::None);
}

TEST_F(AdsTest, AMalformedAppKeyIsRefusedInOneLineAndNothingIsEverReady) {
  // Merged over the fixture's settings, so only the key changes; it differs from the accepted one
  // in its last character.
  Start({{"ads", {{"appKey", "5e0c9a4g"}}}});
  AdsControl& control = OpenAds();
  // Longer than the four seconds after which the first interstitial would load.
  RealSeconds(6);
  EXPECT_FALSE(control.IsRewardReady());
  EXPECT_FALSE(StandIn().IsInterstitialReady());
  int failed = 0;
  control.PlayDelegateRewardVideo([] {}, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(LogLinesWith("application key refused"), 1);
  EXPECT_EQ(LogLinesWith("5e0c9a4g"), 0);  // the key itself is never logged
}

// --- impressions and the banner ----------------------------------------------------------------

TEST_F(AdsTest, ImpressionsAreReportedWithTheirRevenueAsDecimalText) {
  Start();
  OpenAds();
  struct Case {
    std::optional<double> revenue;
    std::string value;
  };
  // The small value would become 1e-05 in the usual short number format, so it checks for plain
  // decimals. Missing revenue is sent as an empty text, not as 0.
  const std::vector<Case> cases = {{0.0125, "0.0125"}, {0.00001, "0.00001"}, {std::nullopt, ""}};
  for (const Case& c : cases) {
    StandIn().events.impression({"rewarded_video", "house", "house_rewarded", c.revenue});
    auto events = EventsNamed("ad_impression");
    ASSERT_FALSE(events.empty());
    // The fields change places on the way: the first one sent becomes ad_unit_name, the second
    // ad_source and the third ad_format.
    EXPECT_EQ(events.back().params, (EventParams{{"ad_platform", "android"},
                                                 {"ad_source", "house"},
                                                 {"ad_unit_name", "rewarded_video"},
                                                 {"ad_format", "house_rewarded"},
                                                 {"currency", "USD"},
                                                 {"value", c.value}}));
  }
}

TEST_F(AdsTest, TheBannerIsHiddenHalfASecondAfterStartAndOnlyLogsItsEvents) {
  Start();
  AdsControl& control = OpenAds();
  control.ShowBanner();  // as if a level were opened at once
  EXPECT_TRUE(StandIn().IsBannerShown());
  // The start-up hiding also takes away a banner that was asked for earlier. It happens once, so
  // the banner shown next stays until HideBanner.
  Frames(30);
  EXPECT_FALSE(StandIn().IsBannerShown());
  control.ShowBanner();
  EXPECT_TRUE(StandIn().IsBannerShown());
  control.HideBanner();
  EXPECT_FALSE(StandIn().IsBannerShown());
  StandIn().events.bannerLoadFailed(508, "no fill");
  EXPECT_EQ(LogLinesWith("banner failed to load (code 508: no fill)"), 1);
  EXPECT_TRUE(EventsNamed("ad_status").empty());
}

// --- the background ----------------------------------------------------------------------------

TEST_F(AdsTest, ComingBackAfterTwoMinutesAsksForAnInterstitial) {
  struct Case {
    long long secondsAway;
    bool shown;
  };
  // The limit of 120 seconds counts as long enough; 119 does not.
  const std::vector<Case> cases = {{119, false}, {120, true}, {3600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.secondsAway) + " s in the background");
    Start();
    AdsControl& control = OpenAds();
    StandIn().SetInterstitialOverride(Override::Ready);
    LocalClock(*rt).SetNow(*DateTime::Make(2024, 3, 7, 10, 0, 0));
    rt->SetApplicationPaused(true);
    EXPECT_EQ(control.TimeOut(), "03/07/2024 10:00:00");
    EXPECT_TRUE(StandIn().IsPaused());
    // Only the clock moves and no frame runs, so the absence is measured by the clock and not by
    // game time.
    LocalClock(*rt).Advance(static_cast<double>(c.secondsAway));
    rt->SetApplicationPaused(false);
    EXPECT_FALSE(StandIn().IsPaused());
    // The pacing value has not been read this early, so the frequency is still 1 and a single
    // request is enough.
    EXPECT_EQ(StandIn().ShownCount(Kind::Interstitial), c.shown ? 1 : 0);
    auto status = EventsNamed("ad_status");
    ASSERT_EQ(status.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(Param(status[0], "status_Ad_position"), "resume_game");
    }
    EXPECT_EQ(control.TimeOut(), "03/07/2024 10:00:00");  // kept after coming back
  }
}

TEST_F(AdsTest, AResumeBeforeAnyPauseAsksForNothing) {
  Start();
  AdsControl& control = OpenAds();
  StandIn().SetInterstitialOverride(Override::Ready);
  // Called directly, without a pause before it, so there is no stored moment from which an absence
  // could be measured.
  control.OnApplicationPause(false);
  EXPECT_EQ(StandIn().ShownCount(Kind::Interstitial), 0);
}

TEST_F(AdsTest, ALaterCopyRemovesItsWholeObjectAndLeavesTheServiceAlone) {
  Start();
  AdsControl& control = OpenAds();
  // The child is there to show that the whole object goes, not just the surplus component.
  nlohmann::json node = {{"name", "AdsControlCopy"},
                         {"components", {{{"type", "AdsControl"}}}},
                         {"children", {{{"name", "CopyChild"}}}}};
  rt->InstantiateJson(node, "test");
  // The removal is checked after a frame has run.
  Frames(1);
  EXPECT_EQ(AdsControl::instance(), &control);
  EXPECT_EQ(rt->FindAnywhere("AdsControlCopy"), nullptr);
  EXPECT_EQ(rt->FindAnywhere("CopyChild"), nullptr);
  // The first one's handlers are still the service's.
  int rewarded = 0;
  // If the copy had put its own handlers on the service, this reward would not reach the first
  // control.
  control.PlayDelegateRewardVideo([&] { ++rewarded; }, nullptr);
  StandIn().FinishPlaying(true);
  RealSeconds(0.3);
  EXPECT_EQ(rewarded, 1);
}

}  // namespace
}  // namespace pq::test
