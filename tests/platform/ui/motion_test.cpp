/*
 * Plays the ready-made interface motions on a small canvas and samples them at chosen times:
 * panels opening, pictures flying to a counter, confetti and the fade after a scene change. Run
 * turns seconds into frames of 1/60 s, and the checks fall between or after the steps of a motion.
 * Count tells how many spawned pictures are still alive on the canvas.
 */
#include "platform/ui/motion.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fade.h"

#include "ui_test_scene.h"
#include <gtest/gtest.h>

#include <string>

namespace pq {
namespace {

using ui_test::UiScene;

class MotionTest : public ::testing::Test {
 protected:
  MotionTest() {
    s.LoadCanvas(R"(
      {"name": "Panel", "active": false, "rect": {"anchor": "stretch", "size": [0, 0]},
       "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}],
       "children": [{"name": "PanelCard", "rect": {"size": [800, 900]}, "components": [{"type": "Image"}]}]},
      {"name": "From", "rect": {"size": [90, 90], "anchoredPosition": [0, -200]}, "components": [{"type": "Image"}]},
      {"name": "To", "rect": {"size": [90, 90], "anchoredPosition": [-400, 850]}, "components": [{"type": "Image"}]})");
  }
  void Run(double seconds) {
    // Rounds up to whole frames: 0.95 s gives 57, 0.02 s gives 2. The small margin keeps rounding
    // errors in the sum from adding a frame.
    for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) s.rt.Frame(1 / 60.f);
  }
  // Panel starts inactive, so the lookup has to reach inactive nodes too.
  GameObject* Node(const std::string& name) { return s.rt.FindAnywhere(name); }
  int Count(const std::string& name) {
    int n = 0;
    // Looks at the canvas's direct children and leaves out those already marked for destruction,
    // which may still be in the list.
    for (const auto& child : Node("Canvas")->Children())
      n += child->name == name && !child->IsBeingDestroyed();
    return n;
  }
  UiScene s;
};

TEST_F(MotionTest, APanelFadesInWhileItsCardGrowsFromEightTenthsAndOvershoots) {
  GameObject* panel = Node("Panel");
  GameObject* card = Node("PanelCard");
  motion::OpenPanel(panel);
  EXPECT_TRUE(panel->ActiveSelf()) << "shown at once";
  CanvasGroup* group = panel->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // No frame has run yet: the start values must be set by the call itself, or the panel would
  // flash at full strength.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(card->transform.localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1.0f) << "the dimmed backdrop keeps its size";
  float largest = 0;
  s.rt.time.timeScale = 0;  // a paused game still opens its panels
  // Stepped by hand instead of with Run, to catch the peak between the start at 0.8 and the rest
  // at 1.
  for (int i = 0; i < 30; ++i) {
    s.rt.Frame(1 / 60.f);
    largest = std::max(largest, card->transform.localScale.x);
  }
  EXPECT_GT(largest, 1.0f) << "OutBack overshoots";
  EXPECT_FLOAT_EQ(card->transform.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(MotionTest, ThePopupOpeningKeepsItsOwnTimings) {
  GameObject* card = Node("PanelCard");
  motion::PopOpen(card);
  EXPECT_FLOAT_EQ(card->transform.localScale.x, 0.0f);
  Run(0.5);
  // The peak comes at 0.5 s and the card settles by 0.65 s.
  EXPECT_NEAR(card->transform.localScale.x, 1.05f, 1e-3f);
  Run(0.15);
  EXPECT_NEAR(card->transform.localScale.x, 1.0f, 1e-3f);
}

TEST_F(MotionTest, FlyingCoinsLandOnTheCounterOneByOneAndGoAway) {
  int landed = 0;
  motion::FlyPictures(Node("From"), Node("To"), "coin", 5, 80.0f, [&] { ++landed; });
  EXPECT_EQ(Count("FlyingPicture"), 5);
  // After 57 frames some coins have landed and some are still on their way; by 1.45 s the callback
  // has run once per coin.
  Run(0.95);
  EXPECT_GT(landed, 0);
  EXPECT_LT(landed, 5) << "they land one after the other";
  Run(0.5);
  EXPECT_EQ(landed, 5);
  EXPECT_EQ(Count("FlyingPicture"), 0);

  motion::Burst(Node("From"), 24, 7);
  EXPECT_EQ(Count("Confetti"), 24);
  Run(1.3);
  EXPECT_EQ(Count("Confetti"), 0);
}

TEST_F(MotionTest, ASceneChangeFadesInFromBlackWithoutHoldingTheNewScene) {
  SceneFade& fade = s.rt.Service<SceneFade>();
  s.rt.screen = {108, 192};
  EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
  PixelImage before;
  // The canvas is drawn at a tenth of its size here. From covers about y 111 to 120, so the pixel
  // read later at (54, 96) shows the background.
  ASSERT_TRUE(RenderFrame(s.rt, &before, nullptr));
  s.rt.OpenEmptyScene("Next");
  EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
  PixelImage black;
  ASSERT_TRUE(RenderFrame(s.rt, &black, nullptr));
  // The mask leaves the lowest byte of the pixel out of the comparison.
  EXPECT_EQ(black.At(54, 96) & 0xffffff00u, 0u) << "black right after the change";
  Run(SceneFade::kSeconds / 2);
  EXPECT_NEAR(fade.Alpha(), 0.5f, 0.06f);
  // The extra 0.02 s is longer than one frame, so the fade is over whatever the rounding.
  Run(SceneFade::kSeconds / 2 + 0.02);
  EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
  PixelImage after;
  ASSERT_TRUE(RenderFrame(s.rt, &after, nullptr));
  EXPECT_EQ(after.At(54, 96), before.At(54, 96))
      << "the empty scenes look alike once the fade is over";
}

}  // namespace
}  // namespace pq
