/*
 * Checks that analytics events are stored in a service log with the game clock's time, that
 * dependency answers are delivered by polling, and that PrintAnalytics lists a profile's log as
 * text. Time comes from a Clock the test sets and from frame lengths passed to PollCompletions, so
 * the results do not depend on how fast the machine runs.
 */
#include "platform/clock/clock.h"
#include "platform/sdk/analytics_stand_in.h"
#include "platform/sdk/sdk_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace pq {
namespace {

using testing::TempProfile;
using testing::WriteFile;

TEST(AnalyticsTest, EventsAreLoggedWithTheClockTimeAndReadBackInOrder) {
  auto log = ServiceLog::OpenInMemory();
  Clock clock;
  clock.SetNow(DateTime{2024, 3, 7, 9, 30, 0});
  AnalyticsStandIn analytics(*log, clock);

  // The empty "duration" must come back as an empty value instead of being dropped, and the
  // parameters must keep the order given here.
  analytics.LogEvent("level_status", {{"level", "8"},
                                      {"mode_name", "rescue"},
                                      {"lose_number", "2"},
                                      {"duration", ""},
                                      {"result", "_lose"},
                                      {"lose_reason", "lava"},
                                      {"action_type", "_end"}});
  // 65 seconds after 09:30:00 is 09:31:05, which the second event must carry while the first keeps
  // its own time.
  clock.Advance(65);
  analytics.LogEvent("Feature_selected_unlock_outfit_5");

  const auto events = analytics.Events();
  EXPECT_EQ(events.size(), 2u);
  // The size check above does not stop the test, so this guard keeps the indexing in range.
  if (events.size() == 2) {
    EXPECT_EQ(events[0].name, "level_status");
    EXPECT_EQ(events[0].params, (EventParams{{"level", "8"},
                                             {"mode_name", "rescue"},
                                             {"lose_number", "2"},
                                             {"duration", ""},
                                             {"result", "_lose"},
                                             {"lose_reason", "lava"},
                                             {"action_type", "_end"}}));
    EXPECT_EQ(events[0].time, "2024-03-07 09:30:00");
    EXPECT_EQ(events[1].name, "Feature_selected_unlock_outfit_5");
    EXPECT_TRUE(events[1].params.empty());
    EXPECT_EQ(events[1].time, "2024-03-07 09:31:05");
  }
  // A limit keeps the newest events, not the first ones.
  const auto last = analytics.Events(1);
  EXPECT_EQ(last.size(), 1u);
  if (!last.empty()) {
    EXPECT_EQ(last[0].name, "Feature_selected_unlock_outfit_5");
  }
}

TEST(AnalyticsTest, UserIdIsWhatWasSet) {
  auto log = ServiceLog::OpenInMemory();
  Clock clock;
  AnalyticsStandIn analytics(*log, clock);
  EXPECT_EQ(analytics.UserId(), "");
  analytics.SetUserId("0123456789abcdef0123456789abcdef");
  EXPECT_EQ(analytics.UserId(), "0123456789abcdef0123456789abcdef");
}

TEST(AnalyticsTest, DependencyAnswerArrivesAfterItsDelayInFrameTimeOnly) {
  for (const bool available : {true, false}) {
    auto log = ServiceLog::OpenInMemory();
    Clock clock;
    // The second value is a delay in milliseconds, so 100 is 0.1 s or six frames of 1/60 s. Both
    // outcomes are run, as a negative answer has to arrive on the same schedule.
    AnalyticsStandIn analytics(*log, clock, {available, 100});
    std::optional<bool> answer;
    int calls = 0;
    // The callback writes to locals by reference, so they must live until the last poll.
    analytics.CheckDependencies([&](bool ok) {
      answer = ok;
      ++calls;
    });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";

    // Only the frame time handed in counts, never how long the machine took: a headless run
    // gets the answer at the same frame every time.
    for (int frame = 0; frame < 5; ++frame) analytics.PollCompletions(1.0 / 60);
    EXPECT_FALSE(answer.has_value()) << "answered before 0.1 s";
    // The sixth frame brings the total to 0.1 s; five made about 0.083 s.
    analytics.PollCompletions(1.0 / 60);
    EXPECT_EQ(answer, available);
    // A further second of polling must not deliver the answer again.
    analytics.PollCompletions(1.0);
    EXPECT_EQ(calls, 1);
  }
}

TEST(AnalyticsTest, AnAnswerWithNoDelayComesAFrameLater) {
  auto log = ServiceLog::OpenInMemory();
  Clock clock;
  // Even a zero delay skips one poll, so a caller can finish its own frame before the callback
  // runs.
  AnalyticsStandIn analytics(*log, clock, {true, 0});
  bool answered = false;
  analytics.CheckDependencies([&](bool) { answered = true; });
  analytics.PollCompletions(1.0 / 60);  // the frame that asked
  EXPECT_FALSE(answered);
  analytics.PollCompletions(1.0 / 60);
  EXPECT_TRUE(answered);
}

TEST(AnalyticsTest, PrintAnalyticsListsOneEventALine) {
  TempProfile profile;
  {
    // The inner scope closes the log before PrintAnalytics opens the same profile.
    auto log = ServiceLog::Open(profile.Path()).log;
    Clock clock;
    AnalyticsStandIn analytics(*log, clock);
    analytics.LogEvent("ad_status", {{"action_name", "_ads_reward"},
                                     {"status_Ad_position", "get_dice"},
                                     {"status_result", "_succeed"},
                                     {"status_internet", "_yes"}});
    analytics.LogEvent("level_status", {{"level", "3"}, {"duration", ""}});
    analytics.LogEvent("Feature_selected_ads_reward_5");
  }

  std::ostringstream all;
  // A limit of 0 means no limit, and the return value 0 means success.
  EXPECT_EQ(PrintAnalytics(profile.Path(), 0, all), 0);
  EXPECT_EQ(all.str(),
            "ad_status action_name=_ads_reward status_Ad_position=get_dice "
            "status_result=_succeed status_internet=_yes\n"
            "level_status level=3 duration=\n"
            "Feature_selected_ads_reward_5\n");

  std::ostringstream tail;
  // Keeps the last two of the three events, still oldest first. An empty parameter prints as
  // "duration=" with nothing behind it.
  EXPECT_EQ(PrintAnalytics(profile.Path(), 2, tail), 0);
  EXPECT_EQ(tail.str(), "level_status level=3 duration=\nFeature_selected_ads_reward_5\n");
}

TEST(AnalyticsTest, PrintAnalyticsOnAnEmptyOrBrokenProfile) {
  TempProfile profile;
  std::ostringstream out;
  // A profile without a log counts as empty, not as an error, and listing it must not create the
  // file.
  EXPECT_EQ(PrintAnalytics(profile.Path(), 0, out), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(profile / ServiceLog::kFileName));

  WriteFile(profile / ServiceLog::kFileName, "garbage, not a log");
  std::ostringstream err;
  // The result is 1 and the message naming the file goes to the error stream. Output is shared
  // with the call above, so it must still be empty after both.
  EXPECT_EQ(PrintAnalytics(profile.Path(), 0, out, &err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("services.db"), std::string::npos) << err.str();
  // Listing never repairs: the broken file is left for the game to deal with.
  EXPECT_EQ(testing::ReadFile(profile / ServiceLog::kFileName), "garbage, not a log");
}

}  // namespace
}  // namespace pq
