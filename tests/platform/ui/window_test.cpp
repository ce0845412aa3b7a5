/*
 * Runs RunWindow on SDL's dummy driver, first as a refusal and then as a working loop. A plain
 * call must return 1 before any frame runs. The other tests set allowHeadlessVideo and cap the
 * loop with maxFrames so that it returns. Results are read from the runtime, the beforeFrame
 * callback and WindowStats, which tells frames run from frames drawn.
 */
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

// SDL's dummy video driver stands for a machine without a display.
class WindowTest : public ::testing::Test {
 protected:
  // The last argument overwrites a value already in the environment, so a developer's own driver
  // setting cannot open a real window.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  UiScene s;
};

TEST_F(WindowTest, WithoutADisplaySaysSoInOneLineAndFails) {
  ::testing::internal::CaptureStderr();
  int code = RunWindow(s.rt);
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix and leaves the reason in the brackets free.
  EXPECT_EQ(printed.rfind("pinquest: no display available (", 0), 0u) << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_EQ(s.rt.time.frameCount, 0);
}

TEST_F(WindowTest, RunsFramesAndKeepsTheScreenAtTheWindowSize) {
  s.Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
  s.LoadCanvas(R"({"name": "Label", "rect": {"size": [600, 200]}, "components": [{"type": "Text", "text": "HELLO"}]})");
  // Unlike the window's size, so 360 by 640 afterwards can only come from RunWindow.
  s.rt.screen = {1, 1};
  WindowOptions options;
  options.allowHeadlessVideo = true;
  options.maxFrames = 3;
  options.width = 360;
  options.height = 640;
  int calls = 0;
  options.beforeFrame = [&] { ++calls; };
  EXPECT_EQ(RunWindow(s.rt, options), 0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(s.rt.time.frameCount, 3);
  EXPECT_EQ(s.rt.screen.width, 360);
  EXPECT_EQ(s.rt.screen.height, 640);
}

TEST_F(WindowTest, DrawsAgainOnlyWhenThePictureChanges) {
  s.Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
  s.LoadCanvas(R"({"name": "Label", "rect": {"size": [600, 200]}, "components": [{"type": "Text", "text": "STILL"}]})");
  s.rt.time.targetFrameRate = 1000;
  WindowOptions options;
  options.allowHeadlessVideo = true;
  options.maxFrames = 30;
  WindowStats still;
  options.stats = &still;
  ASSERT_EQ(RunWindow(s.rt, options), 0);
  EXPECT_EQ(still.framesRun, 30);
  EXPECT_EQ(still.framesDrawn, 1) << "nothing moves: the first picture stays";

  // Something that turns every frame is drawn every frame.
  GameObject* bar = s.Load(R"({"name": "Bar", "sprite": {"shape": "rect", "size": [2, 0.3], "color": "#ff0000"}})");
  ASSERT_NE(bar, nullptr);
  int turns = 0;
  // The angle goes from 1 to 30 over the run, so no frame repeats the one before it.
  options.beforeFrame = [&] { bar->SetRotation(static_cast<float>(++turns)); };
  WindowStats moving;
  options.stats = &moving;
  ASSERT_EQ(RunWindow(s.rt, options), 0);
  EXPECT_EQ(moving.framesDrawn, 30);
}

}  // namespace
}  // namespace pq
