/*
 * Checks rays, line casts and overlap queries against a fixed row of shapes whose positions make
 * the expected distances easy to work out. Most tests query straight after set-up, without a step,
 * since queries must see the scene as it currently stands. Layer masks, the trigger setting and
 * the start-inside setting are varied to show what they filter, and later tests move, relabel or
 * destroy objects between queries.
 */
#include "physics_fixture.h"

namespace pq::test {
namespace {

/// Along the x axis: box "A" (Default) at 2, box "B" (Static) at 4, trigger "T" (Air) at 6 and
/// circle "C" (Drag, with a body) at 8; an edge line "Floor" at y = -2. No gravity.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics2D::SetGravity({0.0f, 0.0f});
    a = Make(
        R"({"name": "A", "tag": "A", "position": [2, 0], "shapes": [{"type": "box", "size": [1, 1]}]})");
    b = Make(R"({"name": "B", "tag": "B", "layer": "Static", "position": [4, 0],
        "shapes": [{"type": "box", "size": [1, 1]}]})");
    t = Make(R"({"name": "T", "tag": "T", "layer": "Air", "position": [6, 0],
        "shapes": [{"type": "box", "size": [1, 1], "trigger": true}]})");
    c = Make(R"({"name": "C", "tag": "C", "layer": "Drag", "position": [8, 0], "body": {},
        "shapes": [{"type": "circle", "radius": 0.5}]})");
    Make(R"({"name": "Floor", "tag": "Floor", "position": [0, -2],
        "shapes": [{"type": "edge", "points": [[-1, 0], [1, 0]]}]})");
  }
  // Looks the names up in this runtime's layer table, so they must be layers it knows.
  int Mask(std::initializer_list<std::string_view> names) {
    return LayerMask::GetMask(rt->layers, names);
  }
  GameObject *a = nullptr, *b = nullptr, *t = nullptr, *c = nullptr;
};

// One row of the table below. It holds views and pointers into string literals, which outlive the
// test. The name becomes part of the test's name, so it may contain just letters, digits and
// underscores.
struct RayCase {
  const char* name;
  std::vector<std::string_view> layers;  // empty: every layer
  float distance;
  bool hitTriggers;
  const char* expected;  // "" for no hit
  // Also the expected x of the hit point, because the ray starts at the origin and runs along the
  // x axis.
  float expectedDistance;
};

class RayCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, ReportTheClosestShapeOnTheMask) {
  const RayCase& rc = GetParam();
  int mask = Physics2D::kAllLayers;
  if (!rc.layers.empty()) {
    // Starts from no layers and adds one bit per name, so an empty list has to be handled apart as
    // "every layer".
    mask = 0;
    for (auto name : rc.layers) mask |= 1 << Layer(std::string(name));
  }
  Physics2D::Settings().queriesHitTriggers = rc.hitTriggers;
  // The direction has length 2 on purpose: distances must still come out in world units, so box A
  // is hit at 1.5 and not at 0.75.
  auto hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, rc.distance, mask);
  if (std::string(rc.expected).empty()) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  // Asserts rather than expects, because the lines below dereference the hit and its object.
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(hit->gameObject);
  EXPECT_EQ(hit->gameObject->name, rc.expected);
  EXPECT_EQ(hit->collider.Get(), hit->gameObject->GetComponent<Collider2D>());
  EXPECT_NEAR(hit->distance, rc.expectedDistance, 1e-3f);
  EXPECT_NEAR(hit->point.x, rc.expectedDistance, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 0.0f, 1e-3f);
}

// Shapes are half a unit deep on the near side, so expected distances are the centre less 0.5: A
// 1.5, B 3.5, T 5.5, C 7.5. "TooShort" ends at 1.4, just before A. The two cases on Air and Drag
// differ in the trigger flag alone, which moves the hit from T to C.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCases,
    ::testing::Values(RayCase{"EveryLayer", {}, Physics2D::kInfinity, true, "A", 1.5f},
                      RayCase{"StaticOnly", {"Static"}, 100.0f, true, "B", 3.5f},
                      RayCase{"TriggersAreHit", {"Air", "Drag"}, 100.0f, true, "T", 5.5f},
                      RayCase{"TriggersSkipped", {"Air", "Drag"}, 100.0f, false, "C", 7.5f},
                      RayCase{"TwoLayersClosestWins", {"Drag", "Static"}, 100.0f, true, "B", 3.5f},
                      RayCase{"NothingOnMask", {"Hero"}, 100.0f, true, "", 0.0f},
                      RayCase{"TooShort", {}, 1.4f, true, "", 0.0f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(QueryTest, RayStartingInsideAShapeReportsItAtDistanceZero) {
  // The start lies within A, which covers x from 1.5 to 2.5.
  auto inside = Physics2D::Raycast({2.0f, 0.2f}, {1.0f, 0.0f});
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->gameObject.Get(), a);
  EXPECT_EQ(inside->distance, 0.0f);
  EXPECT_EQ(inside->point, (Vec2{2.0f, 0.2f}));
  EXPECT_EQ(inside->normal, (Vec2{-1.0f, 0.0f}));  // facing back along the ray

  // Off, the shape around the start is passed over, as the bare engine does.
  Physics2D::Settings().queriesStartInColliders = false;
  auto past = Physics2D::Raycast({2.0f, 0.2f}, {1.0f, 0.0f});
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->gameObject.Get(), b);
  // The near face of B is at 3.5 and the ray starts at 2.
  EXPECT_NEAR(past->distance, 1.5f, 1e-3f);
}

TEST_F(QueryTest, ZeroDirectionOrLengthIsAPointQuery) {
  int drag = Mask({"Drag"});
  // The point is about 0.22 from the centre of C, inside its radius of 0.5. The length of 1 has no
  // meaning without a direction, and there is no ray for a normal to face, so the normal is zero.
  auto tapped = Physics2D::Raycast({8.2f, 0.1f}, {0.0f, 0.0f}, 1.0f, drag);
  ASSERT_TRUE(tapped.has_value());
  EXPECT_EQ(tapped->gameObject.Get(), c);
  EXPECT_EQ(tapped->rigidbody.Get(), c->GetComponent<Rigidbody2D>());
  EXPECT_EQ(tapped->distance, 0.0f);
  EXPECT_EQ(tapped->normal, (Vec2{0.0f, 0.0f}));
  // The other way to ask for a point: a real direction but zero length.
  EXPECT_TRUE(Physics2D::Raycast({8.2f, 0.1f}, {1.0f, 0.0f}, 0.0f, drag).has_value());
  EXPECT_FALSE(Physics2D::Raycast({8.2f, 0.1f}, {0.0f, 0.0f}, 1.0f, Mask({"Static"})));
  EXPECT_FALSE(Physics2D::Raycast({7.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, drag));  // empty space
  EXPECT_FALSE(Physics2D::Raycast({0.0f, -2.0f}, {0.0f, 0.0f}));  // a line contains no point
}

TEST_F(QueryTest, EdgeLinesAreSolidFromBothSides) {
  // Floor is on the Default layer, as its JSON names none. Box A shares that layer but starts at x
  // = 1.5, well clear of this vertical ray.
  auto fromBelow = Physics2D::Raycast({0.0f, -3.0f}, {0.0f, 1.0f}, 5.0f, Mask({"Default"}));
  ASSERT_TRUE(fromBelow.has_value());
  EXPECT_EQ(fromBelow->gameObject->name, "Floor");
  EXPECT_NEAR(fromBelow->distance, 1.0f, 1e-3f);
  EXPECT_NEAR(fromBelow->normal.y, -1.0f, 1e-3f);
  auto fromAbove = Physics2D::Raycast({0.0f, -1.0f}, {0.0f, -1.0f}, 5.0f, Mask({"Default"}));
  ASSERT_TRUE(fromAbove.has_value());
  // The normal points back to the side the ray came from: down for the ray from below, up for this
  // one.
  EXPECT_NEAR(fromAbove->normal.y, 1.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapQueriesFilterByMask) {
  auto names = [](const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* col : found) out.push_back(col->gameObject()->name);
    // Sorted so that the comparison does not depend on the order in which the query finds shapes.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics2D::OverlapPoint({4.2f, 0.3f})), std::vector<std::string>{"B"});
  EXPECT_TRUE(Physics2D::OverlapPoint({4.2f, 0.3f}, Mask({"Default"})).empty());
  // Radius 0.6 around x = 3 reaches from 2.4 to 3.6 and so touches A (up to 2.5) and B (from 3.5).
  // Radius 0.4 stays within the gap between them.
  EXPECT_EQ(names(Physics2D::OverlapCircle({3.0f, 0.0f}, 0.6f)),
            (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(Physics2D::OverlapCircle({3.0f, 0.0f}, 0.6f, Mask({"Static"}))),
            std::vector<std::string>{"B"});
  EXPECT_TRUE(Physics2D::OverlapCircle({3.0f, 0.0f}, 0.4f).empty());
  EXPECT_EQ(names(Physics2D::OverlapCircle({6.0f, 0.0f}, 0.1f)), std::vector<std::string>{"T"});
  // The trigger setting applies to overlaps as it does to rays.
  Physics2D::Settings().queriesHitTriggers = false;
  EXPECT_TRUE(Physics2D::OverlapCircle({6.0f, 0.0f}, 0.1f).empty());
}

TEST_F(QueryTest, QueriesSeeObjectsMovedBeforeTheNextStep) {
  b->SetPosition({10.0f, 5.0f});
  // No step has run since the move, so the query itself must pick up the new position. B is the
  // sole Static shape, which makes any hit here a stale one.
  auto along = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, Mask({"Static"}));
  EXPECT_FALSE(along.has_value());
  auto there = Physics2D::Raycast({10.0f, 5.0f}, {}, 1.0f, Mask({"Static"}));
  ASSERT_TRUE(there.has_value());
  EXPECT_EQ(there->gameObject.Get(), b);
  // A layer change counts at once for queries too.
  b->layer = Layer("Hero");
  // The layer is a plain field, so nothing announces the change; the next query has to read it
  // afresh.
  EXPECT_FALSE(Physics2D::Raycast({10.0f, 5.0f}, {}, 1.0f, Mask({"Static"})));
}

TEST_F(QueryTest, HitsKeptAcrossFramesEmptyOnceTheShapeIsDestroyed) {
  auto hit = Physics2D::Linecast({0.0f, 0.0f}, {3.0f, 0.0f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject.Get(), a);
  // Ends at x = 1, short of A's face at 1.5. The second argument is an end point, not a direction.
  EXPECT_FALSE(Physics2D::Linecast({0.0f, 0.0f}, {1.0f, 0.0f}).has_value());
  rt->Destroy(a);
  // Being destroyed, it already stops rays.
  auto next = Physics2D::Linecast({0.0f, 0.0f}, {5.0f, 0.0f});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->gameObject.Get(), b);
  // The frame completes the destruction. The hit taken earlier then tests false instead of
  // pointing at a dead object.
  Steps(1);
  EXPECT_FALSE(hit->gameObject);
  EXPECT_FALSE(hit->collider);
}

TEST_F(QueryTest, ChildShapesAreReportedWithTheirOwnObjectAndTheParentsBody) {
  GameObject* pin = Make(R"({"name": "Pin", "position": [0, 4], "body": {"type": "kinematic"},
      "children": [{"name": "Bar", "tag": "Pin", "layer": "Static", "position": [1, 0],
                    "shapes": [{"type": "box", "size": [2, 0.2]}]},
                   {"name": "Handle", "layer": "Drag", "position": [-0.5, 0],
                    "shapes": [{"type": "circle", "radius": 0.3}]}]})");
  auto bar = Physics2D::Raycast({1.0f, 6.0f}, {0.0f, -1.0f}, 5.0f, Mask({"Static"}));
  ASSERT_TRUE(bar.has_value());
  EXPECT_EQ(bar->gameObject->name, "Bar");
  EXPECT_EQ(bar->gameObject->tag, "Pin");
  EXPECT_EQ(bar->rigidbody.Get(), pin->GetComponent<Rigidbody2D>());
  // Bar is centred at y = 4 and 0.2 high, so its top is at 4.1, which is 1.9 below the start at 6.
  EXPECT_NEAR(bar->distance, 1.9f, 1e-3f);
  auto handle = Physics2D::Raycast({-0.5f, 4.0f}, {}, 1.0f, Mask({"Drag"}));
  ASSERT_TRUE(handle.has_value());
  EXPECT_EQ(handle->gameObject->name, "Handle");
  EXPECT_EQ(World().BodyCount(), 6u);  // four statics, C, and one pin body for both shapes
}

}  // namespace
}  // namespace pq::test
