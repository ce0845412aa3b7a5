#include "core/master.h"

#include "ads_fixture.h"

namespace pq::test {
namespace {

using Override = AdsStandIn::Override;

class AdsPollTest : public AdsTest {
 protected:
  Master& OpenWithMaster() {
    Start();
    OpenAds();
    master = rt->CreateObject("Master")->AddComponent<Master>();
    return *master;
  }
  Master* master = nullptr;
};

TEST_F(AdsPollTest, AReadyAdvertisementRunsTheActionWithinTheCall) {
  OpenWithMaster();
  ASSERT_TRUE(ads->IsRewardReady());
  int runs = 0;
  const long long frame = rt->time.frameCount;
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rt->time.frameCount, frame);
  Frames(120);
  EXPECT_EQ(runs, 1);  // once only
}

TEST_F(AdsPollTest, ANotReadyAdvertisementIsCheckedAgainEveryPeriodOfGameTime) {
  OpenWithMaster();
  StandIn().SetRewardedOverride(Override::Unavailable);
  int runs = 0;
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  Frames(90);  // checked again at 1 s: still none
  StandIn().SetRewardedOverride(Override::Ready);
  Frames(20);  // ready since 1.5 s, next check at 2 s
  EXPECT_EQ(runs, 0);
  // 110 frames are about 1.83 s, still short of the check at 2 s; these 15 bring the total to 125,
  // about 2.08 s.
  Frames(15);
  EXPECT_EQ(runs, 1);
  Frames(180);
  EXPECT_EQ(runs, 1);
}

TEST_F(AdsPollTest, ThePollStandsStillWithTheGameAndEndsWithItsHost) {
  OpenWithMaster();
  StandIn().SetRewardedOverride(Override::Unavailable);
  int runs = 0;
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [&] { ++runs; });
  StandIn().SetRewardedOverride(Override::Ready);
  rt->time.timeScale = 0.0f;
  Frames(180);
  EXPECT_EQ(runs, 0);  // no game time, no second check
  rt->time.timeScale = 1.0f;
  Frames(65);
  EXPECT_EQ(runs, 1);

  StandIn().SetRewardedOverride(Override::Unavailable);
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [&] { ++runs; });
  rt->Destroy(master->gameObject());
  // Lets the destruction take effect before readiness returns, so a further run could only come
  // from a poll that outlived its host.
  Frames(1);
  StandIn().SetRewardedOverride(Override::Ready);
  Frames(180);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace pq::test
