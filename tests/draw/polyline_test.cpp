// The plain polylines drawn under the finger (LineCreator and LineDrawer), in a real Draw level
// beside the lines that fire.

#include "draw/draw_fixture.h"
#include "draw/line_drawer.h"
#include "platform/ui/line_renderer.h"

namespace pq::draw_test {
namespace {

json ScribbleLevel() {
  json pad = {{"name", "Pad"},
              {"components", {{{"type", "LineCreator"}, {"line", "Prefabs/Draw/Polyline"}}}}};
  return LevelJson({pad, AlienAt("Keeper", "White", 2.3f, kAlienOnFloor)});
}

std::vector<LineRenderer*> Polylines(Runtime& rt) {
  std::vector<LineRenderer*> out;
  for (LineDrawer* d : rt.FindObjectsOfType<LineDrawer>())
    out.push_back(d->gameObject()->GetComponent<LineRenderer>());
  return out;
}

TEST_F(DrawLevelTest, APolylineFollowsTheHeldFingerIsSimplifiedOnReleaseAndThenStays) {
  ASSERT_TRUE(Play(ScribbleLevel()));
  // Along the floor to the right, a pause, then a corner upwards.
  S().Run(
      "press-world -1 0\nmove-world -0.5 0\nmove-world 0 0\nmove-world 0 0\nmove-world 0.5 0\n"
      "move-world 1 0\nmove-world 1 1\nrelease");
  S().Frames(2);
  std::vector<LineRenderer*> lines = Polylines(R());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(R().FindObjectOfType<LineDrawer>()->IsDrawing());
  const std::vector<Vec3> kept = lines[0]->GetPositions();
  // The straight run keeps only its ends: its start, the corner and the last point.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NEAR(kept[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(kept[1].x, 1.0f, 1e-3f);
  EXPECT_NEAR(kept[1].y, 0.0f, 1e-3f);
  EXPECT_NEAR(kept[2].x, 1.0f, 1e-3f);
  EXPECT_NEAR(kept[2].y, 1.0f, 1e-3f);
  for (const Vec3& p : kept) EXPECT_EQ(p.z, 0.0f);

  // The next stroke is a polyline of its own; the first one no longer follows the finger.
  S().Run("press-world -1 -2\nmove-world -1.5 -2.5\nmove-world -2 -2\nrelease");
  S().Frames(2);
  lines = Polylines(R());
  ASSERT_EQ(lines.size(), 2u);
  int unchanged = 0;
  for (LineRenderer* l : lines) unchanged += l->GetPositions() == kept ? 1 : 0;
  EXPECT_EQ(unchanged, 1);
  EXPECT_TRUE(R().FindObjectsOfType<DrawObj>().empty()) << "no astronaut was touched";
}

}  // namespace
}  // namespace pq::draw_test
