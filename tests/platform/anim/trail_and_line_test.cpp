/*
 * Drives the trail, the line simplifier and the line renderer and compares the resulting points
 * with hand-worked coordinates. The trail cases share one runtime with a single moving object: a
 * position is set, a frame runs, and the trail samples the object during that frame. Points are
 * therefore a product of both distance moved and frames elapsed. The polyline cases call the
 * simplifier directly, first on small tables and then on a long random walk. The last case builds
 * a line renderer from JSON, simplifies its points in place and compares world-space with
 * object-relative drawing.
 */
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/anim_content.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/polyline.h"
#include "platform/ui/trail_renderer.h"
#include "platform/ui/tween_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pq {
namespace {

RuntimeOptions QuietOptions() {
  RuntimeOptions options;
  options.quiet = true;
  return options;
}

// The runtime member is built before the constructor body runs, so the body can register the
// animation content, open a scene and only then create the object with its trail. The two pointers
// refer to things made through the runtime and are not deleted here.
class TrailTest : public ::testing::Test {
 protected:
  TrailTest() {
    RegisterAnimContent(rt.registry);
    rt.OpenEmptyScene("Lines");
    line = rt.CreateObject("Line");
    line->SetPosition({1, 1, 0});
    trail = line->AddComponent<TrailRenderer>();
    trail->minVertexDistance = 0.1f;
  }
  /// One frame in which the line object moves to `to` (as the drawing finger moves it).
  void MoveTo(Vec3 to, float dt = 0.125f) {
    // The position has to change before the frame runs, because the trail samples it during the
    // frame. The default step of 0.125 s is exact in binary, so the expiry times below add up
    // without rounding.
    line->SetPosition(to);
    rt.Frame(dt);
  }

  Runtime rt{QuietOptions()};
  GameObject* line = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsTheStartThenEveryMoveOfAtLeastTheMinimumDistanceOldestFirst) {
  rt.Frame(0.125f);  // first frame: the start position
  for (int i = 1; i <= 6; ++i) MoveTo({1.0f + 0.06f * i, 1, 0});
  // Moves of 0.06: a point once at least 0.1 from the last one (0.12, 0.24, 0.36).
  std::vector<Vec3> points = trail->GetPositions();
  // The start plus three recorded moves. The moves ending at 0.06, 0.18 and 0.30 lie just 0.06
  // from the last recorded point and add nothing.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points.front(), (Vec3{1, 1, 0}));
  EXPECT_NEAR(points[1].x, 1.12f, 1e-5);
  EXPECT_NEAR(points[2].x, 1.24f, 1e-5);
  EXPECT_NEAR(points[3].x, 1.36f, 1e-5);
  EXPECT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(trail->GetPosition(3), points[3]);
}

TEST_F(TrailTest, PointsExpireAfterTheirTimeAndClearStartsOver) {
  // Move i puts the object at x = 1 + i and is recorded at 0.125 * (i + 1) s. With a lifetime of
  // 0.5 s, moves 5 to 8 survive at 1.125 s, which gives x from 6 to 9.
  trail->time = 0.5f;
  rt.Frame(0.125f);
  for (int i = 1; i <= 8; ++i) MoveTo({1.0f + i, 1, 0});  // one point per frame
  // Recorded at 0.125 … 1.125 s; at 1.125 s those of 0.625 s and before are gone.
  std::vector<Vec3> points = trail->GetPositions();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points.front().x, 6.0f);
  EXPECT_EQ(points.back().x, 9.0f);

  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // This is 0.05 from the last point before the clear, less than the minimum distance, so it is
  // recorded only if the clear also forgot that point.
  MoveTo({9.05f, 1, 0});
  ASSERT_EQ(trail->positionCount(), 1);
  EXPECT_EQ(trail->GetPosition(0).x, 9.05f) << "after a clear the next point is recorded";

  // The jump to x = 20 is far beyond the minimum distance, so a count that stays at 1 comes from
  // the switch. The older point is 0.125 s old and has not expired yet.
  trail->emitting = false;
  MoveTo({20, 1, 0});
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailTest, RecordsWhereATweenMovedTheObjectThatFrame) {
  rt.Frame(0.125f);
  rt.Service<TweenEngine>().MoveX(line, 2.0f, 0.5f).SetEase(Ease::Linear);
  // The tween adds 0.25 per frame: 1.25, 1.5, 1.75, 2. Had the trail sampled before the tween
  // moved the object, the last position would be missing and there would be four points instead of
  // five.
  for (int i = 0; i < 4; ++i) rt.Frame(0.125f);
  std::vector<Vec3> points = trail->GetPositions();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NEAR(points[2].x, 1.5f, 1e-5);
  EXPECT_EQ(points.back().x, 2.0f);

  DrawList list;
  trail->DrawWorld(list);
  EXPECT_FALSE(list.vertices.empty());
}

TEST(PolylineTest, SimplifyKeepsTheEndsAndTheCornersBeyondTheTolerance) {
  struct Case {
    const char* name;
    std::vector<Vec3> in;
    float tolerance;
    std::vector<Vec3> out;
  };
  // In the textbook row the point (2, -0.1) lies about 1.48 from the line joining the ends, so it
  // stays at tolerance 1, while (1, 0.1) is about 0.15 from its segment and goes. The closed loop
  // starts and ends on the same point, so its first base segment has no length and distance must
  // be measured to a point.
  const std::vector<Case> cases = {
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.02f, {{0, 0}, {3, 0}}},
      {"small wobble", {{0, 0}, {1, 0.01f}, {2, -0.01f}, {3, 0}}, 0.02f, {{0, 0}, {3, 0}}},
      {"corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.02f, {{0, 0}, {2, 0}, {2, 2}}},
      {"zero tolerance", {{0, 0}, {1, 0}, {2, 0}}, 0.0f, {{0, 0}, {1, 0}, {2, 0}}},
      {"two points", {{0, 0}, {5, 5}}, 1.0f, {{0, 0}, {5, 5}}},
      {"textbook",
       {{0, 0}, {1, 0.1f}, {2, -0.1f}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 9}, {9, 9}},
       1.0f,
       {{0, 0}, {2, -0.1f}, {3, 5}, {7, 9}, {9, 9}}},
      {"closed loop",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
       0.1f,
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SimplifyPolyline(c.in, c.tolerance), c.out);
  }
}

TEST(PolylineTest, EveryDroppedPointStaysWithinToleranceOfTheSimplifiedLine) {
  std::mt19937 gen(7);
  std::normal_distribution<float> step(0.0f, 0.05f);
  std::vector<Vec3> walk{{0, 0}};
  // The fixed seed repeats the same walk on each run. x grows by 0.02 per step, so no two points
  // are equal and the search for kept points below cannot match the wrong one.
  for (int i = 0; i < 2000; ++i) walk.push_back(walk.back() + Vec3{0.02f, step(gen), 0});
  for (float tolerance : {0.02f, 0.1f, 0.5f}) {
    SCOPED_TRACE(tolerance);
    std::vector<Vec3> kept = SimplifyPolyline(walk, tolerance);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_LT(kept.size(), walk.size());
    EXPECT_EQ(kept.front(), walk.front());
    EXPECT_EQ(kept.back(), walk.back());
    // Kept points appear in their order; each original point lies near the segment that
    // spans it.
    size_t k = 0;
    for (const Vec3& p : walk) {
      // k is the index of the segment's start. Reaching the next kept point moves on to the
      // segment that begins there; reaching the last one ends the walk, as no segment follows.
      if (k + 1 < kept.size() && p == kept[k + 1]) ++k;
      if (k + 1 >= kept.size()) break;
      EXPECT_LE(DistanceToSegment(p.xy(), kept[k].xy(), kept[k + 1].xy()), tolerance + 1e-5f);
    }
    // Holds only if the walk met the kept points one after another up to the last, which proves
    // their order.
    EXPECT_EQ(k + 1, kept.size());
  }
}

TEST(LineRendererTest, GrowsPointByPointAndSimplifiesInPlace) {
  Runtime rt{QuietOptions()};
  RegisterAnimContent(rt.registry);
  rt.OpenEmptyScene("Lines");
  GameObject* o = rt.InstantiateJson(
      {{"name", "Drawn"},
       {"position", {10, 0}},
       {"components",
        {{{"type", "LineRenderer"}, {"width", 0.05}, {"positions", {{0, 0}, {1, 0}}}}}}},
      "line.json");
  auto* line = o->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 2);
  line->AddPoint({2, 0.001f, 0});
  line->AddPoint({3, 0, 0});
  line->AddPoint({3, 1, 0});
  EXPECT_EQ(line->positionCount(), 5);
  // (1, 0) lies on the line and (2, 0.001) is 0.001 off it, both within 0.02. The corner (3, 0) is
  // about 0.95 from the line joining the ends and stays.
  line->Simplify(0.02f);
  EXPECT_EQ(line->GetPositions(), (std::vector<Vec3>{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}));

  // Growing from three points to four fills the new place with a zero vector and keeps the others.
  line->SetPositionCount(4);
  EXPECT_EQ(line->GetPosition(3), (Vec3{}));
  line->SetPosition(3, {4, 4, 0});
  line->SetPosition(9, {9, 9, 0});  // outside: ignored
  EXPECT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->GetPosition(3), (Vec3{4, 4, 0}));

  // Same points drawn twice. The object stands at x = 10, so the relative version must come out
  // shifted by 10. The equal vertex counts are asserted first, since index 0 is compared next.
  DrawList world, local;
  line->DrawWorld(world);
  line->useWorldSpace = false;
  line->DrawWorld(local);
  ASSERT_EQ(world.vertices.size(), local.vertices.size());
  EXPECT_NEAR(local.vertices[0].position.x - world.vertices[0].position.x, 10.0f, 1e-4)
      << "vertices relative to the object follow it";
}

}  // namespace
}  // namespace pq
