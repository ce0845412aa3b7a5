// The welcome-back reward of the home screen, driven with the game's clock.
#include "rewards/login_time_reward.h"

#include "core/game_data_manager.h"
#include "platform/sdk/service_log.h"
#include "platform/store/preferences_store.h"
#include "rewards/home_rewards_fixture.h"
#include "services/service_hub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

// Checks when the welcome-back popup appears, what it pays and which reminder it leaves. Each
// check compares the clock with a stored moment: a pause of at least three hours shows the popup,
// and a check with an advertisement ready then stores the current moment, popup or not. Most tests
// chain visits on one day and read the stored text after them. The payment tests store an early
// moment to force the popup, then tap a button and compare counters and effects.
constexpr const char* kRoot = "LoginTimeCanvas";

class LoginTimeRewardTest : public testing::RewardsScenario {
 protected:
  // The daily calendar stays closed: today's reward counts as taken.
  void BeforeVisit() override {
    h.s.SetPref("DayReceiveDailyReward", FormatDate(h.s.GetClock()->Now()));
  }
  bool PopupShown() { return Shown(kRoot, "PopupPanel"); }
  // "(none)" keeps a missing value apart from a stored empty one.
  std::string Stored() { return h.s.PrefString("TimeCloseCheckRewardTimeLogin", "(none)"); }
  /// Whether a visit at `time` of 7 March 2026 shows the popup.
  bool ShownAt(const std::string& time, bool adReady = true) {
    VisitAt("2026-03-07 " + time, adReady);
    return PopupShown();
  }
};

TEST_F(LoginTimeRewardTest, AFirstCheckOnlyStoresTheMoment) {
  EXPECT_FALSE(ShownAt("10:00:00"));
  EXPECT_EQ(Stored(), "3/7/2026 10:00:00 AM");
}

TEST_F(LoginTimeRewardTest, EveryCheckWithAnAdvertisementReadyMovesTheStoredMoment) {
  struct Case {
    const char* last;
    bool shown;
  };
  // Counted from 12:59, 15:58 is 2 h 59 min and 15:59 is exactly three hours, so the limit itself
  // counts as enough.
  for (const Case c : {Case{"15:58:00", false}, Case{"15:59:00", true}}) {
    SCOPED_TRACE(c.last);
    // The first round leaves an afternoon moment behind; without it the next round begins with a
    // first check again.
    h.s.runtime().Prefs().DeleteKey("TimeCloseCheckRewardTimeLogin");
    EXPECT_FALSE(ShownAt("10:00:00"));
    EXPECT_FALSE(ShownAt("12:59:00")) << "under three hours";
    EXPECT_EQ(Stored(), "3/7/2026 12:59:00 PM");
    EXPECT_EQ(ShownAt(c.last), c.shown) << "three hours after 12:59, not after 10:00";
    EXPECT_EQ(Stored(), "3/7/2026 " + std::string(c.shown ? "3:59" : "3:58") + ":00 PM");
  }
}

TEST_F(LoginTimeRewardTest, ChecksEveryTwoHoursNeverPay) {
  // Each check moves the stored moment, so the pause is two hours every time, although the whole
  // day passes.
  for (int hour = 0; hour < 24; hour += 2) {
    const std::string time = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00";
    EXPECT_FALSE(ShownAt(time)) << time;
  }
}

TEST_F(LoginTimeRewardTest, ChecksWithoutAnAdvertisementLeaveThePauseGrowing) {
  EXPECT_FALSE(ShownAt("10:00:00"));
  EXPECT_FALSE(ShownAt("12:00:00", false));
  EXPECT_FALSE(ShownAt("14:00:00", false));
  EXPECT_EQ(Stored(), "3/7/2026 10:00:00 AM") << "nothing stored without an advertisement";
  // The two checks without an advertisement stored nothing, so the pause is 4.5 hours from 10:00,
  // not half an hour from 14:00.
  EXPECT_TRUE(ShownAt("14:30:00"));
  EXPECT_EQ(Stored(), "3/7/2026 2:30:00 PM");
}

TEST_F(LoginTimeRewardTest, ComingBackFromTheBackgroundOnTheHomeScreenIsACheckToo) {
  EXPECT_FALSE(ShownAt("10:00:00"));
  h.s.Pause();
  // The clock moves while the game is paused, so the 3.5 hours are noticed on resuming, without
  // the home screen being opened again.
  At("2026-03-07 13:30:00");
  h.s.Resume();
  h.s.Wait(0.7);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(Stored(), "3/7/2026 1:30:00 PM");
}

TEST_F(LoginTimeRewardTest, AStoredMomentThatCannotBeReadCountsAsNone) {
  // Read as a date this would be nine hours back and show the popup; as it cannot be read, the
  // visit acts as a first check.
  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "03/07/2026 01:00:00");  // not the culture's form
  EXPECT_FALSE(ShownAt("10:00:00"));
  EXPECT_EQ(Stored(), "3/7/2026 10:00:00 AM");
}

TEST_F(LoginTimeRewardTest, TheRewardPaysPlainOrTripledWithAnEffectForEachCounter) {
  struct Case {
    const char* button;
    int times;
  };
  for (const Case c : {Case{"ReceiveRewardBtn", 1}, Case{"ReceiveRewardByAdsBtn", 3}}) {
    SCOPED_TRACE(c.button);
    h.s.SetPref("TimeCloseCheckRewardTimeLogin", "3/7/2026 6:00:00 AM");
    ASSERT_TRUE(ShownAt("10:00:00"));
    const int coins = GameDataManager::Coin(), hammers = GameDataManager::Hammer();
    const int dice = GameDataManager::Dice();
    Tap(kRoot, c.button);
    if (c.times == 3) {
      h.s.Run("ads finish reward\n");
      // The payment may come some frames after the advertisement ends. The loop stops on the frame
      // the coins change, so the check below still falls before the first effect.
      for (int i = 0; i < 60 && GameDataManager::Coin() == coins; ++i) h.s.Frames(1);
    }
    EXPECT_EQ(GameDataManager::Coin() - coins, 1000 * c.times);
    EXPECT_EQ(GameDataManager::Hammer() - hammers, 5 * c.times);
    EXPECT_EQ(GameDataManager::Dice() - dice, 5 * c.times);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Effects().empty()) << "the first effect comes after 0.1 s";
    h.s.Wait(0.15);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"coin +" + std::to_string(1000 * c.times)}));
    // The effects come one after another; 1.15 s after the payment all three are out and the first
    // has not yet faded.
    h.s.Wait(1.0);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"coin +" + std::to_string(1000 * c.times),
                                                   "hammer +" + std::to_string(5 * c.times),
                                                   "dice +" + std::to_string(5 * c.times)}));
    // Leaves the screen empty, as the next round expects no effects right after its payment.
    h.s.Wait(3.5);  // the effects fade and go
  }
  // Both buttons were used, but only the round with the advertisement reports a status.
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "login_time"), 1);
}

TEST_F(LoginTimeRewardTest, AnAdvertisementThatCannotBeShownPaysThePlainReward) {
  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "3/7/2026 6:00:00 AM");
  ASSERT_TRUE(ShownAt("10:00:00"));
  const int coins = GameDataManager::Coin();
  // The advertisement has to be ready for the visit, or the popup would not show; it becomes
  // unavailable only before the tap.
  AdReady(false);
  Tap(kRoot, "ReceiveRewardByAdsBtn");
  EXPECT_EQ(GameDataManager::Coin() - coins, 1000);
  h.s.Run(
      "expect-event ad_status status_Ad_position=login_time status_result=_fail "
      "status_internet=_yes\n");
}

TEST_F(LoginTimeRewardTest, TakingTheRewardSchedulesTheReminderThreeHoursLater) {
  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "3/7/2026 4:00:00 PM");
  ASSERT_TRUE(ShownAt("20:00:00"));
  h.s.Run("expect-notifications 3\n");  // the start-up reminders of the visit
  Tap(kRoot, "ReceiveRewardBtn");
  // The three reminders from the start of the visit stay, and taking the reward adds one.
  h.s.Run("expect-notifications 4\n");
  bool found = false;
  // Title and time must match on the same entry: 20:00 plus three hours is 23:00.
  for (const auto& n : h.s.runtime().Service<ServiceHub>().GetServiceLog().Notifications())
    found |= n.title == "Receive Reward" && n.fireTime == "2026-03-07 23:00:00";
  EXPECT_TRUE(found) << "a reminder at 23:00";
  EXPECT_EQ(Stored(), "3/7/2026 8:00:00 PM");
}

}  // namespace
}  // namespace pq::rewards_test
