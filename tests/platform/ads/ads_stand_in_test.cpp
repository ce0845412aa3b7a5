#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ads_stand_in.h"

namespace pq {
namespace {

struct Recorder {
  std::vector<std::string> events;
  void Attach(AdsStandIn& ads) {
    ads.events.rewardEarned = [this] { events.push_back("reward"); };
    ads.events.videoOpened = [this] { events.push_back("opened"); };
    ads.events.videoClosed = [this] { events.push_back("closed"); };
    ads.events.interstitialClosed = [this] { events.push_back("inter_closed"); };
    ads.events.impression = [this](const AdImpression& i) { events.push_back("impression:" + i.adUnit); };
  }
};

TEST(AdsStandIn, RefusesAMalformedKeyAndNeverFills) {
  // Accepted keys have eight hexadecimal digits in either case, like the one at the end of this
  // test. The refused ones include seven and nine characters, a letter g and a space.
  for (std::string key : {"", "1234567", "123456789", "12345g78", "12 45678"}) {
    std::vector<std::string> lines;
    AdsStandIn ads({}, [] { return 0.0f; }, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(ads.Init(key, {AdKind::RewardedVideo, AdKind::Interstitial})) << key;
    ads.LoadInterstitial();
    ads.Advance(1.0);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady());
    // The refusal is logged once; loading and advancing afterwards stay silent and fill nothing.
    EXPECT_EQ(lines.size(), 1u) << key;
  }
  AdsStandIn ok({}, nullptr, nullptr);
  EXPECT_TRUE(ok.Init("a1B2c3D4", {AdKind::RewardedVideo}));
}

TEST(AdsStandIn, RewardedVideoPlaysItsLengthThenRewardsAndCloses) {
  AdsStandInSettings s;
  s.videoSeconds = 2.0;
  AdsStandIn ads(s, nullptr, nullptr);
  Recorder rec;
  rec.Attach(ads);
  ads.Init("0123abcd", {AdKind::RewardedVideo});
  // With the default settings, even a step of no length is enough to fill the video.
  ads.Advance(0.0);
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo();
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // busy while playing
  // 1.9 s is just short of the 2 s video; the next 0.2 s crosses its end and brings the reward,
  // before the close.
  ads.Advance(1.9);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "impression:rewarded_video"}));
  ads.Advance(0.2);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "impression:rewarded_video", "reward", "closed"}));
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());  // reloaded
}

TEST(AdsStandIn, PlayerClosingEarlyEarnsNothing) {
  AdsStandInSettings s;
  // Without automatic finishing the video stays open until the player closes it, so the test
  // decides when that happens.
  s.autoFinish = false;
  AdsStandIn ads(s, nullptr, nullptr);
  Recorder rec;
  rec.Attach(ads);
  ads.Init("0123abcd", {AdKind::RewardedVideo});
  ads.Advance(0.0);
  ads.ShowRewardedVideo();
  ads.Advance(1.0);
  ads.CloseByPlayer();
  EXPECT_EQ(rec.events.back(), "closed");
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "reward"), 0);
  // The video can be shown again straight after the close, with no step in between. The second
  // showing brings the total to one reward, as the first earned none.
  ads.ShowRewardedVideo();
  ads.Advance(10.0);  // countdown over: the close button earns the reward
  ads.CloseByPlayer();
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "reward"), 1);
}

TEST(AdsStandIn, InterstitialLoadsAfterItsDelayAndScriptsOverride) {
  AdsStandInSettings s;
  s.loadDelaySeconds = 1.0;
  AdsStandIn ads(s, nullptr, nullptr);
  Recorder rec;
  rec.Attach(ads);
  ads.Init("0123abcd", {AdKind::Interstitial});
  ads.LoadInterstitial();
  ads.Advance(0.5);
  EXPECT_FALSE(ads.IsInterstitialReady());
  // 0.5 s and 0.6 s add up to 1.1 s, past the load delay of 1 s.
  ads.Advance(0.6);
  EXPECT_TRUE(ads.IsInterstitialReady());
  // The override only hides the loaded ad: once it is lifted, the same ad can be shown without
  // another load.
  ads.SetInterstitialOverride(AdsStandIn::Override::Unavailable);
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.SetInterstitialOverride(AdsStandIn::Override::None);
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.FinishPlaying(false));
  EXPECT_EQ(rec.events.back(), "inter_closed");
  // False, because nothing is playing any more.
  EXPECT_FALSE(ads.FinishPlaying(true));
}

TEST(AdsStandIn, FillNeverAndProbability) {
  AdsStandInSettings never;
  never.fill = "never";
  AdsStandIn a(never, nullptr, nullptr);
  a.Init("0123abcd", {AdKind::RewardedVideo});
  a.Advance(0.0);
  EXPECT_FALSE(a.IsRewardedVideoAvailable());
  AdsStandInSettings half;
  half.fill = "0.5";
  // The lambda reads this variable by reference, so changing it later steers the next attempt.
  // With a chance of 0.5, a draw of 0.9 does not fill and 0.1 does.
  float draw = 0.9f;
  AdsStandIn b(half, [&] { return draw; }, nullptr);
  b.Init("0123abcd", {AdKind::RewardedVideo});
  b.Advance(0.0);
  EXPECT_FALSE(b.IsRewardedVideoAvailable());
  draw = 0.1f;
  b.Advance(6.0);  // retries later
  EXPECT_TRUE(b.IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace pq
