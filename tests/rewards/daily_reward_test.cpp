// The daily reward calendar of the home screen, driven with the game's clock.
#include "rewards/daily_reward.h"

#include "accessories/accessories_manager.h"
#include "core/game_data_manager.h"
#include "rewards/daily_reward_popup.h"
#include "rewards/home_rewards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

// The canvas under which the fixture looks up and taps the calendar's nodes.
constexpr const char* kRoot = "DailyRewardCanvas";

// Each VisitAt opens the home screen at a given clock time, with an advertisement ready unless
// told otherwise. The calendar's state lives in preferences that carry over between visits, which
// lets one test run through several days.
class DailyRewardTest : public testing::RewardsScenario {
 protected:
  // Reset before a visit so that no value left by an earlier one affects the next.
  void BeforeVisit() override { h.s.SetPref("TimeCloseCheckRewardTimeLogin", ""); }
  DailyRewardPopup* Popup() { return h.s.runtime().FindObjectOfType<DailyRewardPopup>(true); }
  bool PopupShown() { return Shown(kRoot, "PopupPanel"); }
  std::string CardPicture(int day, const char* node) {
    return PictureOf("Day" + std::to_string(day), node);
  }
  void TakePlain() { Tap(kRoot, "ReceiveRewardBtn"); }
  /// The card whose tick is shown.
  int TickedDay() {
    // Returns the first card whose tick is switched on, or 0 if there is none; cards are numbered
    // from 1, so 0 cannot be mistaken for a day.
    for (const auto& card : Popup()->Cards())
      if (GameObject* tick = card->gameObject()->FindDeep("TickImg"); tick && tick->ActiveSelf())
        return card->day;
    return 0;
  }
};

TEST_F(DailyRewardTest, AFreshProfileOpensOnDayOneOnlyOnceAnAdvertisementIsReady) {
  VisitAt("2026-03-07 10:00:00", false);
  EXPECT_FALSE(PopupShown()) << "without an advertisement the popup waits";
  VisitAt("2026-03-07 10:05:00");
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(TickedDay(), 1);
  // Opening the popup must not use up the day; the date is stored when the reward is taken.
  EXPECT_FALSE(h.s.HasPref("DayReceiveDailyReward"));
  EXPECT_EQ(CardPicture(1, "BgEvent"), "daily_card_on");
  EXPECT_EQ(CardPicture(2, "BgEvent"), "daily_card");
}

TEST_F(DailyRewardTest, SevenDaysRunThroughTheCalendarAndTheEighthIsDayOneAgain) {
  std::vector<int> next;
  for (int day = 1; day <= 8; ++day) {
    VisitAt("2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 09:00:00");
    ASSERT_TRUE(PopupShown()) << "day " << day;
    // Maps visits onto seven cards: visit 7 gives 6 % 7 + 1 = 7, and visit 8 gives 7 % 7 + 1 = 1.
    EXPECT_EQ(TickedDay(), (day - 1) % 7 + 1);
    TakePlain();
    // The preference holds the card to come, not the one just taken, so it reads 2 after the first
    // day and wraps to 1 after the seventh.
    next.push_back(h.s.PrefInt("CurrentDayReceiveReward"));
  }
  EXPECT_EQ(next, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
  // Stored as month/day/year, unlike the year-first times passed to VisitAt.
  EXPECT_EQ(h.s.PrefString("DayReceiveDailyReward"), "03/08/2026");
  EXPECT_EQ(CardPicture(7, "BgEvent"), "daily_card_d7");
}

TEST_F(DailyRewardTest, TheSeventhCardDrawsItsOwnEnabledPicture) {
  h.s.SetPref("CurrentDayReceiveReward", 7);
  VisitAt("2026-03-07 09:00:00");
  EXPECT_EQ(CardPicture(7, "BgEvent"), "daily_card_d7_on");
  EXPECT_EQ(TickedDay(), 7);
}

TEST_F(DailyRewardTest, ARewardAtMidnightMinusOneOpensAgainTwoMinutesLaterWithTheNextCard) {
  VisitAt("2026-03-07 23:59:00");
  TakePlain();
  VisitAt("2026-03-07 23:59:50");
  EXPECT_FALSE(PopupShown()) << "taken today";
  // Only two minutes after the last reward, but on a new date: the calendar compares dates and not
  // elapsed hours.
  VisitAt("2026-03-08 00:01:00");
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(TickedDay(), 2);
}

TEST_F(DailyRewardTest, ACardTakenByAdvertisementPaysEachRewardThreeTimesOneAfterTheOther) {
  // Day 1 pays 100 coins and 2 hammers.
  const int coins = GameDataManager::Coin(), hammers = GameDataManager::Hammer();
  VisitAt("2026-03-07 10:00:00");
  Tap(kRoot, "ReceiveRewardByAdsBtn");
  h.s.Run("ads finish reward\n");
  h.s.WaitRealtime(0.2);  // the video closes and pays
  // Day 1's 100 coins tripled. The rewards are paid in sequence, so the hammers, 2 x 3 = 6, are
  // still due.
  EXPECT_EQ(GameDataManager::Coin(), coins + 300);
  EXPECT_EQ(GameDataManager::Hammer(), hammers) << "the hammers come 0.4 s later";
  EXPECT_EQ(Effects(), (std::vector<std::string>{"coin +300"}));
  EXPECT_FALSE(PopupShown()) << "closed at the first payment";
  // Carries the clock past the 0.4 s gap between the two payments.
  h.s.Wait(0.45);
  EXPECT_EQ(GameDataManager::Hammer(), hammers + 6);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"coin +300", "hammer +6"}));
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "daily_reward"), 1);
  EXPECT_EQ(h.Count("ad_status", "status_result", "_succeed"), 1);
  EXPECT_EQ(h.s.PrefInt("CurrentDayReceiveReward"), 2);
}

TEST_F(DailyRewardTest, AnAdvertisementThatCannotBeShownPaysThePlainRewardAndClosesTheDay) {
  VisitAt("2026-03-07 10:00:00");
  const int coins = GameDataManager::Coin();
  // The advertisement was ready for the visit, which opened the popup, and goes away before the
  // press, so the tap takes the failure path.
  AdReady(false);
  Tap(kRoot, "ReceiveRewardByAdsBtn");
  EXPECT_EQ(GameDataManager::Coin(), coins + 100);
  EXPECT_EQ(h.s.PrefString("DayReceiveDailyReward"), "03/07/2026");
  h.s.Run("expect-event ad_status status_Ad_position=daily_reward status_result=_fail\n");
}

TEST_F(DailyRewardTest, AMissedWeekContinuesWithTheCardAfterTheLastOneTaken) {
  // Card 3 is next, so the first take leaves 4. The nine days until the second visit neither
  // advance the calendar nor restart it.
  h.s.SetPref("CurrentDayReceiveReward", 3);
  VisitAt("2026-03-07 10:00:00");
  TakePlain();
  VisitAt("2026-03-16 10:00:00");
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(TickedDay(), 4);
  EXPECT_EQ(h.s.PrefInt("CurrentDayReceiveReward"), 4);
}

TEST_F(DailyRewardTest, TheSeventhCardShowsThePackItThenGrants) {
  AccessoriesManager& accessories = *AccessoriesManager::Instance();
  ASSERT_FALSE(accessories.lstPackDailyReward.empty());
  // The front of the list is the pack the seventh card offers. It is noted, with its picture,
  // before the reward is taken, so the later checks do not depend on the list staying the same.
  const int pack = accessories.lstPackDailyReward.front();
  const std::string picture = GameDataManager::Instance()->GetSpritePack(pack);
  h.s.SetPref("CurrentDayReceiveReward", 7);
  VisitAt("2026-03-07 10:00:00");
  EXPECT_EQ(CardPicture(7, "RewardPackImg"), picture);
  TakePlain();
  // Gives the payment time to finish before the worn and unlocked packs are read.
  h.s.Wait(1.0);
  EXPECT_EQ(GameDataManager::CurPack(), pack);
  const std::vector<int>& owned = GameDataManager::Instance()->lstPackUnlock;
  EXPECT_NE(std::find(owned.begin(), owned.end(), pack), owned.end()) << "the shop unlocked it";
  EXPECT_EQ(h.s.PrefInt("CurrentDayReceiveReward"), 1);
}

TEST_F(DailyRewardTest, AStoredDayThatIsNoDateCountsAsNoRewardYet) {
  // Covers no text, plain words, a month and day out of range, and a valid date with a trailing
  // space: the whole string has to parse, not just its beginning.
  for (const char* stored : {"", "garbage", "13/45/2026", "03/07/2026 "}) {
    h.s.SetPref("DayReceiveDailyReward", stored);
    VisitAt("2026-03-07 10:00:00");
    EXPECT_TRUE(PopupShown()) << '"' << stored << '"';
  }
  // The counterpart to the loop: the same date without the trailing space counts as taken today
  // and keeps the popup shut.
  h.s.SetPref("DayReceiveDailyReward", "03/07/2026");
  VisitAt("2026-03-07 10:00:00");
  EXPECT_FALSE(PopupShown());
}

}  // namespace
}  // namespace pq::rewards_test
