/*
 * Checks the hero's choice of target, his walk, his deaths, his reward and his outfit in small
 * JSON levels. Most tests stand him on the floor at the left and put a coin pile at the right as a
 * lure, so whatever lies between is met on the way. Play starts the level with a given number of
 * lives, RunUntil waits for a win or a loss, and the lives, the reason and the hero's state are
 * read afterwards. Tables of cases play a new level for each row, so the hero is fetched again
 * each time.
 */
#include "core/common.h"
#include "core/game_data_manager.h"
#include "heroes/goblin.h"
#include "heroes/heroes_physics.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/sprite_shape.h"

#include "heroes_fixture.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pq::heroes_test {
namespace {

class HeroTest : public HeroesLevelTest {
 protected:
  /// The hero on the floor at the left, facing right.
  static json HeroAt(float x = -1.8f) {
    // A negative x scale turns the figure to the right. Tests that start him on the other side
    // build their own piece with scale 1.
    return Piece("Hero", "Hero", x, kFloorTop + kStandHeight, {{"scale", {-1, 1}}});
  }
  static json Walls() {
    return json::array({Floor(), Wall("LeftWall", -2.6f, 0.0f, 0.4f, 7.0f),
                        Wall("RightWall", 2.6f, 0.0f, 0.4f, 7.0f)});
  }
  static json With(json pieces, const std::vector<json>& more) {
    for (const json& piece : more) pieces.push_back(piece);
    return pieces;
  }
};

TEST_F(HeroTest, TheGoalIsTheChestBeforeTheCoinBeforeThePrincess) {
  struct Case {
    std::vector<const char*> present;
    const char* goal;
  };
  const Case cases[] = {
      {{"Princess", "Coin", "Chest"}, "Chest"},
      {{"Princess", "Chest"}, "Chest"},
      {{"Princess", "Coin"}, "Coin"},
      {{"Coin", "Chest"}, "Chest"},
      {{"Princess"}, "Princess"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    json pieces = With(Walls(), {HeroAt()});
    // Pieces stand at -0.6, 0.4 and 1.4 in the order listed. With all three present the chest is
    // the farthest from the hero at -1.8 and still has to win.
    float x = -0.6f;
    for (std::string what : c.present) {
      // The object keeps the short name Coin while its prefab is CoinPile, so the goal can be
      // compared by name below.
      std::string prefab = what == "Coin" ? "CoinPile" : what;
      pieces.push_back(Fixed(Piece(what, prefab, x, 2.0f)));  // out of reach: nothing moves
      x += 1.0f;
    }
    ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
    GameObject* goal = TheHero()->Target();
    // A missing goal is turned into "none" on both sides, so the empty level compares as text and
    // no null is read.
    EXPECT_EQ(goal ? goal->name : std::string("none"), c.goal ? c.goal : "none")
        << c.present.size();
  }
}

TEST_F(HeroTest, ThePrincessIsWalkedToOnlyBelowTwoAndCloserThanThree) {
  struct Case {
    // dx is measured from the hero, while y is a height in the level.
    float dx, y;
    bool walks;
  };
  // Each limit is tried from both sides: height -2.1 against -1.9, and distance 2.9 against 3.1.
  // The last row repeats a walk to the left.
  const Case cases[] = {
      {2.0f, -2.1f, true},  {2.0f, -1.9f, false}, {2.9f, -2.5f, true},
      {3.1f, -2.5f, false}, {-2.0f, -2.5f, true},
  };
  for (const Case& c : cases) {
    // He starts on the side away from the princess to leave room for her. With dx 3.1 she stands
    // at -1.6 + 3.1 = 1.5, still inside the walls.
    float heroX = c.dx > 0 ? -1.6f : 1.6f;
    json hero =
        Piece("Hero", "Hero", heroX, kFloorTop + kStandHeight, {{"scale", {c.dx > 0 ? -1 : 1, 1}}});
    ASSERT_TRUE(Play(
        LevelJson("PRINCESS",
                  With(Walls(), {hero, Fixed(Piece("Princess", "Princess", heroX + c.dx, c.y))}))));
    // At 2.2 s the decision has been made and a walking hero is still on his way, so his direction
    // can be read before he arrives.
    S().Wait(2.2);
    Hero* h = TheHero();
    EXPECT_EQ(h->reachTarget, c.walks) << "dx " << c.dx << " y " << c.y;
    EXPECT_EQ(h->moveHorizontal, c.walks ? (c.dx > 0 ? 1.0f : -1.0f) : 0.0f)
        << "dx " << c.dx << " y " << c.y;
    if (c.walks) {
      EXPECT_TRUE(RunUntil([&] { return Won(); }, 3.0)) << "dx " << c.dx << " y " << c.y;
      EXPECT_EQ(TheHero()->state, Hero::PlayerState::Win);
    }
  }
}

TEST_F(HeroTest, ACoinLyingHigherThanTheHeroIsNotWalkedTo) {
  struct Case {
    float y;
    bool walks;
  };
  // Standing, the hero's position is at -2.7; the coins lie on ledges, grounded and in view.
  for (Case c : {Case{-2.4f, false}, Case{-2.9f, true}}) {
    // The ledge lies 0.4 below the coin and carries it, so only the height differs: -2.4 is above
    // the hero's -2.7, -2.9 is below it.
    json ledge = Wall("Ledge", 1.2f, c.y - 0.4f, 1.2f, 0.2f);
    ASSERT_TRUE(Play(
        LevelJson("COIN", With(Walls(), {HeroAt(), ledge, Piece("Coin", "CoinPile", 1.2f, c.y)}))));
    S().Wait(2.2);
    EXPECT_EQ(TheHero()->reachTarget, c.walks) << c.y;
    // For the higher coin the wait must run out: four more seconds pass without a win.
    EXPECT_EQ(RunUntil([&] { return Won(); }, 4.0), c.walks) << c.y;
  }
}

TEST_F(HeroTest, TheTreasurePaysThirtyCoinsOnceWhateverElseHeTouches) {
  // The pile lies just before the chest he walks to: he touches both.
  json pieces = With(Walls(), {HeroAt(), Piece("Coin", "CoinPile", 1.0f, -3.0f),
                               Piece("Chest", "Chest", 1.75f, -2.9f)});
  ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
  // The reward is checked as a difference, so the test does not depend on how many coins the
  // player starts with.
  const int coinsAtStart = Gm()->currentCoin;
  ASSERT_TRUE(RunUntil([&] { return Won(); }, 6.0));
  // Three more seconds give a second payment, from the other treasure he touches, time to appear.
  S().Wait(3.0);
  EXPECT_EQ(Gm()->currentCoin, coinsAtStart + 30);
  EXPECT_EQ(WinBonus::Of(R()).bonusCoin, 30);  // a COIN level adds no bonus of its own
  EXPECT_EQ(R().Service<AudioPlayer>().PlayCount("coin_apply"), 1);
  EXPECT_EQ(TheHero()->state, Hero::PlayerState::Win);
  EXPECT_TRUE(TheHero()->IsWin());
}

TEST_F(HeroTest, EachDeathCostsOneLifeAndNeverGoesBelowZero) {
  struct Case {
    int lives, left;
  };
  // The row with no lives left shows the lower limit: the death still loses the level, but the
  // count stays at 0.
  for (Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
    json pieces = With(Walls(), {HeroAt(), Piece("Saw", "Saw", -0.2f, -2.75f),
                                 Piece("Coin", "CoinPile", 1.8f, -3.0f)});
    // Level 4 is played so that the loss can be found under its own key, LevelLose4, below.
    ASSERT_TRUE(Play(LevelJson("COIN", pieces), 4, c.lives));
    ASSERT_TRUE(RunUntil([&] { return Lost(); }, 6.0)) << c.lives;
    EXPECT_EQ(Gm()->_life, c.left) << c.lives;
    EXPECT_EQ(Common::LoseReason(), "hero_collision_saw");
    EXPECT_TRUE(TheHero()->isDied);
    EXPECT_EQ(TheHero()->state, Hero::PlayerState::Die);
    S().Wait(1.0);
    EXPECT_EQ(Gm()->_life, c.left) << "a dead hero touching the saw again costs nothing more";
    EXPECT_EQ(S().PrefInt("LevelLose4"), 1);
  }
}

TEST_F(HeroTest, HazardsKillTheHeroForTheirOwnReason) {
  struct Case {
    const char* what;
    json hazard;
    const char* reason;
    // The layer that must stop colliding with the hero after this death. Null means that nothing
    // is checked, not that collisions must remain.
    const char* layerSwitchedOff;
  };
  json lava = {{"name", "Lava"},
               {"layer", "Lava"},
               {"position", {-0.2f, -2.9f}},
               {"components",
                {{{"type", "LiquidSpawner"},
                  {"DropObject", "Prefabs/Heroes/LavaDrop"},
                  {"sizeOfLiquid", 6},
                  {"initSpeed", {0, 0}}}}}};
  const Case cases[] = {
      {"saw", Piece("Saw", "Saw", -0.2f, -2.75f), "hero_collision_saw", nullptr},
      {"lava", lava, "hero_collision_magma", "Lava"},
      {"toxic cloud", Fixed(Piece("Cloud", "ToxicCloud", -0.2f, -2.5f)),
       "hero_collision_toxicCloud", "Air"},
      {"goblin", Piece("Goblin", "Goblin", 0.0f, kFloorTop + kStandHeight), "hero_collision_goblin",
       nullptr},
  };
  for (const Case& c : cases) {
    // The coin at x 1.8 draws him to the right, into the hazard near the middle.
    json pieces = With(Walls(), {HeroAt(), c.hazard, Piece("Coin", "CoinPile", 1.8f, -3.0f)});
    ASSERT_TRUE(Play(LevelJson("COIN", pieces)));
    ASSERT_TRUE(RunUntil([&] { return Lost(); }, 8.0)) << c.what;
    EXPECT_EQ(Common::LoseReason(), c.reason) << c.what;
    // Play is given no number of lives here and the hero starts with three, so one death leaves
    // two.
    EXPECT_EQ(Gm()->_life, 2) << c.what;
    EXPECT_TRUE(R().Service<AudioPlayer>().WasPlayed("hit enemy")) << c.what;
    if (c.layerSwitchedOff) {
      EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer("Hero"),
                                                     LayerMask::NameToLayer(c.layerSwitchedOff)))
          << c.what;
    }
    if (std::string(c.what) == "goblin") {
      EXPECT_EQ(Get<Goblin>("Goblin")->state, Goblin::PlayerState::Attack);
    }
  }
}

TEST_F(HeroTest, HeTurnsBackAtAPinAndNeverPassesIt) {
  // Turned by 90 degrees, the pin stands upright across the way to the coin.
  json gate = Piece("Gate", "Pin/Pin3", 0.0f, -1.7f, {{"rotation", -90}});
  ASSERT_TRUE(Play(
      LevelJson("COIN", With(Walls(), {HeroAt(), gate, Piece("Coin", "CoinPile", 1.8f, -3.0f)}))));
  bool turned = false;
  float furthest = -10.0f;
  // The condition never holds, so he is watched for the whole 6 s. A single moment would miss a
  // turn or a brief step too far.
  RunUntil(
      [&] {
        Hero* h = TheHero();
        furthest = std::max(furthest, h->gameObject()->Position().x);
        // Walking left while a target is reached for can only be the turn at the pin, because the
        // coin lies to the right.
        if (h->reachTarget && h->moveHorizontal < 0.0f) turned = true;
        return false;
      },
      6.0);
  EXPECT_TRUE(turned);
  // The centre of the hero may come to -0.1 - 0.27 = -0.37, half the bar and half his width before
  // the pin's middle. The 0.05 allows for slight overlap, giving -0.32.
  EXPECT_LT(furthest, -0.1f - 0.27f + 0.05f);  // the pin's bar is 0.2 wide, the hero 0.54
  EXPECT_FALSE(Won());
}

TEST_F(HeroTest, HeClimbsOverARockWithoutBeingFlung) {
  json rock = Fixed(Piece("Rock", "Rock", 0.0f, kFloorTop + 0.38f));
  ASSERT_TRUE(Play(
      LevelJson("COIN", With(Walls(), {HeroAt(), rock, Piece("Coin", "CoinPile", 1.8f, -3.0f)}))));
  float highest = -10.0f;
  bool won = RunUntil(
      [&] {
        highest = std::max(highest, TheHero()->gameObject()->Position().y);
        return Won();
      },
      8.0);
  EXPECT_TRUE(won);
  // The rock's centre is 0.38 above the floor, so its top is twice that. His highest point must be
  // 0.3 to 1.1 above this top.
  const float rockTop = kFloorTop + 0.76f;
  EXPECT_GT(highest, rockTop + 0.3f) << "he went over the rock";
  EXPECT_LT(highest, rockTop + 0.5f + 0.6f) << "lifted, not flung";
}

TEST_F(HeroTest, AtItsOwnPaceHeWalksAboutTwoUnitsASecond) {
  ASSERT_TRUE(PlayFile("walk_to_coin.json"));
  float fastest = 0.0f;
  EXPECT_TRUE(RunUntil(
      [&] {
        // Keeps the highest speed to the right, so the slow start does not count. The peak has to
        // stay within 0.2 of two units a second.
        fastest =
            std::max(fastest, TheHero()->gameObject()->GetComponent<Rigidbody2D>()->velocity().x);
        return Won();
      },
      8.0));
  EXPECT_GT(fastest, 1.8f);
  EXPECT_LT(fastest, 2.2f);
}

TEST_F(HeroTest, HeWearsThePlayersOutfitAndPet) {
  struct Case {
    int pack, pet;
    const char* anchor;  // null: no pet shown
  };
  // In the pet catalogue pet 0 runs and pet 1 flies.
  for (Case c : {Case{3, 0, "PosPetRun"}, Case{12, 1, "PosPetFly"}, Case{-1, -1, nullptr}}) {
    json level = LevelJson("COIN", With(Walls(), {HeroAt()}));
    // The first start only brings up the game and its saved data. Pack and pet are set after it,
    // and the scene is loaded again so that the hero is dressed from the new values.
    ASSERT_TRUE(Play(level, 1, 3, /*boot=*/true));
    GameDataManager::SetCurPack(c.pack);
    GameDataManager::SetCurPet(c.pet);
    ASSERT_TRUE(S().Load(ConsString::MainGame));
    S().Frames(1);
    SkeletonAnimation* figure =
        TheHero()->gameObject()->Child(0)->GetComponent<SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    // The pack number names both parts, with b for the face and a for the body: pack 3 gives 3b
    // and 3a. Pack -1 leaves both empty.
    EXPECT_EQ(figure->GetAttachment("faceSkin"), c.pack < 0 ? "" : std::to_string(c.pack) + "b");
    EXPECT_EQ(figure->GetAttachment("BodySkin"), c.pack < 0 ? "" : std::to_string(c.pack) + "a");
    // The pet object is expected even when no pet is chosen. It is then present but inactive, so
    // the search must find it and the next check tells the two cases apart.
    GameObject* pet = TheHero()->gameObject()->FindDeep("Pet");
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->ActiveInHierarchy(), c.anchor != nullptr) << c.pet;
    if (c.anchor) {
      // A shown pet hangs directly on the anchor for its way of moving, with no offset, so the
      // anchor alone decides where it appears.
      EXPECT_EQ(pet->Parent()->name, c.anchor);
      EXPECT_EQ(pet->transform.localPosition, Vec3(0, 0, 0));
      EXPECT_EQ(pet->GetComponent<SpriteShape>()->main.picture, "pet_" + std::to_string(c.pet));
    }
  }
}

}  // namespace
}  // namespace pq::heroes_test
