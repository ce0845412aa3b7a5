/*
 * Drives the Close and Open triggers of an Animator on a scaled panel and looks at scale, alpha
 * and active state after a counted number of frames. SetUp loads the panel and runs one frame; Run
 * then steps in sixtieths of a second, so frame counts stand for lengths of time.
 */
#include "platform/ui/animator.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_tree.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scale is 1.2 rather than 1, so an animation that ended on a plain 1 instead of the
    // authored scale would fail.
    s.LoadCanvas(R"({"name": "Panel", "scale": 1.2, "rect": {"size": [600, 400]},
                     "components": [{"type": "Image", "cornerRadius": 30}, {"type": "Animator"}],
                     "children": [{"name": "Inner", "rect": {"size": [100, 100]},
                                   "components": [{"type": "Image"}]}]})");
    panel = s.rt.Find("Panel");
    animator = panel->GetComponent<Animator>();
    s.rt.Frame(1 / 60.f);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) s.rt.Frame(1 / 60.f);
  }
  UiScene s;
  GameObject* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CloseShrinksAndFadesThenDeactivatesThePanel) {
  animator->SetTrigger("Close");
  Run(9);  // 0.15 s of 0.25 s
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_LT(panel->transform.localScale.x, 1.2f);
  auto inner = ResolveUiNode(*panel->Find("Inner"));
  ASSERT_TRUE(inner.has_value());
  EXPECT_LT(inner->alpha, 1.0f);  // the fade reaches the children
  EXPECT_GT(inner->alpha, 0.0f);

  // 17 frames in all make about 0.283 s, just past the end at 0.25 s.
  Run(8);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1.2f);  // authored scale back for next time
  EXPECT_FLOAT_EQ(animator->Alpha(), 1.0f);
}

TEST_F(AnimatorTest, CloseWaitsForGameTimeUnlessItRunsInRealTime) {
  s.rt.time.timeScale = 0.0f;
  animator->SetTrigger("Close");
  // Four times the animation's length, yet game time stands still at timeScale 0.
  Run(60);
  EXPECT_TRUE(panel->ActiveSelf());

  animator->unscaledTime = true;
  // No second trigger: the close already started goes on, now by real time.
  Run(20);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(AnimatorTest, OpenActivatesAndGrowsTheNodeBackToItsSize) {
  animator->SetTrigger("Close");
  Run(20);
  ASSERT_FALSE(panel->ActiveSelf());
  animator->SetTrigger("Close");  // already closed: nothing to do
  EXPECT_FALSE(animator->IsPlaying());

  animator->SetTrigger("Open");
  // No frame has run since the trigger, so SetTrigger itself must activate the node and shrink it.
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_LT(panel->transform.localScale.x, 1.2f);
  Run(20);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1.2f);
  EXPECT_EQ(animator->LastTrigger(), "Open");
}

}  // namespace
}  // namespace pq
