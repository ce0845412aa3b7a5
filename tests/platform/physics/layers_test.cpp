/*
 * Checks the two ways to stop shapes from colliding: by pair of layers and by pair of single
 * shapes. Crates are dropped over stacked surfaces, and the height at which one comes to rest
 * tells which surfaces held it, since a crate's centre lies 0.5 above whatever it stands on. The
 * switches are thrown before a fall, during a contact and across scene changes, and the contact
 * logs show that a broken contact ends with an exit. One further test follows objects that outlive
 * their scene and must keep falling and colliding afterwards.
 */
#include "physics_fixture.h"

namespace pq::test {
namespace {

/// Ground at y = 0 and a "Lava" shelf whose top is at y = 2.
class LayerTest : public PhysicsTest {
 protected:
  // Called by the tests and not during set-up, so that a test can first change the layer matrix or
  // open another scene.
  void Build() {
    Ground();
    lava = Make(R"({"name": "Lava", "tag": "Lava", "layer": "Lava", "position": [0, 1.9],
        "shapes": [{"type": "box", "size": [6, 0.2]}]})");
  }
  // Heights of a crate's centre at rest: the top of the surface plus 0.5, so 2.0 + 0.5 on the lava
  // and 0 + 0.5 on the ground.
  static constexpr float kOnLava = 2.5f;
  static constexpr float kOnGround = 0.5f;
  GameObject* lava = nullptr;
};

struct MatrixCase {
  const char* name;
  const char* crateLayer;
  // An empty list leaves the matrix as it starts out, and with several entries the last one
  // decides.
  std::vector<bool> switches;  // IgnoreLayerCollision(Hero, Lava, …) calls, in order
  float restsAt;
};

class LayerMatrix : public LayerTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, DecidesWhichLayersCollide) {
  Build();
  for (bool ignore : GetParam().switches)
    Physics2D::IgnoreLayerCollision(Layer("Hero"), Layer("Lava"), ignore);
  GameObject* crate = Crate("Crate", 0.0f, 3.0f, GetParam().crateLayer);
  // 100 steps are 2 s, while the longest fall, from 3.0 to 0.5, takes about 0.7 s, so the crate
  // has come to rest either way.
  Steps(100);
  EXPECT_NEAR(crate->Position().y, GetParam().restsAt, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LayerMatrix,
    ::testing::Values(MatrixCase{"EveryPairCollidesAtFirst", "Hero", {}, 2.5f},
                      MatrixCase{"IgnoredPairPassesThrough", "Hero", {true}, 0.5f},
                      MatrixCase{"OtherLayersUnaffected", "Goblin", {true}, 2.5f},
                      MatrixCase{"SwitchedBackOn", "Hero", {true, false}, 2.5f}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

TEST_F(LayerTest, MatrixIsSymmetricAndChecksItsLayers) {
  // This local `lava` is a layer number and hides the fixture's object of the same name, which
  // stays null here because Build is not called.
  int hero = Layer("Hero"), lava = Layer("Lava");
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(hero, lava));
  // Set with the layers in one order and read in both, as the pair has no direction.
  Physics2D::IgnoreLayerCollision(lava, hero);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(hero, lava));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(lava, hero));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(hero, Layer("Air")));
  // Bit n of a layer's mask stands for layer n, so ignoring the pair must have cleared the lava
  // bit in the hero's mask.
  EXPECT_EQ(Physics2D::Settings().CollisionMask(hero) & (1 << lava), 0);
  Physics2D::IgnoreLayerCollision(hero, 16);  // no such layer: logged, nothing changes
  EXPECT_TRUE(rt->log.Contains("IgnoreLayerCollision"));
  // Putting the lava bit back must give all 16 bits, which proves that the call with layer 16
  // cleared no other bit.
  EXPECT_EQ(Physics2D::Settings().CollisionMask(hero) | (1 << lava), 0xffff);
}

TEST_F(LayerTest, SwitchingOffATouchingPairExitsAtTheNextStep) {
  Build();
  // Placed at its resting height, the crate touches the lava within the first few steps.
  GameObject* crate = Crate("Crate", 0.0f, kOnLava, "Hero");
  auto* log = crate->GetComponent<ContactLog>();
  Steps(5);
  ASSERT_EQ(log->Count("enter:Lava"), 1);
  Physics2D::IgnoreLayerCollision(Layer("Hero"), Layer("Lava"));
  log->events.clear();
  Steps(1);
  EXPECT_EQ(log->events, std::vector<std::string>{"exit:Lava"});
  Steps(60);
  EXPECT_NEAR(crate->Position().y, kOnGround, 0.02f);
}

TEST_F(LayerTest, ChangingAnObjectsLayerRefiltersItsShapes) {
  Build();
  Physics2D::IgnoreLayerCollision(Layer("Hero"), Layer("Lava"));
  GameObject* crate = Crate("Crate", 0.0f, kOnLava, "Default");
  Steps(10);
  EXPECT_NEAR(crate->Position().y, kOnLava, 0.02f);
  // Assigning the field is all it takes: the shapes already in the world are filtered anew without
  // any further call. The crate stood on the lava as "Default" and drops through it as "Hero".
  crate->layer = Layer("Hero");
  Steps(60);
  EXPECT_NEAR(crate->Position().y, kOnGround, 0.02f);
  EXPECT_EQ(crate->GetComponent<ContactLog>()->Count("exit:Lava"), 1);
}

TEST_F(LayerTest, MatrixSurvivesSceneChanges) {
  Physics2D::IgnoreLayerCollision(Layer("Hero"), Layer("Lava"));
  rt->OpenEmptyScene("Next");
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Hero"), Layer("Lava")));
  // Built after the scene change, so the shapes are new and just the matrix is carried over.
  Build();
  GameObject* crate = Crate("Crate", 0.0f, 3.0f, "Hero");
  Steps(100);
  EXPECT_NEAR(crate->Position().y, kOnGround, 0.02f);

  // The same check with a scene loaded from a file. The goblin is the control: it falls onto the
  // same shelf, 2 units to the side so that the two do not touch, and must be held by it.
  Write("scenes/Level.json", R"({"roots": [
    {"name": "Ground", "layer": "Static", "position": [0, -0.5], "shapes": [{"type": "box", "size": [20, 1]}]},
    {"name": "Lava", "layer": "Lava", "position": [0, 1.9], "shapes": [{"type": "box", "size": [6, 0.2]}]},
    {"name": "Hero", "layer": "Hero", "position": [0, 3], "body": {}, "shapes": [{"type": "box", "size": [1, 1]}]},
    {"name": "Goblin", "layer": "Goblin", "position": [2, 3], "body": {}, "shapes": [{"type": "box", "size": [1, 1]}]}
  ]})");
  std::string error;
  ASSERT_TRUE(rt->LoadSceneNow("Level", &error)) << error;
  Steps(100);
  EXPECT_NEAR(rt->Find("Hero")->Position().y, kOnGround, 0.02f);
  EXPECT_NEAR(rt->Find("Goblin")->Position().y, kOnLava, 0.02f);
}

TEST_F(PhysicsTest, LongLivedObjectsKeepTheirBodiesAcrossSceneChanges) {
  GameObject* keeper = Make(R"({"name": "Keeper", "layer": "Hero", "position": [0, 10], "body": {},
      "shapes": [{"type": "circle", "radius": 0.5}], "components": [{"type": "ContactLog"}]})");
  rt->DontDestroyOnLoad(keeper);
  Steps(5);
  float y = keeper->Position().y;
  EXPECT_LT(y, 10.0f);
  // This one leaves its scene right before the scene goes, with no step in between.
  GameObject* late = Make(R"({"name": "Late", "position": [3, 10], "body": {},
      "shapes": [{"type": "circle", "radius": 0.5}]})");
  rt->DontDestroyOnLoad(late);
  rt->OpenEmptyScene("Next");
  Steps(5);
  EXPECT_LT(keeper->Position().y, y);  // still falling, now in the long-lived world
  EXPECT_LT(late->Position().y, 10.0f);
  // The ray starts inside the keeper's circle and the mask admits its layer alone, so a hit shows
  // that queries reach the long-lived world too.
  auto hit =
      Physics2D::Raycast({0.0f, keeper->Position().y}, {}, 1.0f, LayerMask::GetMask({"Hero"}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject.Get(), keeper);
  // It meets only the long-lived world's shapes: the floor of the new scene is not there.
  GameObject* floor = Make(
      R"({"name": "Floor", "position": [0, -5], "shapes": [{"type": "box", "size": [10, 1]}]})");
  rt->DontDestroyOnLoad(floor);
  Steps(150);
  // The floor's top is at -5 + 0.5 = -4.5, and the circle's radius of 0.5 puts the keeper at -4.0.
  EXPECT_NEAR(keeper->Position().y, -4.0f, 0.02f);
  // The floor was given no tag, so the log knows it as "Untagged".
  EXPECT_EQ(keeper->GetComponent<ContactLog>()->Count("enter:Untagged"), 1);
}

/// Two shelves, tops at y = 2 ("Upper") and y = 1 ("Lower").
class PairSwitchTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    upper = Make(R"({"name": "Upper", "tag": "Upper", "position": [0, 1.9],
        "shapes": [{"type": "box", "size": [6, 0.2]}]})");
    lower = Make(R"({"name": "Lower", "tag": "Lower", "position": [0, 0.9],
        "shapes": [{"type": "box", "size": [6, 0.2]}]})");
  }
  // Meant for objects that have a shape; the pointer is followed without a check.
  Collider2D& Shape(GameObject* o) { return *o->GetComponent<Collider2D>(); }
  GameObject* upper = nullptr;
  GameObject* lower = nullptr;
};

TEST_F(PairSwitchTest, IgnoredPairPassesWhileOtherPairsStillCollide) {
  GameObject* crate = Crate("Crate", -1.0f, 3.0f);
  GameObject* other = Crate("Other", 1.0f, 3.0f);
  // The crates stand 2 units apart and do not touch, so the second one shows that the upper shelf
  // still holds everything but the ignored shape.
  Physics2D::IgnoreCollision(Shape(crate), Shape(upper));
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(Shape(upper), Shape(crate)));
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(Shape(other), Shape(upper)));
  Steps(100);
  EXPECT_NEAR(crate->Position().y, 1.5f, 0.02f);  // on the lower shelf
  EXPECT_NEAR(other->Position().y, 2.5f, 0.02f);
  EXPECT_EQ(crate->GetComponent<ContactLog>()->Count("enter:Upper"), 0);

  // The switch lasts while the shapes exist, through disabling and enabling.
  Shape(crate).SetEnabled(false);
  Shape(crate).SetEnabled(true);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(Shape(crate), Shape(upper)));

  // The shapes are named in the opposite order to the first call, and the pair is still found and
  // switched back on.
  Physics2D::IgnoreCollision(Shape(upper), Shape(crate), false);
  // The crate rests at 1.5, below the upper shelf's top, so it must be raised to fall onto that
  // shelf again.
  crate->SetPosition({-1.0f, 3.0f});
  Steps(100);
  EXPECT_NEAR(crate->Position().y, 2.5f, 0.02f);
}

TEST_F(PairSwitchTest, IgnoringATouchingPairExitsAndDrops) {
  GameObject* crate = Crate("Crate", 0.0f, 2.5f);
  auto* log = crate->GetComponent<ContactLog>();
  Steps(5);
  ASSERT_EQ(log->Count("enter:Upper"), 1);
  Physics2D::IgnoreCollision(Shape(crate), Shape(upper));
  Steps(60);
  // The log is not cleared in this test, so these counts cover the whole run: one exit above and
  // one landing below, with no flicker in between.
  EXPECT_EQ(log->Count("exit:Upper"), 1);
  EXPECT_EQ(log->Count("enter:Lower"), 1);
  EXPECT_NEAR(crate->Position().y, 1.5f, 0.02f);
}

}  // namespace
}  // namespace pq::test
