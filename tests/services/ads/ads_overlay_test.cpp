#include "platform/sdk/ads_overlay.h"

#include "platform/sdk/ads_stand_in_service.h"
#include "platform/sdl/screenshot.h"

#include "ads_fixture.h"

#include <string>
#include <vector>

namespace pq::test {
namespace {

using Kind = AdPresentation::Kind;

// Without autoFinish a video whose time is up stays on screen, which lets a test press the close
// button.
AdsStandIn PlayerClosedStandIn() {
  AdsStandInSettings settings;
  settings.videoSeconds = 2.0;
  settings.autoFinish = false;  // as in the window: the player closes it
  return AdsStandIn(settings, nullptr, nullptr);
}

TEST(AdsOverlay, CoversTheGameWhilePlayingAndOffersCloseOnlyOnceTheCountdownIsOver) {
  struct Case {
    AdPresentation presentation;
    bool banner;
    bool covers;
    bool closeButton;
    bool bannerStrip;
  };
  // The number in each presentation is the countdown; the close button appears at 0 and not
  // before.
  const std::vector<Case> cases = {
      {{Kind::None, 0.0}, false, false, false, false},
      {{Kind::None, 0.0}, true, false, false, true},
      {{Kind::RewardedVideo, 1.5}, true, true, false, false},  // the banner hides under it
      {{Kind::RewardedVideo, 0.0}, false, true, true, false},
      {{Kind::Interstitial, 0.4}, false, true, false, false},
      {{Kind::Interstitial, 0.0}, false, true, true, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    AdsOverlay o = BuildAdsOverlay(c.presentation, c.banner, 540, 960);
    EXPECT_EQ(o.coversGame, c.covers);
    // A part that is not on offer has no size, so width and height tell whether it is there.
    EXPECT_EQ(o.closeButton.width > 0.0f, c.closeButton);
    EXPECT_EQ(o.banner.height > 0.0f, c.bannerStrip);
    if (c.bannerStrip) {
      EXPECT_FLOAT_EQ(o.banner.y + o.banner.height, 960.0f);  // along the bottom edge
      EXPECT_FLOAT_EQ(o.banner.width, 540.0f);
    }
    if (c.covers) {
      bool captioned = false;
      for (const auto& t : o.texts) captioned |= t.text == "Advertisement";
      EXPECT_TRUE(captioned);
    }
  }
}

TEST(AdsOverlay, PressesNeverReachTheGameUnderAnAdvertisementAndCloseEndsIt) {
  AdsStandIn ads = PlayerClosedStandIn();
  ASSERT_TRUE(ads.Init("5e0c9a41", {AdKind::RewardedVideo}));
  // A first advance, even of no time, makes the rewarded video ready to show.
  ads.Advance(0.0);
  int rewards = 0, closes = 0;
  ads.events.rewardEarned = [&] { ++rewards; };
  ads.events.videoClosed = [&] { ++closes; };
  ads.ShowRewardedVideo();

  AdsOverlay playing = BuildAdsOverlay(ads, 540, 960);
  EXPECT_TRUE(PressAdsOverlay(ads, playing, {270, 480}));  // taken, the video goes on
  EXPECT_TRUE(PressAdsOverlay(ads, playing, {500, 40}));   // no close button yet
  EXPECT_EQ(closes, 0);

  // Past the two seconds of the video, so the countdown is over but nothing has closed it.
  ads.Advance(2.1);
  AdsOverlay over = BuildAdsOverlay(ads, 540, 960);
  ASSERT_GT(over.closeButton.width, 0.0f);
  // One press brings both the reward and the closing, because the video ran its full length.
  EXPECT_TRUE(PressAdsOverlay(ads, over, over.closeButton.Center()));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ads.Presentation().kind, Kind::None);
  // Nothing on screen: the game gets its presses again.
  EXPECT_FALSE(PressAdsOverlay(ads, BuildAdsOverlay(ads, 540, 960), {270, 480}));
}

TEST_F(AdsTest, AnAdvertisementOnScreenIsDrawnOverTheWholeFrame) {
  Start();
  AdsControl& control = OpenAds();
  rt->screen = {270, 480};
  PixelImage before;
  std::string error;
  // Drawn before the request, to have the same corner without an advertisement for comparison.
  ASSERT_TRUE(RenderFrame(*rt, &before, &error)) << error;
  control.PlayDelegateRewardVideo([] {}, nullptr);
  PixelImage during;
  ASSERT_TRUE(RenderFrame(*rt, &during, &error)) << error;
  const Color panel = during.ColorAt(5, 470);  // a corner: no card, no text
  // The tolerance of 0.02 is about five steps of an 8-bit colour channel.
  EXPECT_NEAR(panel.r, 0x14 / 255.0f, 0.02f);
  EXPECT_NEAR(panel.b, 0x2d / 255.0f, 0.02f);
  EXPECT_NE(before.At(5, 470), during.At(5, 470));
  EXPECT_GT(during.DistinctColors(), 3u);  // card, countdown and caption on the panel
}

}  // namespace
}  // namespace pq::test
