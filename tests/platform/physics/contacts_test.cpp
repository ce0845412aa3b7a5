/*
 * Drives a small 2D world step by step and checks which contact and trigger callbacks reach each
 * side, in what order and with what data. Objects are built from JSON or by the fixture's helpers,
 * and a ContactLog on an object gathers what it hears as strings such as "enter:Ground", which the
 * tests count or compare after stepping. The tests clear a log's events before the stretch they
 * want to judge, so the order of clearing, changing the world and stepping matters. Later tests
 * change the world under the contacts: they destroy and spawn inside a callback, switch shapes off
 * and on, and deactivate a shape that is being touched.
 */
#include "physics_fixture.h"

namespace pq::test {
namespace {

/// Steps until `log` has seen `event` (at most `limit` steps); returns whether it did.
bool StepUntil(Runtime& rt, const ContactLog& log, const std::string& event, int limit = 200) {
  // The log is looked at before each step, so an event that is already there costs no step and the
  // world stops right after the step that raised it. The caller can then check the other side's
  // log for that same step.
  for (int i = 0; i < limit; ++i) {
    if (log.Count(event) > 0) return true;
    rt.Frame(rt.time.fixedDeltaTime);
  }
  // The loop ends right after its last step without looking at the log again, so an event raised
  // by that step is caught here.
  return log.Count(event) > 0;
}

TEST_F(PhysicsTest, SolidContactEntersOnceStaysEachStepAndExits) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = Crate("Crate", 0.0f, 1.5f);
  auto* log = crate->GetComponent<ContactLog>();

  // The crate's lower side starts 1.0 above the ground, so there is a real fall before the first
  // contact.
  ASSERT_TRUE(StepUntil(*rt, *log, "enter:Ground"));
  EXPECT_EQ(groundLog->Count("enter:Crate"), 1);
  // The size is asserted, not just expected, because the next line indexes the first entry.
  ASSERT_EQ(log->enters.size(), 1u);
  const Collision2D& hit = log->enters[0];
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider2D>());
  // The ground has a shape but no body of its own, so the other side's rigidbody is null while its
  // collider is set.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.ownCollider, crate->GetComponent<Collider2D>());
  EXPECT_EQ(hit.ownRigidbody, crate->GetComponent<Rigidbody2D>());
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_NEAR(hit.normal().x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal().y, 1.0f, 1e-3f);  // from the ground towards the crate
  EXPECT_NEAR(hit.point().y, 0.0f, 0.05f);
  // The velocity is that of the other side relative to the listener. A fall of 1.0 at 9.81 ends
  // near sqrt(2 * 9.81) = 4.4, so 2.0 leaves ample room. The ground's own entry below carries the
  // same values with the signs turned round.
  EXPECT_GT(hit.relativeVelocity.y, 2.0f);  // the ground "rises" at the falling crate
  ASSERT_EQ(groundLog->enters.size(), 1u);
  EXPECT_NEAR(groundLog->enters[0].normal().y, -1.0f, 1e-3f);
  EXPECT_LT(groundLog->enters[0].relativeVelocity.y, -2.0f);

  log->events.clear();
  groundLog->events.clear();
  // Comparing whole vectors demands one stay per step and also rules out a second enter or an
  // early exit. Five steps are few enough that the crate has not fallen asleep, which would end
  // the stays.
  Steps(5);
  EXPECT_EQ(log->events, std::vector<std::string>(5, "stay:Ground"));
  EXPECT_EQ(groundLog->events, std::vector<std::string>(5, "stay:Crate"));

  log->events.clear();
  // The jump leaves a gap of 4.5 under the crate, so the next step finds the pair apart and the
  // three steps after it are too short for a new landing.
  crate->SetPosition({0.0f, 5.0f});
  Steps(1);
  EXPECT_EQ(log->events, std::vector<std::string>{"exit:Ground"});
  EXPECT_EQ(groundLog->Count("exit:Crate"), 1);
  log->events.clear();
  Steps(3);
  EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndStopStaying) {
  Ground();
  // At 0.5 the crate's lower side is already level with the ground, so it settles at once and has
  // most of the 120 steps to fall asleep in.
  GameObject* crate = Crate("Crate", 0.0f, 0.5f);
  auto* log = crate->GetComponent<ContactLog>();
  Steps(120);
  EXPECT_EQ(log->Count("enter:Ground"), 1);
  EXPECT_FALSE(crate->GetComponent<Rigidbody2D>()->IsAwake());
  log->events.clear();
  // Sleep silences the stays but is not a separation, so an exit here would fail the test as well.
  Steps(5);
  EXPECT_TRUE(log->events.empty());
  // A push wakes it and the stays come back.
  crate->GetComponent<Rigidbody2D>()->AddImpulse({0.5f, 0.0f});
  Steps(2);
  EXPECT_GE(log->Count("stay:Ground"), 1);
}

TEST_F(PhysicsTest, TriggerReportsEnterStaysAndExitToBothSides) {
  GameObject* coin = Make(R"({"name": "Coin", "tag": "Coin", "position": [0, 0],
      "shapes": [{"type": "box", "size": [2, 0.5], "trigger": true}],
      "components": [{"type": "ContactLog"}]})");
  GameObject* ball = Make(R"({"name": "Ball", "tag": "Ball", "position": [0, 1.5],
      "body": {}, "shapes": [{"type": "circle", "radius": 0.25}],
      "components": [{"type": "ContactLog"}]})");
  auto* coinLog = coin->GetComponent<ContactLog>();
  auto* ballLog = ball->GetComponent<ContactLog>();
  // No ground is built here. At 0.02 s a step this is 1.6 s of free fall, about 12 units, which
  // takes the ball well past the coin's lower side at -0.25.
  Steps(80);
  EXPECT_LT(ball->Position().y, -1.0f);  // fell through: a trigger holds nothing up
  EXPECT_EQ(coinLog->Count("trigger-enter:Ball"), 1);
  EXPECT_EQ(coinLog->Count("trigger-exit:Ball"), 1);
  EXPECT_GE(coinLog->Count("trigger-stay:Ball"), 1);
  EXPECT_EQ(ballLog->Count("trigger-enter:Coin"), 1);
  EXPECT_EQ(ballLog->Count("trigger-exit:Coin"), 1);
  // The prefix is matched from the start of the event, so "trigger-enter:" does not count and the
  // sum covers solid contacts alone.
  EXPECT_EQ(coinLog->CountPrefix("enter:") + ballLog->CountPrefix("enter:"), 0);
  // Enter comes first, exit last.
  EXPECT_EQ(coinLog->events.front(), "trigger-enter:Ball");
  EXPECT_EQ(coinLog->events.back(), "trigger-exit:Ball");
}

TEST_F(PhysicsTest, ShapeOnAChildReportsToTheChildAndToTheBodyObject) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  // The hero has the body but no shape; his child Feet has the shape. Its lower side is 0.5 + 0.1
  // = 0.6 below the hero's origin, which is the height he must come to rest at.
  GameObject* hero = Make(R"({"name": "Hero", "tag": "Hero", "position": [0, 1.2], "body": {},
      "components": [{"type": "ContactLog"}],
      "children": [{"name": "Feet", "tag": "Feet", "position": [0, -0.5],
                    "shapes": [{"type": "box", "size": [0.5, 0.2]}],
                    "components": [{"type": "ContactLog"}]}]})");
  GameObject* feet = hero->Find("Feet");
  Steps(60);
  EXPECT_EQ(hero->GetComponent<ContactLog>()->Count("enter:Ground"), 1);
  EXPECT_EQ(feet->GetComponent<ContactLog>()->Count("enter:Ground"), 1);
  // Two objects on the hero's side hear the landing, yet the ground hears it once, because there
  // is one pair of shapes.
  ASSERT_EQ(groundLog->enters.size(), 1u);
  EXPECT_EQ(groundLog->enters[0].gameObject, feet);  // the shape's own object
  EXPECT_EQ(groundLog->enters[0].rigidbody, hero->GetComponent<Rigidbody2D>());
  // The body carries the child's shape: the hero rests with his feet on the ground.
  EXPECT_NEAR(hero->Position().y, 0.6f, 0.03f);
}

TEST_F(PhysicsTest, DestroyingInACallbackSkipsLaterCallbacksAndSpawningIsSafe) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = Crate("Crate", 0.0f, 1.0f);
  GameObject* other = Crate("Other", 4.0f, 1.0f);
  auto* crateLog = crate->GetComponent<ContactLog>();
  // The crate is destroyed while the steps run, so the raw pointer must not be used afterwards;
  // the handle turns empty instead.
  Handle<GameObject> crateHandle(crate);
  // Whichever side hears the crate's landing first destroys the crate and spawns a new one.
  auto destroyCrate = [&](const Collision2D& c) {
    // The collision names the other side as seen by the listener. When the crate listens, the
    // other side is the ground, so the crate has to be taken from its own collider.
    GameObject* victim = c.gameObject == ground ? c.ownCollider->gameObject() : c.gameObject;
    // The ground also hears "Other" and "Spawned" land, and they must survive. Once the crate is
    // gone the handle gives null, which matches no landing, and a crate already on its way out is
    // not destroyed twice.
    if (victim != crateHandle.Get() || victim->IsBeingDestroyed()) return;
    rt->Destroy(victim);
    Crate("Spawned", -4.0f, 1.0f);
  };
  // Which side is told first is left open, so the crate's calls are counted in a local that
  // outlives its log.
  int crateHeard = 0;
  groundLog->onEnter = destroyCrate;
  crateLog->onEnter = [&](const Collision2D& c) {
    ++crateHeard;
    destroyCrate(c);
  };

  Steps(60);
  EXPECT_FALSE(crateHandle);
  // One side heard it; the other was skipped because the crate was going.
  EXPECT_EQ(groundLog->Count("enter:Crate") + crateHeard, 1);
  // A destroyed object leaves without a word: the ground gets neither a stay nor an exit for it.
  EXPECT_EQ(groundLog->Count("stay:Crate") + groundLog->Count("exit:Crate"), 0);
  // The rest of the world goes on: the other crate and the spawned one land.
  EXPECT_EQ(other->GetComponent<ContactLog>()->Count("enter:Ground"), 1);
  GameObject* spawned = rt->Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(groundLog->Count("enter:Spawned"), 1);
}

// One way to take a shape out of the world and the matching way to bring it back. `on` must undo
// exactly what `off` did, since both run on the same shelf.
struct SwitchOffCase {
  const char* name;
  std::function<void(GameObject&)> off;
  std::function<void(GameObject&)> on;
};

class ShapeSwitches : public PhysicsTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(ShapeSwitches, SwitchedOffShapesTakeNoPartInContactsOrQueries) {
  Ground();
  GameObject* shelf = Make(R"({"name": "Shelf", "tag": "Shelf", "position": [0, 2],
      "shapes": [{"type": "box", "size": [4, 0.2]}], "components": [{"type": "ContactLog"}]})");
  GetParam().off(*shelf);
  // The ray runs from y = 2.5 to 1.5, so the shelf with its top at 2.1 is the one thing it could
  // meet; the ground at 0 is out of reach.
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 2.5f}, {0.0f, -1.0f}, 1.0f).has_value());
  GameObject* crate = Crate("Crate", 0.0f, 3.0f);
  auto* log = crate->GetComponent<ContactLog>();
  Steps(80);
  EXPECT_NEAR(crate->Position().y, 0.5f, 0.02f);  // fell through to the ground
  EXPECT_EQ(log->Count("enter:Shelf"), 0);
  EXPECT_EQ(shelf->GetComponent<ContactLog>()->events.size(), 0u);

  GetParam().on(*shelf);
  // The crate has to be lifted again because it lies on the ground, below the shelf. From here it
  // should stop at 2.1 + 0.5 = 2.6, and its single enter for the shelf stems from this second
  // drop.
  crate->SetPosition({0.0f, 3.0f});
  Steps(80);
  EXPECT_NEAR(crate->Position().y, 2.6f, 0.02f);  // on the shelf again
  EXPECT_EQ(log->Count("enter:Shelf"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeSwitches,
    ::testing::Values(SwitchOffCase{"InactiveObject", [](GameObject& o) { o.SetActive(false); },
                                    [](GameObject& o) { o.SetActive(true); }},
                      SwitchOffCase{
                          "DisabledShape",
                          [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); },
                          [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(true); }},
                      SwitchOffCase{"InactiveParent",
                                    [](GameObject& o) {
                                      // Here the shelf itself is not switched off, just an object
                                      // above it. The holder is created in the shelf's own scene
                                      // and stays its parent, which is how the matching `on` finds
                                      // it again.
                                      GameObject* holder = o.GetScene()->CreateObject("Holder");
                                      o.SetParent(holder);
                                      holder->SetActive(false);
                                    },
                                    [](GameObject& o) { o.Parent()->SetActive(true); }}),
    [](const ::testing::TestParamInfo<SwitchOffCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, DisablingATouchingShapeTellsTheOtherSideAnExit) {
  GameObject* shelf = Make(R"({"name": "Shelf", "tag": "Shelf", "position": [0, 0],
      "shapes": [{"type": "box", "size": [4, 0.2]}], "components": [{"type": "ContactLog"}]})");
  // The crate starts 0.1 above the shelf's top, a drop of about seven steps, so ten are enough to
  // be in contact.
  GameObject* crate = Crate("Crate", 0.0f, 0.7f);
  auto* log = crate->GetComponent<ContactLog>();
  Steps(10);
  ASSERT_EQ(log->Count("enter:Shelf"), 1);
  shelf->SetActive(false);
  // Clearing after the switch means the exit has to come from the next step and not from the call
  // to SetActive.
  log->events.clear();
  Steps(1);
  EXPECT_EQ(log->events, std::vector<std::string>{"exit:Shelf"});
  Steps(20);
  EXPECT_LT(crate->Position().y, 0.0f);
  EXPECT_EQ(shelf->GetComponent<ContactLog>()->CountPrefix("exit:"), 0);  // it is inactive
}

}  // namespace
}  // namespace pq::test
