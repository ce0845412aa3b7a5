/*
 * Checks how bodies, shapes, effectors and scene gravity are built from JSON content. A table of
 * faulty nodes is fed through Make, and each must raise a ContentError with the right place and
 * leave no body behind. The other tests build valid content and step it, to see which body a shape
 * joins, how a prefab instance merges with its template and where gravity is taken from. The
 * number of bodies in the world serves as proof that bodies are made and removed as they should
 * be.
 */
#include "physics_fixture.h"

namespace pq::test {
namespace {

// One faulty node and the error it must cause. `path` must match exactly, while `message` need
// only occur somewhere in the text.
struct FaultCase {
  const char* name;
  const char* node;
  const char* path;
  const char* message;
};

class PhysicsFaults : public PhysicsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PhysicsFaults, NameTheFileAndJsonPath) {
  const FaultCase& fc = GetParam();
  try {
    // A node that builds without complaint runs on into the failure below. An exception of another
    // type is not caught here and fails the test too.
    Make(fc.node);
    ADD_FAILURE() << "no fault reported";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "test.json");
    EXPECT_EQ(e.JsonPath(), fc.path);
    EXPECT_NE(e.Message().find(fc.message), std::string::npos) << e.Message();
  }
  // This stands outside the try, so it holds for faults found late as well, such as one in a child
  // whose parent already declared a valid body.
  EXPECT_EQ(World().BodyCount(), 0u);  // nothing half-built is left in the world
}

// The paths follow a pattern that new rows should keep: a missing or unknown field is named
// itself, as in "/shapes/0/type", a bad list of points is reported at the list and not at the
// single point, and indexes count from 0, so the second shape is "/shapes/1". In the concave case
// the point (1, 0.2) lies inside the triangle of the other three and so dents the outline. Names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFaults,
    ::testing::Values(
        FaultCase{"BodyNotAnObject", R"({"name": "A", "body": "dynamic"})", "/body",
                  "expected a body object"},
        FaultCase{"UnknownBodyType", R"({"name": "A", "body": {"type": "floaty"}})", "/body/type",
                  "unknown value"},
        FaultCase{"ZeroMass", R"({"name": "A", "body": {"mass": 0}})", "/body/mass", "above 0"},
        FaultCase{"NegativeFriction", R"({"name": "A", "body": {"friction": -1}})",
                  "/body/friction", "0 or more"},
        FaultCase{"UnknownBodyField", R"({"name": "A", "body": {"masss": 1}})", "/body/masss",
                  "unknown field"},
        FaultCase{"ShapesNotAnArray", R"({"name": "A", "shapes": {"type": "box"}})", "/shapes",
                  "expected an array"},
        FaultCase{"ShapeNotAnObject", R"({"name": "A", "shapes": ["box"]})", "/shapes/0",
                  "expected a shape"},
        FaultCase{"ShapeWithoutType", R"({"name": "A", "shapes": [{"size": [1, 1]}]})",
                  "/shapes/0/type", "missing"},
        FaultCase{"UnknownShape", R"({"name": "A", "shapes": [{"type": "triangle"}]})",
                  "/shapes/0/type", "unknown shape"},
        FaultCase{"FlatBox", R"({"name": "A", "shapes": [{"type": "box", "size": [1, 0]}]})",
                  "/shapes/0/size", "above 0"},
        FaultCase{"TinyBox", R"({"name": "A", "shapes": [{"type": "box", "size": [0.001, 1]}]})",
                  "/shapes/0/size", "too small"},
        FaultCase{
            "SecondShapeBadRadius",
            R"({"name": "A", "shapes": [{"type": "circle"}, {"type": "circle", "radius": 0}]})",
            "/shapes/1/radius", "above 0"},
        FaultCase{
            "ConcavePolygon",
            R"({"name": "A", "shapes": [{"type": "polygon", "points": [[0, 0], [2, 0], [1, 0.2], [1, 2]]}]})",
            "/shapes/0/points", "not convex"},
        FaultCase{"TwoPointPolygon",
                  R"({"name": "A", "shapes": [{"type": "polygon", "points": [[0, 0], [1, 0]]}]})",
                  "/shapes/0/points", "3 to 8 points"},
        FaultCase{"PolygonWithoutPoints", R"({"name": "A", "shapes": [{"type": "polygon"}]})",
                  "/shapes/0/points", "missing"},
        FaultCase{
            "EdgeRepeatsAPoint",
            R"({"name": "A", "shapes": [{"type": "edge", "points": [[0, 0], [0, 0], [1, 0]]}]})",
            "/shapes/0/points", "same place"},
        FaultCase{
            "ShortLoop",
            R"({"name": "A", "shapes": [{"type": "edge", "points": [[0, 0], [1, 0]], "loop": true}]})",
            "/shapes/0/points", "at least 3"},
        FaultCase{"AngleOnACircle", R"({"name": "A", "shapes": [{"type": "circle", "angle": 5}]})",
                  "/shapes/0/angle", "unknown field"},
        FaultCase{"TriggerNotABool",
                  R"({"name": "A", "shapes": [{"type": "circle", "trigger": 1}]})",
                  "/shapes/0/trigger", "true or false"},
        FaultCase{"ShapeFrictionNegative",
                  R"({"name": "A", "shapes": [{"type": "circle", "friction": -0.5}]})",
                  "/shapes/0/friction", "0 or more"},
        FaultCase{
            "FaultInAChild",
            R"({"name": "A", "body": {}, "children": [{"name": "B", "shapes": [{"type": "box", "offset": [1]}]}]})",
            "/children/0/shapes/0/offset", "expected [x, y]"},
        FaultCase{"EffectorRadius",
                  R"({"name": "A", "components": [{"type": "PointEffector2D", "radius": 0}]})",
                  "/components/0/radius", "above 0"},
        FaultCase{
            "EffectorLayer",
            R"({"name": "A", "components": [{"type": "PointEffector2D", "layers": ["Heroes"]}]})",
            "/components/0/layers", "no layer \"Heroes\""}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, ShapesJoinTheNearestBodyAndOtherwiseStandStill) {
  // Deck sits right below the body and Cloth two levels down, below Flag, which has neither body
  // nor shape. The search for a body therefore has to climb past objects that have none.
  GameObject* cart = Make(R"({"name": "Cart", "position": [0, 3], "body": {"friction": 0.9},
      "children": [
        {"name": "Deck", "shapes": [{"type": "box", "size": [2, 0.2]}]},
        {"name": "Flag", "position": [0, 1],
         "children": [{"name": "Cloth", "shapes": [{"type": "box", "size": [0.5, 0.5], "bounciness": 0.3}]}]}]})");
  // No object in this tree has a body, so each circle gets a static one of its own.
  GameObject* rocks = Make(R"({"name": "Rocks", "position": [5, 0],
      "children": [{"name": "R1", "shapes": [{"type": "circle"}]},
                   {"name": "R2", "position": [1, 0], "shapes": [{"type": "circle"}]}]})");
  auto* body = cart->GetComponent<Rigidbody2D>();
  auto* deck = cart->Find("Deck")->GetComponent<Collider2D>();
  auto* cloth = cart->Find("Flag/Cloth")->GetComponent<Collider2D>();
  EXPECT_EQ(deck->attachedRigidbody(), body);
  EXPECT_EQ(cloth->attachedRigidbody(), body);
  // The deck's shape names no friction and takes the 0.9 of the body it joined. A value given on
  // the shape itself wins, as with the cloth's bounciness.
  EXPECT_FLOAT_EQ(deck->friction(), 0.9f);     // from the body
  EXPECT_FLOAT_EQ(cloth->bounciness(), 0.3f);  // its own
  auto* r1 = rocks->Find("R1")->GetComponent<Collider2D>();
  EXPECT_TRUE(r1->IsAttached());
  EXPECT_EQ(r1->attachedRigidbody(), nullptr);
  EXPECT_EQ(World().BodyCount(), 3u);  // the cart and one static body per rock
  Steps(20);
  EXPECT_LT(cart->Position().y, 3.0f);  // the cart falls with both shapes
  // The parent's 5 plus the child's 1 gives 6, unchanged by the steps.
  EXPECT_FLOAT_EQ(rocks->Find("R2")->Position().x, 6.0f);

  // A body added later takes over the shapes below it.
  auto* rocksBody = rocks->AddComponent<Rigidbody2D>();
  // The shapes change hands as soon as the body is added, with no step in between.
  EXPECT_EQ(r1->attachedRigidbody(), rocksBody);
  // The two static bodies are gone and one for the rocks has come, which with the cart makes 2.
  EXPECT_EQ(World().BodyCount(), 2u);
  Steps(20);
  EXPECT_LT(rocks->Position().y, 0.0f);
  // And when it goes, they stand still on their own again.
  rt->Destroy(rocksBody);
  Steps(1);
  Steps(1);
  EXPECT_TRUE(r1->IsAttached());
  EXPECT_EQ(r1->attachedRigidbody(), nullptr);
  // The height is read after the shapes stand alone again, because the rocks had been falling
  // until then; from here on it must not change at all.
  float y = rocks->Find("R1")->Position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(rocks->Find("R1")->Position().y, y);
}

TEST_F(PhysicsTest, PrefabInstanceOverridesBodyAndReplacesShapes) {
  // The template and the instance differ on purpose: gravityScale is given in both, mass in the
  // template alone, and the shapes differ in kind and number.
  Write("prefabs/Drop.json", R"({"name": "Drop", "body": {"gravityScale": 0.5, "mass": 3},
      "shapes": [{"type": "circle", "radius": 0.5}, {"type": "box", "size": [0.1, 0.1]}]})");
  GameObject* drop = Make(R"({"name": "Big", "prefab": "Prefabs/Drop", "position": [0, 2],
      "body": {"gravityScale": 2}, "shapes": [{"type": "box", "size": [2, 2]}]})");
  auto* rb = drop->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->gravityScale(), 2.0f);
  // The body is merged field by field, so what the instance leaves out stays. The list of shapes
  // is replaced as a whole, so one box remains, not three shapes.
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);  // kept from the template
  auto shapes = drop->GetComponents<Collider2D>();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NE(dynamic_cast<BoxCollider2D*>(shapes[0]), nullptr);
  // The point lies inside the instance's box, which spans -1 to 1 by 1 to 3, but far outside the
  // template's circle of radius 0.5. A hit shows that the new shape is in the world and not just
  // on the object.
  EXPECT_TRUE(Physics2D::Raycast({0.9f, 2.9f}, {}, 1.0f).has_value());
  Steps(2);
  // Counted again after stepping, so that a template shape which came back late would show.
  EXPECT_EQ(drop->GetComponents<Collider2D>().size(), 1u);
}

TEST_F(PhysicsTest, GravityComesFromTheSceneSettings) {
  Write("scenes/Moon.json", R"({"settings": {"gravity": [0, -2]}, "roots": [
      {"name": "Rock", "position": [0, 0], "body": {}, "shapes": [{"type": "circle"}]}]})");
  Write("scenes/Odd.json", R"({"settings": {"gravity": "down"}, "roots": [
      {"name": "Rock", "position": [0, 0], "body": {}, "shapes": [{"type": "circle"}]}]})");
  // The default before any scene has set its own value.
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0.0f, -9.81f}));
  ASSERT_TRUE(rt->LoadSceneNow("Moon"));
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0.0f, -2.0f}));
  Steps(50);
  // With nothing to land on, 50 steps of 0.02 s are one second, so the speed equals the gravity of
  // -2.
  EXPECT_NEAR(rt->Find("Rock")->GetComponent<Rigidbody2D>()->velocity().y, -2.0f, 1e-3f);
  ASSERT_TRUE(rt->LoadSceneNow("Odd"));
  // A bad setting does not stop the scene from loading. Gravity returns to the default instead of
  // keeping the -2 of the scene before, and the fault is reported in the log.
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0.0f, -9.81f}));
  EXPECT_TRUE(rt->log.Contains("Odd.json: /settings/gravity: expected [x, y]"));
}

}  // namespace
}  // namespace pq::test
