/*
 * Plays small JSON levels and checks where a goblin walks, what kills it and how its death or its
 * attack ends the level. Each test sets pieces between two walls, starts them with Play and
 * advances game time with Wait, Frames or RunUntil before it reads the goblin, the hero and the
 * level manager. Many checks come in pairs, one just before a delay ends and one just after, so
 * the order and length of the waits are part of what is tested.
 */
#include "heroes/goblin.h"

#include "core/common.h"
#include "heroes/princess.h"
#include "platform/audio/audio_player.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

#include "heroes_fixture.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::heroes_test {
namespace {

class GoblinTest : public HeroesLevelTest {
 protected:
  static json Walls() {
    return json::array({Floor(), Wall("LeftWall", -2.6f, 0.0f, 0.4f, 7.0f),
                        Wall("RightWall", 2.6f, 0.0f, 0.4f, 7.0f)});
  }
  // The array comes in by value, so a caller's list stays as it was. The added pieces follow the
  // floor and walls in the order given.
  static json With(json pieces, const std::vector<json>& more) {
    for (const json& piece : more) pieces.push_back(piece);
    return pieces;
  }
  // Looks the goblin up anew at each call, since every Play builds another one and a dead one
  // leaves the scene. Code that may run after its removal has to test the result first.
  Goblin* TheGoblin(const std::string& name = "Goblin") { return Get<Goblin>(name); }
};

TEST_F(GoblinTest, ItTurnsTowardsWhatItSeesAtItsHeightAndPrefersThePrincess) {
  struct Case {
    const char* what;
    // heroDy is the hero's height relative to the goblin. The goblin stands at y 0, so it serves
    // directly as the hero's y.
    float heroX, heroDy;
    bool princess;
    bool wallBetween;
    float expected;
  };
  // The height limit lies between 0.5, which is seen, and 0.6, which is not. In the last case hero
  // and princess are both 1.5 away, so turning right shows a preference and not a choice of the
  // nearer one.
  const Case cases[] = {
      {"hero 0.5 higher", -1.5f, 0.5f, false, false, -1.0f},
      {"hero 0.5 lower", 1.5f, -0.5f, false, false, 1.0f},
      {"hero 0.6 higher", -1.5f, 0.6f, false, false, 0.0f},
      {"hero behind a wall", -1.5f, 0.0f, false, true, 0.0f},
      {"hero left, princess right", -1.5f, 0.0f, true, false, 1.0f},
  };
  for (const Case& c : cases) {
    // Everything held in place, so only the decisions count.
    json pieces = With(Walls(), {Fixed(Piece("Goblin", "Goblin", 0.0f, 0.0f)),
                                 Fixed(Piece("Hero", "Hero", c.heroX, c.heroDy))});
    if (c.princess) pieces.push_back(Fixed(Piece("Princess", "Princess", 1.5f, 0.0f)));
    // At x -0.8 the wall stands between the hero at -1.5 and the goblin at 0, at a height that
    // would otherwise be seen.
    if (c.wallBetween) pieces.push_back(Wall("Between", -0.8f, 0.0f, 0.2f, 2.0f));
    ASSERT_TRUE(Play(LevelJson("PRINCESS", pieces)));
    // The two waits bracket the first decision: no movement at 1.9 s, the expected direction at
    // 2.1 s.
    S().Wait(1.9);
    EXPECT_EQ(TheGoblin()->moveHorizontal, 0.0f) << c.what << ": nothing before 2 s";
    S().Wait(0.2);
    EXPECT_EQ(TheGoblin()->moveHorizontal, c.expected) << c.what;
  }
}

TEST_F(GoblinTest, TheSwordStrikeCountsTheGoblinDeadHalfASecondLater) {
  // The hero picks up the sword at his feet, then the goblin comes to him.
  json pieces = With(
      Walls(), {Piece("Hero", "Hero", -1.6f, -2.7f, {{"scale", {-1, 1}}}),
                Piece("Sword", "Sword", -1.1f, -3.1f), Piece("Goblin", "Goblin", 1.6f, -2.7f)});
  ASSERT_TRUE(Play(LevelJson("GOBLIN", pieces)));
  // The sword has to be in hand before the goblin arrives, otherwise the meeting would test an
  // unarmed hero.
  ASSERT_TRUE(RunUntil([&] { return TheHero()->hasWeapon; }, 4.0));
  ASSERT_TRUE(RunUntil([&] { return TheGoblin()->isDied; }, 6.0));
  Hero* hero = TheHero();
  EXPECT_EQ(hero->state, Hero::PlayerState::Attack);
  // At the strike only isDied changes. The Die state, the count and the win come later, so the
  // checks here expect Idle and 0.
  EXPECT_EQ(TheGoblin()->state, Goblin::PlayerState::Idle);
  EXPECT_EQ(Gm()->_totalGoblinKilled, 0);
  const double struck = R().time.time;
  // Up to 0.45 s nothing may be counted. The next wait allows 0.2 s more, and the measured delay
  // must then fall between 0.45 and 0.55 s.
  S().Wait(0.45);
  EXPECT_EQ(Gm()->_totalGoblinKilled, 0);
  EXPECT_FALSE(Won());
  ASSERT_TRUE(RunUntil([&] { return Gm()->_totalGoblinKilled == 1; }, 0.2));
  EXPECT_NEAR(R().time.time - struck, 0.5, 0.05);
  // The only goblin of a goblin level: its own death wins, the hero cheers.
  EXPECT_TRUE(Won());
  EXPECT_EQ(hero->state, Hero::PlayerState::Win);
  EXPECT_EQ(TheGoblin()->state, Goblin::PlayerState::Die);
  S().Wait(1.1);
  EXPECT_EQ(R().Find("Goblin"), nullptr) << "gone a second after its death";
}

TEST_F(GoblinTest, OnlyAGoblinLevelIsWonByTheLastGoblinsDeath) {
  for (const char* type : {"GOBLIN", "PRINCESS"}) {
    // One goblin drops onto a saw at once; the other waits on a pin above a saw.
    json pieces = With(
        Walls(), {Piece("Hero", "Hero", -1.9f, -2.7f), Piece("SawA", "Saw", -0.6f, -2.75f),
                  Piece("First", "Goblin", -0.6f, -1.6f), Piece("SawB", "Saw", 1.5f, -2.75f),
                  Piece("Shelf", "Pin/Pin2", 1.5f, 0.2f), Piece("Second", "Goblin", 1.5f, 0.9f)});
    ASSERT_TRUE(Play(LevelJson(type, pieces)));
    EXPECT_EQ(Gm()->_totalGoblin, 2);
    ASSERT_TRUE(RunUntil([&] { return Gm()->_totalGoblinKilled == 1; }, 2.0)) << type;
    // A win wrongly given for the first death gets 1.5 s to show itself before the second goblin
    // is dropped.
    S().Wait(1.5);
    EXPECT_FALSE(Won()) << type << ": one goblin left";
    S().Run("pull Shelf");
    ASSERT_TRUE(RunUntil([&] { return Gm()->_totalGoblinKilled == 2; }, 3.0)) << type;
    // One more frame runs before the result is read, so a win that follows the count a frame later
    // is still seen.
    S().Frames(1);
    bool goblinLevel = std::string(type) == "GOBLIN";
    EXPECT_EQ(Won(), goblinLevel) << type;
    // Comparing with goblinLevel checks both ways: the GOBLIN level must be won, and the PRINCESS
    // level must stay open, neither won nor lost.
    EXPECT_EQ(TheHero()->state == Hero::PlayerState::Win, goblinLevel) << type;
    EXPECT_FALSE(Lost()) << type;
  }
}

TEST_F(GoblinTest, HazardsAndFallingThingsKillAGoblinAndCountIt) {
  struct Case {
    const char* what;
    json hazard;
  };
  // Six drops released without speed just above the floor, which makes a small pool under the
  // goblin.
  json lava = {{"name", "Lava"},
               {"layer", "Lava"},
               {"position", {0.0f, -2.9f}},
               {"components",
                {{{"type", "LiquidSpawner"},
                  {"DropObject", "Prefabs/Heroes/LavaDrop"},
                  {"sizeOfLiquid", 6},
                  {"initSpeed", {0, 0}}}}}};
  // Lava, saw and cloud wait below the goblin's start at y -1.0. Rock and weight start 1.5 above
  // it and come down on it.
  const Case cases[] = {
      {"lava", lava},
      {"a saw", Piece("Saw", "Saw", 0.0f, -2.75f)},
      {"a rock from above", Piece("Rock", "Rock", 0.0f, 0.5f)},
      {"a weight from above", Piece("Weight", "Weight", 0.0f, 0.5f)},
      {"a toxic cloud", Fixed(Piece("Cloud", "ToxicCloud", 0.0f, -2.6f))},
  };
  for (const Case& c : cases) {
    // The goblin drops onto the hazard.
    json pieces = With(Walls(), {Piece("Goblin", "Goblin", 0.0f, -1.0f), c.hazard});
    ASSERT_TRUE(Play(LevelJson("GOBLIN", pieces)));
    // The null test comes first because the goblin may be missing from the scene when the
    // condition runs.
    ASSERT_TRUE(RunUntil([&] { return TheGoblin() && TheGoblin()->isDied; }, 3.0)) << c.what;
    EXPECT_EQ(TheGoblin()->state, Goblin::PlayerState::Die) << c.what;
    EXPECT_EQ(Gm()->_totalGoblinKilled, 1) << c.what;
    EXPECT_TRUE(Won()) << c.what << ": the last goblin of a goblin level";
    S().Wait(1.2);
    EXPECT_EQ(R().Find("Goblin"), nullptr) << c.what;
  }
  // A rock lying beside it is harmless.
  ASSERT_TRUE(Play(LevelJson("GOBLIN", With(Walls(), {Piece("Goblin", "Goblin", 0.0f, -2.7f),
                                                      Piece("Rock", "Rock", 0.66f, -2.8f)}))));
  S().Wait(1.0);
  EXPECT_FALSE(TheGoblin()->isDied);
}

TEST_F(GoblinTest, WayPointsTurnItAround) {
  // Standing in a way point, it starts walking left.
  ASSERT_TRUE(Play(LevelJson("COIN", With(Walls(), {Piece("Goblin", "Goblin", 0.0f, -2.7f),
                                                    Piece("Mark", "WayPoint", 0.0f, -2.7f)}))));
  S().Frames(3);
  EXPECT_EQ(TheGoblin()->moveHorizontal, -1.0f);

  // A patrol stays between its two way points.
  json patrol = Piece("Goblin", "Goblin", 0.0f, -2.7f,
                      {{"components", {{{"type", "Goblin"}, {"runWayPoint", true}}}}});
  ASSERT_TRUE(
      Play(LevelJson("COIN", With(Walls(), {patrol, Piece("WestMark", "WayPoint", -1.2f, -2.7f),
                                            Piece("EastMark", "WayPoint", 1.2f, -2.7f)}))));
  // Read before any further waiting: a patrol sets off to the right by itself, with no hero or
  // princess to walk to.
  EXPECT_EQ(TheGoblin()->moveHorizontal, 1.0f);
  float west = 10.0f, east = -10.0f;
  int turns = 0;
  float last = 1.0f;
  // The condition never holds, so this runs the full 6 s and serves as a sampler of position and
  // direction. Its result is of no use.
  RunUntil(
      [&] {
        float x = TheGoblin()->gameObject()->Position().x;
        west = std::min(west, x);
        east = std::max(east, x);
        if (TheGoblin()->moveHorizontal != last) ++turns;
        last = TheGoblin()->moveHorizontal;
        return false;
      },
      6.0);
  // Starting to the right, three turns mean east, west and east again, so both marks have worked.
  // The goblin may overrun a mark by less than 0.8, which keeps it between -2.0 and 2.0.
  EXPECT_GE(turns, 3);
  EXPECT_GT(west, -1.2f - 0.8f);
  EXPECT_LT(east, 1.2f + 0.8f);
}

TEST_F(GoblinTest, AGoblinReachingThePrincessEndsTheLevelASecondLater) {
  // The wall at x -1.2 keeps the hero away from the goblin, so the loss can only come from the
  // goblin reaching the princess.
  json pieces =
      With(Walls(),
           {Piece("Hero", "Hero", -2.0f, -2.7f), Piece("Goblin", "Goblin", -0.4f, -2.7f),
            Piece("Princess", "Princess", 1.4f, -2.7f), Wall("Between", -1.2f, -2.6f, 0.2f, 1.0f)});
  ASSERT_TRUE(Play(LevelJson("PRINCESS", pieces)));
  ASSERT_TRUE(RunUntil([&] { return TheGoblin()->state == Goblin::PlayerState::Attack; }, 6.0));
  EXPECT_EQ(Common::LoseReason(), "princess_collision_goblin");
  // From the moment of the attack hero and goblin no longer collide, so the hero cannot meet the
  // goblin during the second before the loss.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer("Hero"),
                                                 LayerMask::NameToLayer("Goblin")));
  EXPECT_FALSE(Lost());
  const double reached = R().time.time;
  ASSERT_TRUE(RunUntil([&] { return Lost(); }, 1.5));
  EXPECT_NEAR(R().time.time - reached, 1.0, 0.05);
  // The loss takes the hero along with the princess although nothing touched him, which is why his
  // lives are checked separately.
  EXPECT_EQ(Get<Princess>("Princess")->state, Princess::PlayerState::Die);
  EXPECT_TRUE(TheHero()->isDied);
  EXPECT_EQ(TheHero()->state, Hero::PlayerState::Die);
  EXPECT_EQ(Gm()->_life, 3) << "only the hero's own deaths cost a life";
  EXPECT_TRUE(R().Service<AudioPlayer>().WasPlayed("player_hit4"));
}

}  // namespace
}  // namespace pq::heroes_test
