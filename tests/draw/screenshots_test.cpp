// Renders the Draw screens offscreen (into $PINQUEST_SCREENSHOT_DIR, e.g. docs/screenshots):
// a level at start, a line being drawn, bullets flying, a win (the cheer, then the card), a failed
// attempt with laughing aliens, and a level with every prop. A screen that draws nothing fails.

#include "draw/draw_fixture.h"
#include "platform/sdl/screenshot.h"

namespace pq::draw_test {
namespace {

class DrawScreenshots : public DrawLevelTest {
 protected:
  void Shoot(const std::string& name) {
    std::string error;
    const auto file = pq::testing::ScreenshotPath(name);
    EXPECT_TRUE(RenderScreenshot(R(), file, &error)) << name << ": " << error;
    PixelImage image;
    ASSERT_TRUE(LoadImageFile(file, &image, &error)) << name << ": " << error;
    EXPECT_GT(image.width, 0) << name;
  }
};

TEST_F(DrawScreenshots, ALevelFromStartToWin) {
  ASSERT_TRUE(PlayShipped(3));
  S().Wait(0.5);
  Shoot("draw_level_start");
  // Half a line drawn, the finger still down.
  S().Run(
      "press-world -1.6 -3.27\nmove-world -1.1 -2.6\nmove-world -0.65 -2.0\nmove-world -0.65 "
      "-0.8\nmove-world -0.65 0.6");
  Shoot("draw_line_drawing");
  S().Run("move-world -0.65 2.3\nmove-world -1.3 2.3\nmove-world -1.9 1.6\nrelease");
  ASSERT_TRUE(RunUntil([&] { return Failed(); }, 4.0));
  S().Wait(0.3);
  Shoot("draw_failed_attempt");
  S().Run("draw AstronautBlue 1.3 -2.8 0.65 -2.0 0.65 -0.8 0.65 0.6 0.65 2.3 1.3 2.3 1.9 1.6");
  S().Wait(0.5);
  Shoot("draw_bullets_flying");
  ASSERT_TRUE(RunUntil([&] { return Won(); }, 4.0));
  S().Wait(1.0);  // the astronauts cheer over the dead aliens
  Shoot("draw_win_cheer");
  S().Wait(2.5);  // the result card is up and the confetti has settled
  Shoot("draw_win");
}

TEST_F(DrawScreenshots, ALevelWithEveryProp) {
  ASSERT_TRUE(PlayShipped(20));
  S().Wait(0.5);
  Shoot("draw_level_props");
}

}  // namespace
}  // namespace pq::draw_test
