/*
 * Drops, pours and melts pieces in small JSON levels to check what falling things, lava and water
 * do to the princess, the treasure, a sword and each other. Objects are mostly counted by tag,
 * because a lava drop that hardens leaves the Magma count and adds to the Rock count. Tests wait
 * for such a change with RunUntil and then read the scene, the sound counts and the reason for the
 * loss.
 */
#include "core/common.h"
#include "heroes/gold.h"
#include "heroes/liquid_spawner.h"
#include "heroes/magma.h"
#include "heroes/princess.h"
#include "platform/audio/audio_player.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/particle_effect.h"

#include "heroes_fixture.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::heroes_test {
namespace {

class HazardsTest : public HeroesLevelTest {
 protected:
  static json Walls() {
    return json::array({Floor(), Wall("LeftWall", -2.6f, 0.0f, 0.4f, 7.0f),
                        Wall("RightWall", 2.6f, 0.0f, 0.4f, 7.0f)});
  }
  static json With(json pieces, const std::vector<json>& more) {
    for (const json& piece : more) pieces.push_back(piece);
    return pieces;
  }
  // Describes a spawner that releases count drops at rest. The layer is a parameter because lava
  // is poured on its own layer and water on Default. A test may still change components[0] before
  // the level is played.
  static json Spawner(const std::string& name, const std::string& drop, const std::string& layer,
                      float x, float y, int count) {
    return {{"name", name},
            {"layer", layer},
            {"position", {x, y}},
            {"components",
             {{{"type", "LiquidSpawner"},
               {"DropObject", "Prefabs/Heroes/" + drop},
               {"sizeOfLiquid", count},
               {"initSpeed", {0, 0}}}}}};
  }
  int Tagged(const std::string& tag) { return static_cast<int>(R().FindAllWithTag(tag).size()); }
  // The freeze checks expect exact numbers after each Play, so they rely on the count starting
  // again from zero with every level.
  int Cues(const std::string& cue) { return R().Service<AudioPlayer>().PlayCount(cue); }
};

TEST_F(HazardsTest, OnlyWhatFallsOnThePrincessFromAboveKillsHer) {
  struct Case {
    const char* what;
    json piece;
    const char* reason;  // null: she lives
  };
  // The princess's standing height, half a unit above the floor. The drop heights below are
  // measured from it.
  const float herY = kFloorTop + 0.5f;
  // Two weights show that nearness does no harm: one lies at x 0.62, the other falls past her at
  // 0.75. The saw gets a dynamic body here so that it falls like the rock and the weight.
  const Case cases[] = {
      {"a weight beside her", Piece("Weight", "Weight", 0.62f, kFloorTop + 0.3f), nullptr},
      {"a weight dropped beside her", Piece("Weight", "Weight", 0.75f, herY + 0.4f), nullptr},
      {"a weight on her", Piece("Weight", "Weight", 0.0f, herY + 1.5f),
       "princess_collision_weight"},
      {"a rock on her", Piece("Rock", "Rock", 0.0f, herY + 1.5f), "princess_collision_rock"},
      {"a saw on her", Piece("Saw", "Saw", 0.0f, herY + 1.6f, {{"body", {{"type", "dynamic"}}}}),
       "princess_collision_saw"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Play(LevelJson(
        "PRINCESS", With(Walls(), {Piece("Princess", "Princess", 0.0f, herY), c.piece}))));
    S().Wait(2.0);
    Princess* princess = Get<Princess>("Princess");
    // The reason doubles as the expected outcome: null means she lives and the level is not lost.
    EXPECT_EQ(princess->isDied, c.reason != nullptr) << c.what;
    EXPECT_EQ(Lost(), c.reason != nullptr) << c.what;
    if (c.reason) {
      EXPECT_EQ(Common::LoseReason(), c.reason) << c.what;
      EXPECT_EQ(princess->state, Princess::PlayerState::Die) << c.what;
    }
  }
}

TEST_F(HazardsTest, LavaTurnsIntoRockAndOnlyWaterMakesItHiss) {
  struct Case {
    const char* what;
    json falling, resting;
    int freezes;
    bool steam;
  };
  // A scale other than 1 lets the test see that the new rock takes over the size of the drop.
  const json drop = {{"scale", {0.45, 0.45}}};
  const Case cases[] = {
      {"lava onto water", Piece("Lava", "LavaDrop", 0.0f, -1.5f, drop),
       Piece("Water", "WaterDrop", 0.0f, -3.05f, drop), 1, true},
      {"water onto lava", Piece("Water", "WaterDrop", 0.0f, -1.5f, drop),
       Piece("Lava", "LavaDrop", 0.0f, -3.05f, drop), 1, true},
      {"lava onto a rock", Piece("Lava", "LavaDrop", 0.0f, -1.5f, drop),
       Fixed(Piece("Stone", "Rock", 0.0f, -2.82f)), 0, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Play(LevelJson("COIN", With(Walls(), {c.falling, c.resting}))));
    // Counted before the change because the third case already holds a rock, Stone. There the
    // count must go from 1 to 2, in the others from 0 to 1.
    const int rocksBefore = Tagged("Rock");
    ASSERT_TRUE(RunUntil([&] { return Tagged("Magma") == 0; }, 2.0)) << c.what;
    // The rock is counted a frame after the last lava is gone, so the two need not happen in the
    // same frame.
    S().Frames(1);
    EXPECT_EQ(Tagged("Rock"), rocksBefore + 1) << c.what << ": the drop became a rock";
    EXPECT_EQ(Cues("freeze"), c.freezes) << c.what;
    EXPECT_EQ(Tagged("Water"), 0) << c.what;
    bool steam = false;
    // Steam is searched for by name among all objects, right after the contact.
    R().ForEachObject([&](GameObject& o) { steam = steam || o.name == "Steam"; });
    EXPECT_EQ(steam, c.steam) << c.what;
    // Leaves out Stone, which was there from the start, so the size check looks at the rock made
    // from the drop.
    GameObject* made = nullptr;
    for (GameObject* rock : R().FindAllWithTag("Rock"))
      if (rock->name != "Stone") made = rock;
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->transform.localScale.x, 0.45f)
        << c.what << ": a rock the size of the drop";
  }
}

TEST_F(HazardsTest, ARockInALavaPoolPetrifiesItAndWaterPouredOnLavaSteams) {
  // A pool of lava between two walls, a rock falling into it.
  json pool = With(Walls(), {Spawner("Lava", "LavaDrop", "Lava", 0.0f, -2.6f, 12),
                             Piece("Boulder", "Rock", 0.0f, 0.5f)});
  ASSERT_TRUE(Play(LevelJson("COIN", pool)));
  EXPECT_EQ(Tagged("Magma"), 12);
  // Drop by drop: all but a drop or two that lie apart.
  EXPECT_TRUE(RunUntil([&] { return Tagged("Magma") <= 2; }, 6.0))
      << Tagged("Magma") << " drops left";
  // Lava that hardens against rock makes no freeze sound, however many drops turn.
  EXPECT_EQ(Cues("freeze"), 0);

  // Water poured on lava: steam, and the lava it met is rock.
  json both = With(Walls(), {Spawner("Lava", "LavaDrop", "Lava", 0.0f, -2.7f, 6),
                             Spawner("Water", "WaterDrop", "Default", 0.0f, -1.0f, 6)});
  ASSERT_TRUE(Play(LevelJson("COIN", both)));
  // Fewer than six water drops means at least one has met lava. How many meet depends on how they
  // fall, so the sound is only required once or more.
  ASSERT_TRUE(RunUntil([&] { return Tagged("Water") < 6; }, 3.0));
  EXPECT_GE(Cues("freeze"), 1);
  bool steam = false;
  R().ForEachObject([&](GameObject& o) { steam = steam || o.name == "Steam"; });
  EXPECT_TRUE(steam);
}

TEST_F(HazardsTest, TreasureInLavaLosesTheLevelWithoutCostingALife) {
  // The hero stands at x -2.0, well away from the lava at 1.2. His death below therefore comes
  // from the lost treasure and not from a touch, and his three lives stay.
  json pieces = With(Walls(), {Piece("Hero", "Hero", -2.0f, -2.7f),
                               Spawner("Lava", "LavaDrop", "Lava", 1.2f, -2.7f, 6),
                               Piece("Coin", "CoinPile", 1.2f, -1.0f)});
  ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
  ASSERT_TRUE(RunUntil([&] { return Lost(); }, 3.0));
  EXPECT_EQ(Common::LoseReason(), "gold_collision_magma");
  EXPECT_EQ(R().Find("Coin"), nullptr) << "melted";
  EXPECT_TRUE(TheHero()->isDied);
  EXPECT_EQ(TheHero()->state, Hero::PlayerState::Die);
  EXPECT_EQ(Gm()->_life, 3);
}

TEST_F(HazardsTest, ASwordInLavaBurnsAndIsGoneTwoSecondsLater) {
  json pieces = With(Walls(), {Spawner("Lava", "LavaDrop", "Lava", 0.0f, -2.9f, 6),
                               Piece("Sword", "Sword", 0.0f, -1.5f)});
  ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
  GameObject* sword = R().Find("Sword");
  // The flame is the sword's second child. This pointer is used only while the sword still exists.
  ParticleEffect* fire = sword->Child(1)->GetComponent<ParticleEffect>();
  ASSERT_TRUE(RunUntil([&] { return fire->IsPlaying(); }, 2.0));
  const double lit = R().time.time;
  // The removal is seen by searching for the name again, since the sword pointer must not be used
  // once the object is gone.
  ASSERT_TRUE(RunUntil([&] { return R().Find("Sword") == nullptr; }, 3.0));
  EXPECT_NEAR(R().time.time - lit, 2.0, 0.1);
}

TEST_F(HazardsTest, TheGroundRayFindsOnlyGround) {
  // A pile on a pin is not on the ground; once the pin is gone it falls and is.
  json pieces = With(
      Walls(), {Piece("Shelf", "Pin/Pin2", 1.0f, -1.0f), Piece("Coin", "CoinPile", 1.0f, -0.7f)});
  ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
  // A second lets the pile come to rest on the pin, so the check sees it lying still and yet not
  // grounded.
  S().Wait(1.0);
  EXPECT_FALSE(Get<Gold>("Coin")->isGround);
  S().Run("pull Shelf");
  EXPECT_TRUE(RunUntil([&] { return Get<Gold>("Coin")->isGround; }, 2.0));
}

TEST_F(HazardsTest, ASpawnerPoursItsDropsAsRealBodies) {
  json spawner = Spawner("Lava", "LavaDrop", "Lava", 0.0f, 1.0f, 9);
  // Overrides the helper's defaults: half-size drops, and a starting speed to the right and down.
  spawner["components"][0]["size"] = 0.5;
  spawner["components"][0]["initSpeed"] = {1.0, -1.8};
  ASSERT_TRUE(Play(LevelJson("COIN", With(Walls(), {spawner}))));
  LiquidSpawner* s = Get<LiquidSpawner>("Lava");
  // The nine drops must exist as soon as the level has started. A wrong number ends the test
  // before the loop.
  ASSERT_EQ(s->drops.size(), 9u);
  for (const Handle<GameObject>& d : s->drops) {
    GameObject* drop = d.Get();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->Parent(), s->gameObject());
    EXPECT_EQ(drop->layer, LayerMask::NameToLayer("Lava"));
    EXPECT_FLOAT_EQ(drop->transform.localScale.x, 0.5f);
    // Before the drops spread, each lies within 0.3 of the spawner's x, which is 0.
    EXPECT_LE(std::abs(drop->Position().x), 0.25f + 0.05f);
  }
  S().Wait(3.0);
  // They end up lying on the floor, spread out like a liquid.
  float low = 10.0f, high = -10.0f, left = 10.0f, right = -10.0f;
  for (const Handle<GameObject>& d : s->drops) {
    Vec3 p = d->Position();
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  // No drop may sink into the floor or stay more than a unit above it. The drops began at most 0.6
  // apart, so a width above 0.8 shows that they have flowed outwards.
  EXPECT_GT(low, kFloorTop);
  EXPECT_LT(high, kFloorTop + 1.0f);
  EXPECT_GT(right - left, 0.8f);
}

}  // namespace
}  // namespace pq::heroes_test
