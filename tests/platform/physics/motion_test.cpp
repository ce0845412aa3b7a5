/*
 * Drives rigid bodies through whole fixed steps and checks the velocities and positions that
 * result. A test builds its objects from JSON, changes a body or an effector, advances the world
 * with Steps and then compares with values worked out by hand for a step of 0.02 s, so 50 steps
 * make one second. The determinism test at the end bypasses the fixture and builds its own
 * runtimes, so that two separate worlds can be compared.
 */
#include "physics_fixture.h"

namespace pq::test {
namespace {

/// No gravity: only what the test applies moves things.
class MotionTest : public PhysicsTest {
 protected:
  // The base set-up goes first because it creates the runtime and opens the scene; gravity is
  // changed once both exist.
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics2D::SetGravity({0.0f, 0.0f});
  }
  // Builds the JSON by joining strings, so the name and layer must need no escaping. The empty
  // "body" object is what gives the ball a Rigidbody2D, which Velocity relies on.
  GameObject* Ball(const std::string& name, float x, float y,
                   const std::string& layer = "Default") {
    return Make(R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [)" +
                std::to_string(x) + ", " + std::to_string(y) +
                R"(], "body": {}, "shapes": [{"type": "circle", "radius": 0.25}]})");
  }
  // Reads through the component pointer without a check, so the object must have a body. The wall
  // in the next test has none and is checked by its position instead.
  static Vec2 Velocity(GameObject* o) { return o->GetComponent<Rigidbody2D>()->velocity(); }
};

// The balls sit on the axes, so a radial push shows up in a single component. Left (distance 1)
// and Above (distance 2) lie within the radius of 3 and Far (distance 5) outside it. The wall is
// in range but has no body, so it must stay put.
TEST_F(MotionTest, RadialFieldPushesOrPullsBodiesWithinItsRadius) {
  GameObject* blast = Make(R"({"name": "Blast", "position": [0, 0],
      "components": [{"type": "PointEffector2D", "forceMagnitude": 50, "radius": 3}]})");
  auto* field = blast->GetComponent<PointEffector2D>();
  GameObject* left = Ball("Left", -1.0f, 0.0f);
  GameObject* above = Ball("Above", 0.0f, 2.0f);
  GameObject* far = Ball("Far", 5.0f, 0.0f);
  GameObject* wall =
      Make(R"({"name": "Wall", "position": [0, -2], "shapes": [{"type": "box", "size": [1, 1]}]})");
  Steps(5);
  EXPECT_LT(Velocity(left).x, -1.0f);
  EXPECT_NEAR(Velocity(left).y, 0.0f, 1e-4f);
  EXPECT_GT(Velocity(above).y, 1.0f);
  EXPECT_EQ(Velocity(far), (Vec2{0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(wall->Position().y, -2.0f);

  // Switched off, nothing more is added.
  field->SetEnabled(false);
  // Taken after the field is disabled, so any push still added in the next five steps would show
  // as a difference.
  Vec2 before = Velocity(left);
  Steps(5);
  EXPECT_NEAR(Velocity(left).x, before.x, 1e-4f);

  // A negative magnitude pulls.
  for (GameObject* o : {left, above}) o->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
  // Ten steps have carried the balls outward, so they are put back inside the radius. With their
  // speed zeroed as well, the sign of the velocity alone tells a pull from a push.
  left->SetPosition({-1.0f, 0.0f});
  above->SetPosition({0.0f, 2.0f});
  field->forceMagnitude = -50.0f;
  field->SetEnabled(true);
  Steps(5);
  EXPECT_GT(Velocity(left).x, 0.0f);
  EXPECT_LT(Velocity(above).y, 0.0f);
}

// Left and Right are equal balls at equal distance on opposite sides, so a constant force would
// give them the same speed. The goblin is just as near, but on a layer the effector does not list.
TEST_F(MotionTest, RadialFieldVariesPerBodyAndKeepsToItsLayers) {
  GameObject* blast = Make(R"({"name": "Blast", "position": [0, 0],
      "components": [{"type": "PointEffector2D", "forceMagnitude": 10, "forceVariation": 10,
                      "radius": 3, "layers": ["Hero"]}]})");
  (void)blast;
  GameObject* left = Ball("Left", -1.0f, 0.0f, "Hero");
  GameObject* right = Ball("Right", 1.0f, 0.0f, "Hero");
  GameObject* goblin = Ball("Goblin", 0.0f, 1.0f, "Goblin");
  Steps(10);
  float l = -Velocity(left).x, r = Velocity(right).x;
  float mass = left->GetComponent<Rigidbody2D>()->mass();
  // Magnitude 10 plus variation 10 gives at most 20, and ten steps of 0.02 s make that an impulse
  // of 4, divided by the mass. Reaching this bound would take the top draw in ten steps running,
  // and a ball that leaves the radius early ends up slower still.
  float most = 20.0f * 10 * 0.02f / mass;  // the strongest force in every step
  EXPECT_GT(l, 0.0f);
  EXPECT_GT(r, 0.0f);
  EXPECT_LT(l, most);
  EXPECT_LT(r, most);
  EXPECT_NE(l, r);  // a fresh draw per body and step
  EXPECT_EQ(Velocity(goblin), (Vec2{0.0f, 0.0f}));
}

// The facing sides start 2 apart (-2.5 and -0.5), so at 0.05 a step the pusher travels about 40
// steps before it meets the crate and shoves it for the other 40.
TEST_F(MotionTest, KinematicMovePositionPushesWhatIsInTheWay) {
  GameObject* pusher =
      Make(R"({"name": "Pusher", "position": [-3, 0], "body": {"type": "kinematic"},
      "shapes": [{"type": "box", "size": [1, 1]}]})");
  GameObject* crate = Make(R"({"name": "Crate", "position": [0, 0], "body": {},
      "shapes": [{"type": "box", "size": [1, 1]}]})");
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  auto* hook = pusher->AddComponent<FixedHook>();
  // The target is taken from the current position in each FixedUpdate, so the small moves add up.
  // The captured pointer stays valid because the hook sits on the same object as the body.
  hook->action = [rb] { rb->MovePosition(rb->position() + Vec2{0.05f, 0.0f}); };
  Steps(1);
  EXPECT_NEAR(pusher->Position().x, -2.95f, 1e-4f);  // exactly where it was sent
  EXPECT_EQ(rb->velocity(), (Vec2{0.0f, 0.0f}));     // and it keeps no speed of its own
  Steps(79);
  // 80 moves of 0.05 make 4, from -3 to 1. The pusher's front is then at 1.5 and the crate's
  // centre belongs half a width further, at 2; the bound of 1.9 leaves room for slight overlap.
  EXPECT_NEAR(pusher->Position().x, 1.0f, 1e-3f);
  EXPECT_GT(crate->Position().x, 1.9f);  // pushed ahead of it
  // With no new request the pusher must stop at once: a move lasts for one step and leaves nothing
  // behind.
  hook->action = nullptr;
  Steps(1);
  EXPECT_NEAR(pusher->Position().x, 1.0f, 1e-3f);
}

TEST_F(MotionTest, ForcesImpulsesAndMass) {
  GameObject* box = Make(R"({"name": "Box", "position": [0, 0], "body": {"mass": 2},
      "shapes": [{"type": "box", "size": [1, 1]}]})");
  auto* rb = box->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
  // An impulse of 2 on a mass of 2 adds 1 to the speed immediately, with no step in between.
  rb->AddImpulse({2.0f, 0.0f});
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  auto* hook = box->AddComponent<FixedHook>();
  hook->action = [rb] { rb->AddForce({4.0f, 0.0f}); };  // forces last one step
  // Force 4 on mass 2 accelerates by 2 per second. One second of that takes the speed from 1 to 3.
  Steps(50);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-3f);
  hook->action = nullptr;
  Steps(10);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-3f);

  rb->SetMass(0.0f);  // back to the shapes' density: a unit box of density 1
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  rb->SetVelocity({0.0f, 0.0f});
  rb->AddTorque(10.0f, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0.0f);
  // Spin is cleared before the freeze, so an exact zero afterwards proves that the second torque
  // had no effect.
  rb->SetAngularVelocity(0.0f);
  rb->SetFreezeRotation(true);
  rb->AddTorque(10.0f, ForceMode2D::Impulse);
  EXPECT_EQ(rb->angularVelocity(), 0.0f);
}

TEST_F(MotionTest, BodiesFollowTeleportsAndWriteTheirMotionBack) {
  GameObject* box = Make(R"({"name": "Box", "position": [0, 0], "body": {"angularDamping": 0},
      "shapes": [{"type": "box", "size": [1, 1]}], "children": [{"name": "Eye", "position": [0.5, 0]}]})");
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1.0f, 0.0f});
  rb->SetAngularVelocity(90.0f);
  // One second at speed 1 and 90 degrees per second, undamped, gives x = 1 and a quarter turn. The
  // child's local offset (0.5, 0) then points up, which puts Eye at y = 0.5.
  Steps(50);
  EXPECT_NEAR(box->Position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(box->Rotation(), 90.0f, 0.1f);
  EXPECT_NEAR(box->Find("Eye")->Position().y, 0.5f, 1e-2f);  // children ride along

  box->SetPosition({-4.0f, 2.0f});
  box->SetRotation(0.0f);
  // The step must start from the new transform instead of overwriting it with the old body
  // position. The kept speed of 1 adds 0.02, so x becomes -3.98.
  Steps(1);
  EXPECT_NEAR(rb->position().x, -4.0f + 0.02f, 1e-3f);  // teleported, keeps its velocity
  EXPECT_NEAR(box->Position().y, 2.0f, 1e-3f);
}

TEST_F(MotionTest, ValuesSetWhileInactiveApplyOnActivation) {
  GameObject* box = Make(R"({"name": "Box", "active": false, "position": [0, 0], "body": {},
      "shapes": [{"type": "box", "size": [1, 1]}]})");
  auto* rb = box->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(rb->IsSimulating());
  rb->SetVelocity({2.0f, 0.0f});
  box->SetPosition({5.0f, 0.0f});
  // At speed 2 these steps would move a live body by 0.2, so an unchanged x shows that the
  // velocity is stored but not applied.
  Steps(5);
  EXPECT_FLOAT_EQ(box->Position().x, 5.0f);
  box->SetActive(true);
  EXPECT_TRUE(rb->IsSimulating());
  // Half a second at the stored speed of 2 adds 1, from 5 to 6.
  Steps(25);
  EXPECT_NEAR(box->Position().x, 6.0f, 1e-3f);

  rb->SetSimulated(false);
  Steps(5);
  EXPECT_NEAR(box->Position().x, 6.0f, 1e-3f);
  // The object is still active at x = 6, but its shape has left the world. The empty direction
  // makes this a point query.
  EXPECT_FALSE(Physics2D::Raycast({6.0f, 0.0f}, {}, 1.0f).has_value());
}

// Uses the base fixture, whose gravity is left as it is, because these objects have to fall and
// rest.
TEST_F(PhysicsTest, ShapesFollowTheirObjectsScaleAndFlippingKeepsContacts) {
  Ground();
  GameObject* drop = Make(R"({"name": "Drop", "position": [0, 1], "scale": 0.5, "body": {},
      "shapes": [{"type": "circle", "radius": 0.5}]})");
  GameObject* hero = Crate("Hero", 3.0f, 0.5f);
  Steps(60);
  EXPECT_NEAR(drop->Position().y, 0.25f, 0.02f);  // rests on half its radius
  auto* log = hero->GetComponent<ContactLog>();
  ASSERT_EQ(log->Count("enter:Ground"), 1);
  // Clearing the log leaves just the events caused by the flip to be counted below; stay events
  // may still arrive.
  log->events.clear();
  // Turning round (x scale -1) leaves a centred shape as it was: no exit, no new enter.
  hero->transform.localScale.x = -1.0f;
  Steps(3);
  EXPECT_EQ(log->CountPrefix("exit:") + log->CountPrefix("enter:"), 0);
  // A shape off the centre is mirrored.
  GameObject* arm = Make(R"({"name": "Arm", "position": [-6, 3], "body": {"type": "kinematic"},
      "shapes": [{"type": "box", "size": [0.4, 0.4], "offset": [1, 0]}]})");
  // Offset 1 from x = -6 centres the box on -5. Mirrored, the same offset points the other way and
  // centres it on -7.
  EXPECT_TRUE(Physics2D::Raycast({-5.0f, 3.0f}, {}, 1.0f).has_value());
  arm->transform.localScale.x = -1.0f;
  Steps(1);
  EXPECT_FALSE(Physics2D::Raycast({-5.0f, 3.0f}, {}, 1.0f).has_value());
  EXPECT_TRUE(Physics2D::Raycast({-7.0f, 3.0f}, {}, 1.0f).has_value());
}

/// The positions of a small pile after a few seconds, in a fresh runtime.
std::vector<float> PileAfterSteps(int steps) {
  RuntimeOptions options;
  options.quiet = true;
  options.assetsDir = std::filesystem::temp_directory_path();
  Runtime rt(std::move(options));
  rt.log.muted = true;
  // The content keys must be registered before InstantiateJson meets "body" and "shapes", and a
  // scene must be open to receive the objects.
  RegisterPhysicsContent(rt.registry);
  rt.OpenEmptyScene("Pile");
  rt.InstantiateJson(nlohmann::json::parse(R"({"name": "Floor", "position": [0, -1],
      "shapes": [{"type": "edge", "points": [[-5, 0], [5, 0]]}]})"),
                     "pile.json");
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 12; ++i) {
    // The columns are closer together than the shapes are wide and the bodies start tilted, so
    // they knock into one another. Body 5, for example, is a circle at (-0.2, 3.0) turned by 35
    // degrees.
    nlohmann::json node = {{"name", "B" + std::to_string(i)},
                           {"position", {0.3f * (i % 4) - 0.5f, 0.6f * i}},
                           {"rotation", 7.0f * i},
                           {"body", nlohmann::json::object()}};
    node["shapes"] = i % 2 ? nlohmann::json::parse(R"([{"type": "circle", "radius": 0.25}])")
                           : nlohmann::json::parse(R"([{"type": "box", "size": [0.5, 0.4]}])");
    bodies.push_back(rt.InstantiateJson(node, "pile.json"));
  }
  for (int i = 0; i < steps; ++i) rt.Frame(rt.time.fixedDeltaTime);
  // The values are copied out as x, y and rotation per body, 36 floats in total, because the
  // runtime and its objects are gone once the function returns.
  std::vector<float> out;
  for (GameObject* b : bodies) {
    out.push_back(b->Position().x);
    out.push_back(b->Position().y);
    out.push_back(b->Rotation());
  }
  return out;
}

TEST(PhysicsDeterminism, SameContentGivesTheSameWorldInEveryRuntime) {
  std::vector<float> first = PileAfterSteps(200);
  std::vector<float> second = PileAfterSteps(200);
  // Compared exactly, with no tolerance: after 200 steps of collisions even a tiny difference in
  // order or rounding would have grown. Both worlds run in one process, so state leaking from the
  // first into the second would show as well.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace pq::test
