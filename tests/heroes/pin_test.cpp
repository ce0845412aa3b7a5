/*
 * Pulls named pins in a running level through scenario commands and checks how far, how fast and
 * in which direction they slide, and when they refuse to move. Five of the tests load pins.json
 * through the fixture, step frames and compare positions with waypoints[0], the point travel is
 * measured from. The last one plays the shipped level 9 on the base fixture instead. Sound counts
 * are read beside the positions, because a pull can be heard without moving anything.
 */
#include "core/common.h"
#include "heroes/pin_long_new.h"
#include "platform/audio/audio_player.h"

#include "heroes_fixture.h"
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace pq::heroes_test {
namespace {

class PinTest : public HeroesLevelTest {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayFile("pins.json")); }
  PinLongNew* Pin(const std::string& name) { return Get<PinLongNew>(name); }
  Vec3 At(const std::string& name) { return Pin(name)->gameObject()->Position(); }
  float Travelled(const std::string& name) {
    return Vec3::Distance(At(name), Pin(name)->waypoints[0]);
  }
  bool Stopped(const std::string& name) { return Pin(name)->IsStopped(); }
  // The count grows over the level, so a test must expect the running total or subtract an earlier
  // reading.
  int PinCues() { return R().Service<AudioPlayer>().PlayCount("draw_key"); }
};

TEST_F(PinTest, APinSlidesTenUnitsAlongItsOwnDirectionAndStopsWithinTheLastOne) {
  struct Case {
    const char* pin;
    Vec2 direction;
  };
  for (Case c : {Case{"Slide", {1, 0}}, Case{"Up", {0, 1}}, Case{"Outer", {0, 1}}}) {
    // Reloads the level so that no case starts with pins the previous one has moved. The first
    // pass repeats the load the test framework has just done.
    SetUp();
    Vec3 rest = At(c.pin);
    S().Run(std::string("pull ") + c.pin);
    float before = Travelled(c.pin);
    S().Frames(6);
    // Six frames at 60 a second make 10 * 6 / 60 = 1 unit. Taking the difference from `before`
    // leaves out any distance covered while the pull command itself ran.
    EXPECT_NEAR(Travelled(c.pin) - before, 10.0f * 6.0f / 60.0f, 1e-3f)
        << c.pin << ": 10 units a second";
    ASSERT_TRUE(RunUntil([&] { return Stopped(c.pin); }, 2.0)) << c.pin;
    Vec3 end = At(c.pin);
    float along = (end.x - rest.x) * c.direction.x + (end.y - rest.y) * c.direction.y;
    // The 2D cross product of displacement and direction, which is zero when they are parallel.
    // For Up, direction (0, 1), it reduces to the change in x.
    float across = (end.x - rest.x) * c.direction.y - (end.y - rest.y) * c.direction.x;
    EXPECT_GT(along, 9.0f) << c.pin;
    EXPECT_LE(along, 10.0f) << c.pin;
    EXPECT_NEAR(across, 0.0f, 1e-3f) << c.pin << ": straight along its direction";
    S().Wait(1.0);
    EXPECT_EQ(At(c.pin), end) << c.pin << ": it never comes back";
    S().Run(std::string("pull ") + c.pin);
    EXPECT_EQ(At(c.pin), end);
  }
}

TEST_F(PinTest, APinWhoseExitAnotherPinCrossesStaysUntilThatPinIsGone) {
  S().Run("pull Inner");
  S().Frames(20);
  EXPECT_FALSE(Pin("Inner")->isMoving);
  EXPECT_EQ(Travelled("Inner"), 0.0f);
  EXPECT_EQ(PinCues(), 1) << "the pin's sound plays on release, moving or not";
  S().Run("pull Outer");
  ASSERT_TRUE(RunUntil([&] { return Stopped("Outer"); }, 2.0));
  EXPECT_EQ(Travelled("Inner"), 0.0f) << "it does not go by itself";
  S().Run("pull Inner");
  EXPECT_TRUE(Pin("Inner")->isMoving);
  EXPECT_TRUE(RunUntil([&] { return Stopped("Inner"); }, 2.0));
  // Three cues: the refused pull of Inner, the pull of Outer, and the second pull of Inner.
  EXPECT_EQ(PinCues(), 3);
}

TEST_F(PinTest, APressElsewhereHoldsASlidingPinUntilItIsTappedAgain) {
  S().Run("pull Slide");
  S().Frames(8);
  S().Run("tap-world -2.2 3.5");
  Vec3 held = At("Slide");
  S().Frames(30);
  EXPECT_EQ(At("Slide"), held);
  // Eight frames cover about 1.3 units, so a value below 9 shows the pin was held part way and had
  // not simply reached its end.
  EXPECT_LT(Travelled("Slide"), 9.0f);
  S().Run("pull Slide");
  ASSERT_TRUE(RunUntil([&] { return Stopped("Slide"); }, 2.0));
  EXPECT_GT(Travelled("Slide"), 9.0f);
  EXPECT_NEAR(At("Slide").y, Pin("Slide")->waypoints[0].y, 1e-4f);
}

TEST_F(PinTest, AfterTheEndTapsAreIgnoredAndASlidingPinStops) {
  S().Run("pull Slide");
  S().Frames(8);
  Common::LoseReason() = "hero_collision_saw";
  Gm()->GameOver();
  S().Frames(1);
  // Read one frame after GameOver, so a last step within that frame would not fail the test.
  Vec3 held = At("Slide");
  S().Frames(30);
  EXPECT_EQ(At("Slide"), held);
  const int cues = PinCues();
  S().Run("pull Up");
  S().Frames(10);
  EXPECT_EQ(Travelled("Up"), 0.0f);
  EXPECT_EQ(PinCues(), cues);
}

TEST_F(PinTest, TheEndPointLiesOnTheLineFromFromToTo) {
  // Any direction: the end is 10 units from the rest position along the markers' line.
  for (const char* name : {"Outer", "Inner", "Up", "Slide"}) {
    PinLongNew* pin = Pin(name);
    Vec2 d = pin->PullDirection();
    Vec3 a = pin->waypoints[0], b = pin->waypoints[1];
    EXPECT_NEAR(b.x - a.x, d.x * 10.0f, 1e-4f) << name;
    EXPECT_NEAR(b.y - a.y, d.y * 10.0f, 1e-4f) << name;
  }
}

}  // namespace
}  // namespace pq::heroes_test

namespace pq::heroes_test {
namespace {

// Where two pins cross, `pull` taps the named pin where no other pin's tap area lies, as a
// player would; tapping the middle would pull the crossing pin instead.
TEST_F(HeroesLevelTest, PullTapsTheNamedPinWhereItCrossesAnother) {
  std::ifstream in(std::filesystem::path(PINQUEST_ASSETS_DIR) / "levels/heroes/level_09.json");
  ASSERT_TRUE(Play(json::parse(in), 9));
  Vec3 cage = Get<PinLongNew>("Cage")->gameObject()->Position();
  Vec3 drop = Get<PinLongNew>("Drop")->gameObject()->Position();
  S().Run("pull Drop");
  S().Frames(10);
  // Ten frames at 10 units a second give about 1.7 units, well over the 0.5 asked for. Both checks
  // are needed: a tap landing on Cage would move Cage and leave Drop at rest.
  EXPECT_GT(Vec3::Distance(Get<PinLongNew>("Drop")->gameObject()->Position(), drop), 0.5f);
  EXPECT_EQ(Get<PinLongNew>("Cage")->gameObject()->Position(), cage);
}

}  // namespace
}  // namespace pq::heroes_test
