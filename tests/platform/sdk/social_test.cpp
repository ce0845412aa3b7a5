/*
 * Checks SocialStandIn by its callbacks and by the records it leaves in an in-memory ServiceLog.
 * Initialize only queues the start; the next PollCompletions settles it and runs the callback.
 * Later calls are then recorded as done or as dropped, depending on how the start went.
 */
#include "platform/sdk/social_stand_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq {
namespace {

// Flattens the records to "kind:detail", or just the kind when there is no detail, so a test can
// compare the whole history in order.
std::vector<std::string> Kinds(const ServiceLog& log) {
  std::vector<std::string> kinds;
  for (const SocialRecord& record : log.SocialRecords()) {
    kinds.push_back(record.detail.empty() ? record.kind : record.kind + ":" + record.detail);
  }
  return kinds;
}

TEST(SocialTest, StartUpAnswersAtTheNextPollThenActivationsAndEventsAreRecorded) {
  auto log = ServiceLog::OpenInMemory();
  SocialStandIn social(*log);
  int initCalls = 0;
  bool initializedInCallback = false;
  social.Initialize([&] {
    ++initCalls;
    // Sampled inside the callback, because the game may use the SDK from there: the state has to
    // change before the callback runs.
    initializedInCallback = social.IsInitialized();
  });
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_EQ(initCalls, 0);

  social.PollCompletions();
  EXPECT_EQ(initCalls, 1);
  EXPECT_TRUE(initializedInCallback);
  social.PollCompletions();
  EXPECT_EQ(initCalls, 1);

  social.ActivateApp();
  social.LogAppEvent("Feature_selected_ads_reward_7");
  social.LogAppEvent("with_params", {{"b", "2"}, {"a", "1"}});
  // Parameters follow the event name in the order given, b before a, not sorted.
  EXPECT_EQ(Kinds(*log), (std::vector<std::string>{"initialize:ok", "activate_app",
                                                   "app_event:Feature_selected_ads_reward_7",
                                                   "app_event:with_params b=2 a=1"}));
}

TEST(SocialTest, AFailedStartLeavesTheSdkDroppingCalls) {
  auto log = ServiceLog::OpenInMemory();
  // The `false` makes the start fail.
  SocialStandIn social(*log, SocialStandInSettings{false});
  bool called = false;
  social.Initialize([&] { called = true; });
  social.PollCompletions();
  EXPECT_TRUE(called) << "the init-done callback runs even when the start failed";
  EXPECT_FALSE(social.IsInitialized());
  social.ActivateApp();
  social.LogAppEvent("Feature_selected_unlock_outfit_5");
  EXPECT_EQ(Kinds(*log),
            (std::vector<std::string>{"initialize:failed", "activate_app_dropped",
                                      "app_event_dropped:Feature_selected_unlock_outfit_5"}));
}

TEST(SocialTest, TheOverlayStopsAndRestartsTheGamesTime) {
  auto log = ServiceLog::OpenInMemory();
  SocialStandIn social(*log);
  float timeScale = 1.0f;
  // The handler is told whether the game is visible, not the overlay, so `true` restores the time
  // scale.
  social.Initialize({}, [&](bool isShown) { timeScale = isShown ? 1.0f : 0.0f; });
  social.PollCompletions();

  social.SimulateOverlay(true);
  EXPECT_EQ(timeScale, 0.0f);
  social.SimulateOverlay(false);
  EXPECT_EQ(timeScale, 1.0f);

  // A second start without callbacks (as the ads start-up does) keeps the game's handler.
  social.Initialize();
  social.PollCompletions();
  social.SimulateOverlay(true);
  EXPECT_EQ(timeScale, 0.0f);
  // The repeated start adds no second "initialize:ok" record.
  EXPECT_EQ(Kinds(*log), (std::vector<std::string>{"initialize:ok", "overlay:shown",
                                                   "overlay:hidden", "overlay:shown"}));
}

TEST(SocialTest, NoCallbackRunsAfterTheSdkIsGone) {
  auto log = ServiceLog::OpenInMemory();
  bool called = false;
  {
    SocialStandIn social(*log);
    // The object is destroyed with its start still pending and no poll made, so the callback must
    // be discarded, not run on the way out.
    social.Initialize([&] { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pq
