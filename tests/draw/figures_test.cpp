// Aliens, astronauts, ropes, the level props, and the colour symbols.

#include "core/game_data_manager.h"
#include "core/master.h"
#include "draw/astronaut.h"
#include "draw/color_marks.h"
#include "draw/draw_fixture.h"
#include "draw/level_props.h"
#include "draw/rope.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/skeleton_animation.h"

#include <set>

namespace pq::draw_test {
namespace {

// Builds small levels as JSON, plays them through the DrawLevelTest fixture and then inspects the
// live scene by object name, component, cue count and bonus, while the colour table is checked
// without any level. Play has to come before a lookup, and an event counter has to be attached
// before the event happens. Simulated time is moved on explicitly with Wait, Frames or RunUntil
// before results are read. Many levels carry an extra alien named Keeper, which stays alive so
// that the level is not won while it is being examined.
SkeletonAnimation* FigureOf(GameObject* o) {
  return o ? o->GetComponentInChildren<SkeletonAnimation>(true) : nullptr;
}

TEST(ColorMarks, EveryColourHasItsOwnSymbolAndColour) {
  // A set drops duplicates, so five inserts leave five entries only when no two colours share a
  // symbol or a packed colour.
  std::set<ColorMark> marks;
  std::set<unsigned> colours;
  for (ColorType c :
       {ColorType::Blue, ColorType::Green, ColorType::Red, ColorType::Yellow, ColorType::White}) {
    marks.insert(MarkOf(c));
    Color k = TeamColor(c);
    // Packs the channels as 8 bits each into one number: red 1, green 0, blue 0 becomes 255 << 16
    // = 16711680. Two colours closer than one 8-bit step would count as the same, and alpha is
    // left out.
    colours.insert(static_cast<unsigned>(k.r * 255) << 16 | static_cast<unsigned>(k.g * 255) << 8 |
                   static_cast<unsigned>(k.b * 255));
  }
  EXPECT_EQ(marks.size(), 5u);
  EXPECT_EQ(colours.size(), 5u);
}

TEST_F(DrawLevelTest, FiguresLinesAndBulletsWearTheSymbolOfTheirColour) {
  ASSERT_TRUE(Play(LevelJson({AstronautAt("Shooter", "Yellow", -1.9f, kAstronautOnFloor),
                              AlienAt("Target", "Green", 1.6f, kAlienOnFloor)})));
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining figures are still
  // checked; the label in what tells which one failed.
  auto expectMark = [](GameObject* owner, ColorType c, const char* what) {
    ASSERT_NE(owner, nullptr) << what;
    GameObject* mark = owner->FindDeep("Mark");
    ASSERT_NE(mark, nullptr) << what;
    SpriteShape* sprite = mark->GetComponent<SpriteShape>();
    ASSERT_NE(sprite, nullptr) << what;
    ASSERT_FALSE(sprite->parts.empty()) << what;
    // The symbol's coloured shape is expected to be the last part of the sprite. Only colour and
    // shape are compared, so the size 1.0 passed to MarkShape does not matter here.
    EXPECT_EQ(sprite->parts.back().color, TeamColor(c)) << what;
    EXPECT_EQ(sprite->parts.back().shape, MarkShape(MarkOf(c), 1.0f, {}).shape) << what;
  };
  expectMark(R().Find("Shooter"), ColorType::Yellow, "astronaut");
  expectMark(R().Find("Target"), ColorType::Green, "alien");
  // A long way up, so the bullet is still on it when we look.
  Draw("Shooter", Line({-1.9f, -2.8f}, {-1.9f, 3.2f}));
  S().Wait(0.5);
  std::vector<DrawObj*> lines = R().FindObjectsOfType<DrawObj>();
  ASSERT_EQ(lines.size(), 1u);
  expectMark(lines[0]->gameObject(), ColorType::Yellow, "line");
  ASSERT_EQ(Bullets().size(), 1u);
  expectMark(Bullets()[0]->gameObject(), ColorType::Yellow, "bullet");
}

TEST_F(DrawLevelTest, AFallingStoneKillsAliensOfEveryColourOnce) {
  ASSERT_TRUE(Play(LevelJson({AstronautAt("Shooter", "Blue", -1.9f, kAstronautOnFloor),
                              AlienAt("Green", "Green", 1.2f, kAlienOnFloor),
                              Piece("Rock", "Boulder", 1.2f, 0.5f),
                              AlienAt("Keeper", "Blue", -0.4f, kAlienOnFloor)})));
  // Attached before the rock lands, and read through the pointer later, so it also sees kills
  // reported after the first one.
  auto kills = Count(ConsString::EventKillAlien);
  ASSERT_TRUE(RunUntil([&] { return AlienNamed("Green")->IsDead(); }, 4.0));
  // The rock stays near the body for another second, which gives a repeated count the time to show
  // up.
  S().Wait(1.0);
  EXPECT_EQ(*kills, 1) << "a dead alien is counted once, whatever touches it afterwards";
  // There is one kill and no coin in this level, so 3 is the whole bonus.
  EXPECT_EQ(Bonus(), 3);
  EXPECT_EQ(FigureOf(R().Find("Green"))->AnimationName(), "lose");
  EXPECT_FALSE(FigureOf(R().Find("Green"))->flipX) << "right of the middle it falls to the left";
  EXPECT_TRUE(FigureOf(R().Find("Keeper"))->flipX) << "a living alien keeps its facing";
  EXPECT_FALSE(R().Find("Green")->FindDeep("Mark")->ActiveSelf()) << "the symbol goes with it";
  EXPECT_TRUE(R().Find("Keeper")->FindDeep("Mark")->ActiveSelf());
  // Keeper is still alive, so one dead alien out of two is no win.
  EXPECT_FALSE(Won());
}

TEST_F(DrawLevelTest, AnAlienDiesInLavaWhichThenFlowsThroughItsBody) {
  // A pool in a basin on the floor; an alien drops into it (another keeps the level going).
  json pool = {{"name", "Pool"},
               {"layer", "Lava"},
               {"position", {1.4f, -3.7f}},
               {"components",
                {{{"type", "LiquidSpawner"},
                  {"DropObject", "Prefabs/Draw/LavaDrop"},
                  {"sizeOfLiquid", 10},
                  {"size", 0.5f},
                  {"initSpeed", {0, 0}}}}}};
  ASSERT_TRUE(Play(LevelJson({AstronautAt("Shooter", "Blue", -1.9f, kAstronautOnFloor),
                              Platform("Basin", 0.3f, -3.5f, 0.2f, 1.0f), pool,
                              AlienAt("Diver", "Red", 1.4f, -1.0f),
                              AlienAt("Keeper", "Blue", -0.6f, kAlienOnFloor)})));
  auto kills = Count(ConsString::EventKillAlien);
  ASSERT_TRUE(RunUntil([&] { return AlienNamed("Diver")->IsDead(); }, 3.0)) << "lava kills";
  // Read as soon as RunUntil returns, so this is the height at the moment of death; a later
  // reading would already include the sinking measured below.
  const float diedAt = R().Find("Diver")->Position().y;
  S().Wait(2.0);
  EXPECT_EQ(*kills, 1);
  // Two aliens were placed and one died. Keeper stands at x -0.6, on the other side of the basin
  // wall at 0.3 from the pool.
  EXPECT_EQ(Master()->_amountAlien, 1);
  // Lava no longer holds the body up: it sinks to the floor under the pool.
  EXPECT_LT(R().Find("Diver")->Position().y, diedAt - 0.2f);
  EXPECT_NEAR(R().Find("Diver")->Position().y, kAlienOnFloor, 0.15f);
}

TEST_F(DrawLevelTest, ABombThatKillsStopsPushing) {
  ASSERT_TRUE(Play(LevelJson(
      {AstronautAt("Shooter", "Blue", -1.9f, kAstronautOnFloor), Piece("Bomb", "Bomb", 0.9f, -3.7f),
       AlienAt("Near", "Red", 1.6f, kAlienOnFloor), AlienAt("Keeper", "Red", -0.8f, 2.0f),
       Platform("Shelf", -0.8f, 1.2f, 1.0f, 0.3f)})));
  // The line ends on the bomb's own position, which leads the bullet into it. Keeper is up on a
  // shelf, away from the blast, and keeps the level going.
  Draw("Shooter", Line({-1.6f, -3.2f}, {0.9f, -3.7f}));
  ASSERT_TRUE(RunUntil([&] { return AlienNamed("Near")->IsDead(); }, 4.0));
  GameObject* blast = R().Find("Explosion");
  ASSERT_NE(blast, nullptr);
  // The explosion object is still in the scene at this point; what has stopped is its effector, so
  // nearby bodies are no longer pushed.
  EXPECT_FALSE(blast->GetComponent<PointEffector2D>()->enabled());
  EXPECT_FALSE(R().Find("Bomb")) << "the bomb is gone";
}

TEST_F(DrawLevelTest, AHiddenCoinPlankOrBombGivesItsEffectOnce) {
  // Two bullets in a row through a coin, a plank and a bomb: each acts on the first.
  ASSERT_TRUE(
      Play(LevelJson({AlienAt("Keeper", "White", 2.3f, -3.4f), Piece("Coin", "Coin", -1.0f, 1.0f),
                      Piece("Plank", "Wood", 0.0f, 1.0f, {{"rotation", 90}}),
                      Piece("Bomb", "Bomb", 0.0f, -1.0f)})));
  auto cues = [&](const std::string& cue) {
    int n = 0;
    for (const auto& c : S().Cues()) n += c == cue;
    return n;
  };
  const Prefab* prefab = Master::LoadResourceTemplate("Draw/Bullet");
  for (int round = 0; round < 2; ++round) {
    for (Vec2 at : {Vec2{-1.0f, 1.0f}, Vec2{0.0f, 1.0f}, Vec2{0.0f, -1.0f}}) {
      // Bullets are created right on the props, with no astronaut or line involved, so a few
      // frames are enough for the contact. Two rounds at three places make six bullets, yet each
      // cue below is expected once.
      GameObject* b = Instantiate(prefab, at, 0.0f);
      b->GetComponent<BulletObj>()->SetColor(ColorType::Red);
    }
    S().Frames(4);
  }
  // 3 is what a single coin pays; the second bullet at the same place must add nothing.
  EXPECT_EQ(Bonus(), 3);
  EXPECT_EQ(cues(ConsString::HitCoinFx), 1);
  EXPECT_EQ(cues(ConsString::WoodDestroyFx), 1);
  EXPECT_EQ(cues(ConsString::bombfx), 1);
  EXPECT_EQ(R().FindObjectsOfType<ExplosionEffect>(true).size(), 1u);
}

TEST_F(DrawLevelTest, ABoulderHitAtItsCentreIsNotPushed) {
  ASSERT_TRUE(Play(LevelJson(
      {AlienAt("Keeper", "White", 2.3f, kAlienOnFloor), Piece("Rock", "Boulder", 0.0f, -3.55f)})));
  // Lets the boulder come to rest first, so that any sideways speed measured later comes from the
  // pushes.
  S().Wait(1.0);
  BallStone* stone = Get<BallStone>("Rock");
  Rigidbody2D* body = Get<Rigidbody2D>("Rock");
  ASSERT_TRUE(stone && body);
  const Vec2 at = R().Find("Rock")->Position().xy();
  // The hit point equals the centre, so there is no direction to push in. A NaN from normalising a
  // zero vector would fail the check below as well.
  stone->PushFrom(at);
  S().Frames(3);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
  // The old centre can be reused because the first push left the boulder in place. A point 0.4 to
  // its left gives a push to the right.
  stone->PushFrom(at - Vec2{0.4f, 0.0f});
  S().Frames(3);
  EXPECT_GT(body->velocity().x, 0.1f) << "a hit from the left rolls it right";
}

TEST_F(DrawLevelTest, GoalSpawnerSpillsItsCoinsByTheTable) {
  GoalSpawner table;
  // Made-up addresses that are compared but not dereferenced; they only have to differ from each
  // other.
  const Prefab* a = reinterpret_cast<const Prefab*>(0x10);
  const Prefab* b = reinterpret_cast<const Prefab*>(0x20);
  const Prefab* c = reinterpret_cast<const Prefab*>(0x30);
  const Prefab* d = reinterpret_cast<const Prefab*>(0x40);
  table.coin1 = a, table.coin2 = b, table.coin3 = c, table.coin4 = d;
  // Rolls 0 to 2 give coin1, 3 to 5 coin2, 6 and 7 coin4, and 8 and 9 coin3. Note that coin4 comes
  // before coin3.
  const Prefab* want[10] = {a, a, a, b, b, b, d, d, c, c};
  for (int r = 0; r < 10; ++r) EXPECT_EQ(table.CoinFor(r), want[r]) << r;

  // Each total is played in a fresh level. Zero covers the empty chest, for which the position
  // loop has nothing to check.
  for (int total : {0, 30}) {
    SCOPED_TRACE(total);
    json chest = Piece("Chest", "GoalChest", 0.0f, 0.0f,
                       {{"components", {{{"type", "GoalSpawner"}, {"totalCoin", total}}}}});
    ASSERT_TRUE(Play(LevelJson({AlienAt("Keeper", "White", 2.3f, kAlienOnFloor), chest})));
    EXPECT_EQ(static_cast<int>(R().FindObjectsOfType<CoinObj>().size()), total);
    for (CoinObj* coin : R().FindObjectsOfType<CoinObj>()) {
      // The chest stands at the origin, so a coin's coordinates are its offset from the chest; the
      // extra 1e-4 allows for float rounding.
      EXPECT_LE(std::fabs(coin->gameObject()->Position().x), 0.25f + 1e-4f);
      EXPECT_LE(std::fabs(coin->gameObject()->Position().y), 0.25f + 1e-4f);
    }
  }
}

TEST_F(DrawLevelTest, TheFingerMarkerFollowsTheFingerAndShowsOnlyWhileItIsDown) {
  ASSERT_TRUE(Play(LevelJson({AlienAt("Keeper", "White", 2.3f, kAlienOnFloor),
                              Piece("Marker", "FingerMarker", 0.0f, 0.0f)})));
  auto shown = [&] { return Get<SpriteShape>("Marker")->enabled(); };
  S().Frames(1);
  EXPECT_FALSE(shown()) << "no finger yet";
  S().Run("press-world 0.5 1\nmove-world 1.2 -0.5");
  EXPECT_TRUE(shown());
  // Read after the move, so the marker must be at the last finger position and not at (0.5, 1),
  // where the press began.
  const Vec3 at = R().Find("Marker")->Position();
  EXPECT_NEAR(at.x, 1.2f, 0.02f);
  EXPECT_NEAR(at.y, -0.5f, 0.02f);
  S().Run("release");
  S().Frames(1);
  EXPECT_FALSE(shown());
}

TEST_F(DrawLevelTest, TwoRopesNamedAlikeAreCutByOneTap) {
  // The holders have different names so that each can be looked up, while two of the ropes share
  // one. Rope and hook are children, placed relative to their holder.
  auto hanger = [](const std::string& holder, const std::string& rope, float x) {
    return json{{"name", holder},
                {"position", {x, 2.0f}},
                {"children", {Piece(rope, "Rope", 0.0f, 0.6f), Piece("Hook", "Hook", 0.0f, 0.0f)}}};
  };
  ASSERT_TRUE(Play(LevelJson(
      {AlienAt("Keeper", "White", 2.3f, kAlienOnFloor), hanger("HolderA", "RopeTwin", -1.5f),
       hanger("HolderB", "RopeTwin", 0.0f), hanger("HolderC", "RopeOther", 1.5f)})));
  S().Run("cut RopeTwin");
  S().Frames(1);
  // The whole holder disappears with its rope, hook included.
  EXPECT_FALSE(R().Find("HolderA"));
  EXPECT_FALSE(R().Find("HolderB"));
  EXPECT_TRUE(R().Find("HolderC")) << "a rope of another name stays";
}

TEST_F(DrawLevelTest, AstronautDressesShowsThePetAndThrowsOnlyWithALine) {
  json level = LevelJson({AstronautAt("Blue", "Blue", -1.9f, kAstronautOnFloor),
                          AstronautAt("Red", "Red", 1.9f, kAstronautOnFloor),
                          AlienAt("Keeper", "White", 0.0f, 1.0f),
                          Platform("Shelf", 0.0f, 0.2f, 1.0f, 0.3f)});
  // -1 stands for no pet; 0 is a real pet index.
  for (int pet : {-1, 0}) {
    SCOPED_TRACE(pet);
    ASSERT_TRUE(Play(level, 1, 1, true));
    GameDataManager::SetCurPack(7);
    GameDataManager::SetCurPet(pet);
    // Loads the scene again so that the astronauts checked below were created after the pack and
    // pet were set.
    ASSERT_TRUE(S().Load(ConsString::DrawMaster));
    S().Frames(1);
    SkeletonAnimation* blue = FigureOf(R().Find("Blue"));
    // Pack 7 selects the attachments by number and letter: 7b for the face and 7a for the body.
    EXPECT_EQ(blue->GetAttachment("faceSkin"), "7b");
    EXPECT_EQ(blue->GetAttachment("BodySkin"), "7a");
    GameObject* petSpr = R().Find("Blue")->FindDeep("PetSpr");
    ASSERT_NE(petSpr, nullptr);
    EXPECT_EQ(petSpr->ActiveSelf(), pet != -1);
    if (pet != -1) {
      GameDataManager* data = GameDataManager::Instance();
      // The pet hangs under a different anchor depending on whether it runs or not.
      const char* anchor =
          data->GetPetMoveType(pet) == PetMoveType::Run ? "PosPetRun" : "PosPetFly";
      EXPECT_EQ(petSpr->Parent()->name, anchor);
    }
  }
  // Plays on in the level left by the last loop pass, the one with a pet.
  Draw("Blue", Line({-1.6f, -3.0f}, {-1.0f, -1.5f}));
  EXPECT_EQ(FigureOf(R().Find("Blue"))->AnimationName(), "mouth att");
  EXPECT_EQ(FigureOf(R().Find("Red"))->AnimationName(), "idle") << "no red line, no throw";
}

}  // namespace
}  // namespace pq::draw_test
