// The spin wheel popup of the home screen: the draw, the free spin of the day, spins for an
// advertisement, the stop angle and the payments, the pack celebration.
#include "accessories/accessories_manager.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "rewards/get_reward_spin_wheel.h"
#include "rewards/spin_wheel_controller.h"
#include "services/reward_ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

using pq::testing::HomeScenario;

// Each item's index is its position, and type and reward are the same throughout, so only the
// weights can influence a draw.
std::vector<ItemSpinWheel> Weights(std::vector<int> percents) {
  std::vector<ItemSpinWheel> items;
  for (size_t i = 0; i < percents.size(); ++i)
    items.push_back({static_cast<int>(i), RewardType::Coin, percents[i], 10});
  return items;
}

TEST(SpinWheelRules, TheDrawOverEveryNumberFollowsTheRunningSumOfTheWeights) {
  const std::vector<ItemSpinWheel> items = Weights({10, 30, 60});
  std::vector<int> wins(3, 0);
  // A segment wins when r is below the running sum up to and including it. With sums 10, 40 and
  // 100, the numbers 1 to 9 give segment 0, 10 to 39 give segment 1 and 40 to 99 give segment 2,
  // hence 9, 30 and 60 wins.
  for (int r = 1; r <= 99; ++r) ++wins[SpinWheelController::DrawSegment(items, r)];
  EXPECT_EQ(wins, (std::vector<int>{9, 30, 60}));
  struct Edge {
    int r, segment;
  };
  for (Edge e : {Edge{9, 0}, Edge{10, 1}, Edge{39, 1}, Edge{40, 2}, Edge{99, 2}})
    EXPECT_EQ(SpinWheelController::DrawSegment(items, e.r), e.segment) << "r = " << e.r;
  // The result is the segment's own index, and no qualifying segment draws 0.
  std::vector<ItemSpinWheel> shuffled = items;
  // 3 is below 10, so the first item wins, but the answer must be its indexSpin of 7 and not its
  // position 0.
  shuffled[0].indexSpin = 7;
  EXPECT_EQ(SpinWheelController::DrawSegment(shuffled, 3), 7);
  // 100 is not below the full sum of 100, so no segment qualifies.
  EXPECT_EQ(SpinWheelController::DrawSegment(items, 100), 0);
}

TEST(SpinWheelRules, TheWheelStopsWithTheDrawnSegmentUnderThePointer) {
  struct Case {
    int k, n;
    float degrees;
  };
  // The angle is -k * 360 / n: segment 3 of 8 gives -3 * 45 = -135, segment 2 of 6 gives -2 * 60 =
  // -120.
  for (Case c : {Case{0, 8, 0.0f}, Case{3, 8, -135.0f}, Case{7, 8, -315.0f}, Case{2, 6, -120.0f}})
    EXPECT_FLOAT_EQ(SpinWheelController::StopAngle(c.k, c.n), c.degrees) << c.k << " of " << c.n;
}

TEST(SpinWheelRules, AFreeSpinComesBackAWholeDayLaterNotAtMidnight) {
  const DateTime used = *DateTime::Make(2026, 12, 24, 10, 0, 0);
  const std::string stored = FormatGeneral(used);
  struct Case {
    DateTime now;
    bool free;
  };
  // The limit is 24 hours after use and includes that exact second. The last case has an earlier
  // time of day than the use but lies days later, so elapsed time decides, not the hour.
  const Case cases[] = {{*DateTime::Make(2026, 12, 24, 23, 59, 59), false},
                        {*DateTime::Make(2026, 12, 25, 0, 0, 0), false},
                        {*DateTime::Make(2026, 12, 25, 9, 59, 59), false},
                        {*DateTime::Make(2026, 12, 25, 10, 0, 0), true},
                        {*DateTime::Make(2027, 1, 3, 8, 0, 0), true}};
  for (const Case& c : cases)
    EXPECT_EQ(SpinWheelController::IsFreeAt(stored, c.now), c.free) << c.now;
  // The moment a fresh profile reads is decades ago; a text that is no moment counts as free.
  EXPECT_EQ(ParseGeneral(ConsString::DefaultTimeUseFreeSpin),
            DateTime::Make(1999, 12, 9, 17, 7, 28));
  // Starts true so that the false expected below can only have been written by IsFreeAt.
  bool parsed = true;
  EXPECT_TRUE(SpinWheelController::IsFreeAt("yesterday-ish", used, &parsed));
  EXPECT_FALSE(parsed);
}

class WheelTest : public ::testing::Test {
 protected:
  // Looked up at each call, so a test holds no pointer to a wheel from before a Reopen.
  SpinWheelController* Wheel() { return h.s.runtime().FindObjectOfType<SpinWheelController>(true); }
  /// A picture of the wheel's own (the dice board has a "PackImg" too).
  std::string WheelPicture(const char* name) {
    // A missing node and a node without an Image both end in the placeholder text, so a comparison
    // fails readably instead of following a null pointer.
    GameObject* node = NodeUnder(Wheel()->gameObject(), name);
    Image* image = node ? node->GetComponent<Image>() : nullptr;
    return image ? image->picture : "(no picture)";
  }
  GameObject* WheelUi() { return h.s.runtime().FindAnywhere("SpinWheelUi"); }
  /// The wheel's resting angle in (-360, 0].
  float Rest() {
    // fmod keeps the sign of its first argument: -1935 gives -135, which stays. A positive
    // remainder such as 45 is moved one turn down to -315, the same direction on the wheel.
    float a = std::fmod(WheelUi()->transform.localRotation, 360.0f);
    return a > 0.0f ? a - 360.0f : a;
  }
  bool Shown(const char* node) { return h.s.IsActive(node); }
  void Open() { h.s.Run("send-event EventOpenSpinWheel\nwait 0.7\n"); }
  // Matches on indexSpin, not on the position in the list. The result refers into the wheel's own
  // list, and the first item stands in when no index matches.
  const ItemSpinWheel& Segment(int k) {
    for (const ItemSpinWheel& item : Wheel()->LstItemSpinWheel)
      if (item.indexSpin == k) return item;
    return Wheel()->LstItemSpinWheel.front();
  }
  // Returns -1 when no segment has the type; the first match wins if several do.
  int SegmentOf(RewardType type) {
    for (const ItemSpinWheel& item : Wheel()->LstItemSpinWheel)
      if (item.rewardType == type) return item.indexSpin;
    return -1;
  }
  /// What the wheel pays in the counter of its segment's type.
  int Counter(RewardType type) {
    // Every type except Hammer reads the coins, so callers must leave out Pack before using this.
    return type == RewardType::Hammer ? GameDataManager::Hammer() : GameDataManager::Coin();
  }
  HomeScenario h;
};

TEST_F(WheelTest, AFreshProfileSpinsFreeOnceAndTheWheelPaysTheSegmentUnderThePointer) {
  // The clock is set before Reopen, because the badge is judged as the home screen starts.
  h.s.Run("set-clock \"2026-12-24 10:00:00\"\n");
  h.Reopen();
  ASSERT_NE(Wheel(), nullptr);
  ASSERT_EQ(Wheel()->LstItemSpinWheel.size(), 8u);
  EXPECT_TRUE(Shown("NotificationSpinWheel")) << "badge at start";
  Open();
  EXPECT_FALSE(Shown("NotificationSpinWheel")) << "hidden by opening";
  EXPECT_TRUE(Shown("FreeSpin"));
  EXPECT_FALSE(Shown("ViewAds"));
  const DateTime pressed = h.s.GetClock()->Now();
  ASSERT_TRUE(h.s.TapNode("DoSpinBtn"));
  ASSERT_TRUE(Wheel()->IsSpinning());
  // The segment is already drawn at the press, so the stop angle and the payment to expect are
  // known while the wheel still turns.
  const int k = Wheel()->indexSpin;
  const ItemSpinWheel paid = Segment(k);
  // Five full turns (1800 degrees) plus 45 for each segment: k = 3 ends at -1935. Negative angles
  // turn clockwise.
  EXPECT_FLOAT_EQ(Wheel()->angleRotate, -1800.0f - 45.0f * k);
  EXPECT_FALSE(Shown("DoSpinBtn"));
  EXPECT_FALSE(Shown("FreeSpin"));
  h.s.Wait(1.0);
  // A press while it turns changes nothing: same segment, same turn, no advertisement.
  const float turning = WheelUi()->transform.localRotation;
  Wheel()->DoSpin();
  EXPECT_EQ(Wheel()->indexSpin, k);
  EXPECT_EQ(h.RewardedShown(), 0);
  h.s.Wait(1.0);
  EXPECT_LT(WheelUi()->transform.localRotation, turning) << "turns clockwise";
  // Read two seconds into the turn: had the wheel paid at the press, the payment would already be
  // in these numbers and the differences below would not match.
  const int coinsBefore = GameDataManager::Coin(), hammersBefore = GameDataManager::Hammer();
  EXPECT_FALSE(h.s.HasPref("TimeUseFreeSpin")) << "the free spin is used when the wheel stops";
  // Brings the time since the press to 4.2 s, enough for the wheel to have stopped.
  h.s.Wait(2.2);
  EXPECT_FALSE(Wheel()->IsSpinning());
  EXPECT_FLOAT_EQ(WheelUi()->transform.localRotation, -1800.0f - 45.0f * k);
  EXPECT_FLOAT_EQ(Rest(), SpinWheelController::StopAngle(k, 8));
  // A drawn Pack changes neither check here; its payment has a test of its own.
  if (paid.rewardType == RewardType::Coin) {
    EXPECT_EQ(GameDataManager::Coin(), coinsBefore + paid.reward);
  } else if (paid.rewardType == RewardType::Hammer) {
    EXPECT_EQ(GameDataManager::Hammer(), hammersBefore + paid.reward);
  }
  const std::optional<DateTime> used = ParseGeneral(h.s.PrefString("TimeUseFreeSpin"));
  ASSERT_TRUE(used.has_value()) << h.s.PrefString("TimeUseFreeSpin");
  // The stored text holds whole seconds only, so the moment can differ from the exact stop by a
  // fraction; one second of tolerance covers that.
  EXPECT_NEAR((*used - pressed).TotalSeconds(), SpinWheelController::kSpinSeconds, 1.0)
      << "the moment the wheel stopped";
  EXPECT_TRUE(Shown("DoSpinBtn"));
  EXPECT_TRUE(Shown("ViewAds"));
  EXPECT_TRUE(h.s.Run("expect-cue \"spin sound\"\n").Passed());

  // Paid from now on, until the same time tomorrow.
  EXPECT_FALSE(Wheel()->IsFreeSpin());
  // The clock keeps running while the screen reopens, so the two seconds of margin keep the check
  // before the limit.
  h.s.Run("set-clock \"" + FormatIso(used->AddDays(1).AddSeconds(-2)) + "\"\n");
  h.Reopen();
  EXPECT_FALSE(Shown("NotificationSpinWheel")) << "not yet, two seconds short of a day";
  h.s.Run("set-clock \"" + FormatIso(used->AddDays(1)) + "\"\n");
  h.Reopen();
  EXPECT_TRUE(Shown("NotificationSpinWheel")) << "free again at the same time the next day";
}

TEST_F(WheelTest, AFailedAdvertisementTurnsNothingAndTheNextOneStopsOnTheSegmentItPays) {
  h.s.Run("set-clock \"2026-12-24 10:00:00\"\n");
  // Used one hour before the set clock, so no free spin is left and only an advertisement can turn
  // the wheel.
  h.s.SetPref("TimeUseFreeSpin", "12/24/2026 9:00:00 AM");
  h.Reopen();
  EXPECT_FALSE(Shown("NotificationSpinWheel"));
  Open();
  EXPECT_FALSE(Shown("ViewAds")) << "waits for an advertisement";
  EXPECT_FALSE(h.ButtonOf("DoSpinBtn")->interactable);
  // The advertisement is ready, then gone again before the press.
  h.s.Run("ads rewarded ready\nwait 1.1\nads rewarded unavailable\n");
  // No time passes after the advertisement is withdrawn, so the button still offers the spin and
  // the press runs into the missing video.
  EXPECT_TRUE(Shown("ViewAds"));
  ASSERT_TRUE(h.ButtonOf("DoSpinBtn")->interactable);
  ASSERT_TRUE(h.s.TapNode("DoSpinBtn"));
  h.s.Frames(2);
  EXPECT_FALSE(Wheel()->IsSpinning());
  // The failed press leaves exactly one record, naming the wheel as the place and the failure as
  // the result.
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "do_spin"), 1);
  EXPECT_EQ(h.Count("ad_status", "status_result", "_fail"), 1);
  // Taken after the failed press, so the gains below belong to the second press alone.
  const int coins = GameDataManager::Coin(), hammers = GameDataManager::Hammer();
  h.TapAndWatch("DoSpinBtn");
  ASSERT_TRUE(Wheel()->IsSpinning());
  const int k = Wheel()->indexSpin;
  EXPECT_EQ(h.Count("ad_status", "status_result", "_succeed"), 1);
  h.s.Wait(4.2);
  EXPECT_FLOAT_EQ(Rest(), SpinWheelController::StopAngle(k, 8));
  const ItemSpinWheel& paid = Segment(k);
  // Both gains are added up, so a payment that also reached the other counter would make the sum
  // differ from the segment's reward.
  const int gained = (GameDataManager::Coin() - coins) + (GameDataManager::Hammer() - hammers);
  if (paid.rewardType != RewardType::Pack) {
    EXPECT_EQ(Counter(paid.rewardType) - (paid.rewardType == RewardType::Coin ? coins : hammers),
              paid.reward);
    EXPECT_EQ(gained, paid.reward) << "only the segment stopped on is paid";
  }
  EXPECT_EQ(h.s.PrefString("TimeUseFreeSpin"), "12/24/2026 9:00:00 AM") << "no free spin used";
}

TEST_F(WheelTest, APackIsWornAndCelebratedAndEachCelebrationHoldsFourSeconds) {
  const int packSegment = SegmentOf(RewardType::Pack);
  ASSERT_GE(packSegment, 0);
  // Copied before the first spin, because a pack leaves lstPackWheel once it is unlocked; the copy
  // keeps the order in which the packs are expected.
  std::vector<int> wheelPacks = AccessoriesManager::Instance()->lstPackWheel;
  ASSERT_GE(wheelPacks.size(), 2u);
  Open();
  // The second round shows that the next pack in order is given and that the closing delay starts
  // anew with each celebration.
  for (int round = 0; round < 2; ++round) {
    // Spins to a chosen segment without a draw, a free spin or an advertisement.
    Wheel()->SpinAnim(packSegment);
    h.s.Wait(4.1);
    EXPECT_FLOAT_EQ(Rest(), SpinWheelController::StopAngle(packSegment, 8)) << "round " << round;
    EXPECT_EQ(GameDataManager::CurPack(), wheelPacks[round]);
    EXPECT_EQ(GameDataManager::Instance()->lstPackUnlock.back(), wheelPacks[round]);
    ASSERT_TRUE(Shown("GetRewardSpinWheelPanel")) << "round " << round;
    EXPECT_EQ(WheelPicture("RewardPackImg"),
              GameDataManager::Instance()->GetSpritePack(wheelPacks[round]));
    EXPECT_EQ(WheelPicture("PackImg"),
              GameDataManager::Instance()->GetSpritePack(wheelPacks[round + 1]))
        << "the wheel shows the next pack";
    // The panel is already open here, so 3.8 s is used to test the block and the further 0.3 s
    // takes the total to 4.1 s, past the hold.
    h.s.Wait(3.8);
    h.s.TapNode("BgEventBtn");
    EXPECT_TRUE(Shown("GetRewardSpinWheelPanel")) << "closing blocked for 4 s, round " << round;
    h.s.Wait(0.3);
    h.s.TapNode("BgEventBtn");
    EXPECT_FALSE(Shown("GetRewardSpinWheelPanel")) << "round " << round;
  }
}

TEST_F(WheelTest, WithEveryWheelPackOwnedThePackSegmentPaysCoins) {
  AccessoriesManager& accessories = *AccessoriesManager::Instance();
  // UnlockPack takes the pack out of lstPackWheel, so the loop runs over a copy; walking the list
  // itself would use iterators that the removal invalidates.
  for (int pack : std::vector<int>(accessories.lstPackWheel)) accessories.UnlockPack(pack);
  ASSERT_TRUE(accessories.lstPackWheel.empty());
  h.Reopen();
  Open();
  // Both values are needed: the coins must grow by the substitute amount while the pack being worn
  // stays the same.
  const int coins = GameDataManager::Coin(), pack = GameDataManager::CurPack();
  Wheel()->SpinAnim(SegmentOf(RewardType::Pack));
  h.s.Wait(4.1);
  EXPECT_EQ(GameDataManager::Coin(), coins + SpinWheelController::kCoinsForNoPack);
  EXPECT_EQ(GameDataManager::CurPack(), pack);
  EXPECT_FALSE(Shown("GetRewardSpinWheelPanel"));
  // The effect shows what was really paid, although the wheel stopped on a pack segment.
  EXPECT_EQ(h.s.runtime().FindAnywhere("EffectSpinWheel")->GetComponentInChildren<Image>()->picture,
            "coin");
}

TEST_F(WheelTest, AnUnreadableFreeSpinMomentCountsAsFreeIsSaidOnceAndIsWrittenAfresh) {
  h.s.Run("set-clock \"2026-12-24 10:00:00\"\n");
  // Day first and with dots, unlike the month/day/year text with AM or PM that the game stores.
  h.s.SetPref("TimeUseFreeSpin", "24.12.2026 10:00");
  // Cleared just before Reopen, so the count below covers both readers of the moment, the badge
  // and the opened popup.
  h.s.runtime().log.ClearRecent();
  h.Reopen();
  EXPECT_TRUE(Shown("NotificationSpinWheel"));
  Open();
  EXPECT_TRUE(Shown("FreeSpin"));
  int said = 0;
  // The comparison adds 1 for each matching line. The text is read more than once, yet only one
  // line may appear.
  for (const std::string& line : h.s.runtime().log.Recent())
    said += line.find("free-spin moment") != std::string::npos;
  EXPECT_EQ(said, 1);
  // Using the free spin replaces the unreadable text when the wheel stops, so the next check can
  // measure a day from it.
  h.s.TapNode("DoSpinBtn");
  h.s.Wait(4.2);
  EXPECT_TRUE(ParseGeneral(h.s.PrefString("TimeUseFreeSpin")).has_value())
      << h.s.PrefString("TimeUseFreeSpin");
  EXPECT_FALSE(Wheel()->IsFreeSpin());
}

}  // namespace
}  // namespace pq::rewards_test
