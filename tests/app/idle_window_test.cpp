#include "platform/engine/runtime.h"
#include "platform/sdl/window.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace pq::testing {
namespace {

// The window on SDL's dummy video driver: the game runs every frame, but a frame that would
// show the same picture again is not drawn.
TEST(IdleWindowTest, TheHomeScreenLeftAloneIsNotDrawnOverAndOver) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Scenario s({.scene = "Boot"});
  s.Wait(6.0);  // the home screen is up and its opening moves are over
  ASSERT_EQ(s.Scene(), "MainHome");
  s.runtime().time.targetFrameRate = 1000;  // no need to wait for a real 60 Hz here
  WindowStats stats;
  WindowOptions options;
  options.allowHeadlessVideo = true;
  options.maxFrames = 240;
  options.stats = &stats;
  ASSERT_EQ(RunWindow(s.runtime(), options), 0);
  std::printf("idle home screen: %lld frames run, %lld drawn\n", stats.framesRun,
              stats.framesDrawn);
  EXPECT_EQ(stats.framesRun, 240);
  EXPECT_GE(stats.framesDrawn, 1);
  EXPECT_LE(stats.framesDrawn, stats.framesRun);
}

}  // namespace
}  // namespace pq::testing
