#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/text.h"
#include "support/scenario.h"

using pq::testing::Scenario;

namespace pq {
namespace {

// The sandbox exercises the whole engine layer at once: bodies, a trigger, a kinematic bar,
// a button, a tween, a figure and particles.
TEST(Sandbox, BodiesFallThroughTheTriggerAndTheButtonDropsACrate) {
  Scenario s;
  ASSERT_TRUE(s.Load("Sandbox"));
  s.Wait(2.0);
  GameObject* counter = s.Find("Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(counter->GetComponent<Text>()->text, "Trigger: 0");
  size_t crates = s.runtime().FindAllWithTag("Untagged").size();
  ASSERT_TRUE(s.TapNode("DropBtn"));
  s.Frames(2);
  EXPECT_EQ(s.runtime().FindAllWithTag("Untagged").size(), crates + 1);
  GameObject* spinner = s.Find("Spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_NE(spinner->transform.localRotation, 0.0f);  // the endless tween turns it

  PixelImage image;
  std::string error;
  ASSERT_TRUE(RenderFrame(s.runtime(), &image, &error)) << error;
  EXPECT_GT(image.DistinctColors(), 8);
}

}  // namespace
}  // namespace pq
