#include "platform/sdk/remote_config.h"
#include "platform/sdk/service_log.h"
#include "platform/sdk/social.h"
#include "services/tracker.h"

#include "tracker_fixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace pq::test {
namespace {

TEST_F(TrackerTest, RecordsBeforeReadinessAreDroppedNotQueued) {
  Start();
  TrackerController* tracker = OpenTrackerScene();
  Tracker::LogEvent(LevelStartRecord(1, GameType::Heroes, 0));  // before the first frame
  rt->Frame(1.0f / 60.0f);  // asks the service; the answer comes in a later frame
  Tracker::LogEvent(LevelStartRecord(2, GameType::Heroes, 0));
  EXPECT_FALSE(tracker->analyticsReady);
  ASSERT_TRUE(FramesUntil([&] { return tracker->analyticsReady; }));
  // Records 1 and 2 were sent before readiness; had they been queued, they would show up here.
  EXPECT_TRUE(GetAnalytics().Events().empty());

  Tracker::LogEvent(LevelStartRecord(3, GameType::Heroes, 0));
  auto events = GetAnalytics().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_status");
  EXPECT_EQ(events[0].params.front(), (std::pair<std::string, std::string>{"level", "3"}));
}

TEST_F(TrackerTest, ReadinessSetsTheRemoteDefaultAndActivatesAFetch) {
  Start(true, true);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the tracker's fetch reads it.
  std::ofstream(Profile() / "remote_config.json") << R"({"ads_inter_frequency": 3})";
  RemoteConfig& remote = Hub().GetRemoteConfig();
  EXPECT_EQ(remote.GetString("ads_inter_frequency"), "");
  TrackerController* tracker = OpenTrackerScene();
  ASSERT_TRUE(FramesUntil([&] { return tracker->analyticsReady; }));
  EXPECT_EQ(remote.GetString("ads_inter_frequency"), "1");  // the default, until the fetch
  ASSERT_TRUE(FramesUntil([&] { return remote.GetString("ads_inter_frequency") == "3"; }));
  EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Success);
}

TEST_F(TrackerTest, AFailedFetchKeepsTheDefault) {
  Start(true, true);  // no remote_config.json in the profile: the fetch fails
  RemoteConfig& remote = Hub().GetRemoteConfig();
  TrackerController* tracker = OpenTrackerScene();
  ASSERT_TRUE(FramesUntil([&] { return remote.LastFetchStatus() == FetchStatus::Failure; }));
  EXPECT_TRUE(tracker->analyticsReady);
  EXPECT_EQ(remote.GetString("ads_inter_frequency"), "1");
}

TEST_F(TrackerTest, UnavailableDependenciesStopRecordsButNotMilestones) {
  Start(false);
  TrackerController* tracker = OpenTrackerScene();
  // The flag stays false on this path, so the log line marks the end of the failed start-up
  // instead.
  ASSERT_TRUE(FramesUntil([&] { return rt->log.Contains("remote configuration failed"); }));
  EXPECT_TRUE(rt->log.Contains("analytics dependencies not available"));
  // Gives a late answer thirty more frames to flip the flag or start a fetch; the two checks below
  // rule out both.
  Frames(30);
  EXPECT_FALSE(tracker->analyticsReady);
  EXPECT_EQ(Hub().GetRemoteConfig().LastFetchStatus(), FetchStatus::NoFetchYet);

  Tracker::LogEvent(LevelWinRecord(1, GameType::Heroes, 0));
  Tracker::LogEventML(ML_EVENT_TYPE::Feature_selected_ads_reward_5);
  auto events = GetAnalytics().Events();
  // The win record is dropped and the milestone goes through, which leaves exactly one event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Feature_selected_ads_reward_5");
  EXPECT_TRUE(events[0].params.empty());
}

TEST_F(TrackerTest, MilestonesGoToAnalyticsAndTheSocialSdk) {
  Start();
  Social& social = Hub().GetSocial();
  social.Initialize();
  ASSERT_TRUE(FramesUntil([&] { return social.IsInitialized(); }));
  // No tracker needed, ready or not.
  Tracker::LogEventML(ML_EVENT_TYPE::Feature_selected_unlock_outfit_5);
  auto events = GetAnalytics().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Feature_selected_unlock_outfit_5");
  EXPECT_TRUE(events[0].params.empty());
  auto calls = Hub().GetServiceLog().SocialRecords();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().kind, "app_event");
  EXPECT_EQ(calls.back().detail, "Feature_selected_unlock_outfit_5");
}

// The argument is the level before the advance: 19 leads to 20 and sends an event, while 18 leads
// to 19 and 20 to 21, so neither sends one. The mode picks the event name, and None has no
// milestone even at 19.
TEST_F(TrackerTest, LevelMilestoneOnlyWhenLevelTwentyComesNext) {
  Start();
  struct Case {
    GameType mode;
    int levelBefore;
    const char* sent;  // null: nothing
  };
  const Case cases[] = {
      {GameType::Heroes, 19, "Feature_selected_level_unlock_rescue"},
      {GameType::Draw, 19, "Feature_selected_level_unlock_revenge"},
      {GameType::Heroes, 18, nullptr},
      {GameType::Draw, 20, nullptr},
      {GameType::None, 19, nullptr},
  };
  for (const Case& c : cases) {
    // The cases share one runtime and its events pile up, so each case is judged by the growth of
    // the list.
    const size_t before = GetAnalytics().Events().size();
    Tracker::LogLevelAdvanceMilestone(c.mode, c.levelBefore);
    auto events = GetAnalytics().Events();
    if (!c.sent) {
      EXPECT_EQ(events.size(), before) << c.levelBefore;
      continue;
    }
    // Stops the test when nothing was added, because back() would then read an earlier case's
    // event or an empty list.
    ASSERT_EQ(events.size(), before + 1) << c.sent;
    EXPECT_EQ(events.back().name, c.sent);
  }
}

TEST_F(TrackerTest, UserIdIsTheKeptDeviceId) {
  Start(true, true);
  OpenTrackerScene();
  std::ifstream file(Profile() / "device_id");
  std::string kept;
  std::getline(file, kept);
  EXPECT_EQ(kept.size(), 32u);
  EXPECT_EQ(GetAnalytics().UserId(), kept);
}

TEST_F(TrackerTest, ACopyRemovesItsWholeObject) {
  Start();
  TrackerController* first = OpenTrackerScene();
  ASSERT_TRUE(FramesUntil([&] { return first->analyticsReady; }));
  // The first tracker has to outlive its own scene to still be the instance at the end.
  rt->OpenEmptyScene("Again");
  GameObject* copyObject = rt->CreateObject("TrackerController");
  // The child shows that the whole object goes, not just the second component.
  copyObject->CreateChild("Child");
  // The handle turns false once its object is gone, whereas copyObject would dangle after the
  // frames below.
  Handle<GameObject> copy(copyObject);
  copyObject->AddComponent<TrackerController>();
  Frames(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(rt->FindAnywhere("Child"), nullptr);
  EXPECT_EQ(TrackerController::Instance(), first);
}

TEST_F(TrackerTest, InstanceIsFoundLazilyWhenNoneClaimedYet) {
  Start();
  rt->OpenEmptyScene("Boot");
  GameObject* sleeping = rt->CreateObject("Tracker");
  sleeping->SetActive(false);  // never woken, so never claimed
  TrackerController* tracker = sleeping->AddComponent<TrackerController>();
  // With no claim made, Instance() has to search, and must find even a component on an inactive
  // object.
  EXPECT_EQ(TrackerController::Instance(), tracker);
  EXPECT_FALSE(tracker->analyticsReady);
  Tracker::LogEvent(LevelStartRecord(1, GameType::Heroes, 0));  // found, not ready: dropped
  EXPECT_TRUE(GetAnalytics().Events().empty());
}

}  // namespace
}  // namespace pq::test
