// Lines and bullets: the pace along a path, straight on after it, re-firing, and what stops a
// bullet.

#include "core/master.h"
#include "draw/draw_fixture.h"
#include "platform/engine/resources.h"
#include "platform/ui/trail_renderer.h"

namespace pq::draw_test {
namespace {

// Adds lines with hand-made paths to the level fixture, so that a bullet's position can be worked
// out from the points and the frame count.
class BulletTest : public DrawLevelTest {
 protected:
  /// A level with nothing in the way: one white alien far off keeps the level going.
  void OpenEmpty() {
    // The last argument leaves out the surrounding walls, so bullets can fly out of the level. The
    // alien has its own small platform because there is no floor.
    ASSERT_TRUE(Play(LevelJson(
        {AlienAt("Keeper", "White", 2.3f, -3.0f), Platform("Ground", 2.3f, -4.0f, 1.0f, 0.4f)},
        false)));
  }
  /// A red line whose recorded path is exactly `points`, fired at once.
  DrawObj* LineThrough(const std::vector<Vec3>& points, ColorType color = ColorType::Red) {
    // `points` must not be empty, since its first entry places the line. Master names the class
    // here although the fixture has a method Master(): lookup before :: ignores functions.
    const Prefab* prefab = Master::LoadResourceTemplate("Draw/Line");
    GameObject* o = Instantiate(prefab, points.front(), 0.0f);
    DrawObj* line = o->GetComponent<DrawObj>();
    line->SetColor(color);
    S().Frames(1);  // the trail starts
    TrailRenderer* trail = o->GetComponent<TrailRenderer>();
    // Drops what the trail recorded by itself in that frame; otherwise the path would have points
    // before the given ones.
    trail->Clear();
    for (const Vec3& p : points) trail->AddPosition(p);
    line->Fire();
    return line;
  }
  // Points run right from x = -2 at height 0. With spacing 0.1 the third is at -1.8, with spacing
  // 1.0 at 0.
  static std::vector<Vec3> Straight(float spacing, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
      out.push_back({-2.0f + spacing * static_cast<float>(i), 0.0f, 0.0f});
    return out;
  }
};

TEST_F(BulletTest, ThePathNotTheSpeedLimitsDensePathsAndTheSpeedLimitsSparseOnes) {
  // A bullet passes at most one point a frame. Points 0.1 apart are nearer than one frame's
  // travel, so 12 frames reach 12 points. Points 1.0 apart take three frames each, so 12 frames
  // cover 4 units and reach 4 points.
  struct Case {
    float spacing;
    int frames;
    int pointsReached;  // after that many frames
  };
  // Speed 20 at 60 frames a second moves about 0.33 units a frame.
  for (Case c : {Case{0.1f, 12, 12}, Case{1.0f, 12, 4}}) {
    SCOPED_TRACE(c.spacing);
    OpenEmpty();
    DrawObj* line = LineThrough(Straight(c.spacing, 30));
    S().Frames(c.frames);
    EXPECT_NEAR(line->Current_Position, c.pointsReached, 1);
    ASSERT_NE(line->LiveBullet(), nullptr);
    // The bullet is between the last point it reached and the one it heads for.
    const float x = line->LiveBullet()->gameObject()->Position().x;
    // For the sparse path with Current_Position at 4, x must lie between 1.0 and 2.0. The 1e-3
    // allows for rounding.
    EXPECT_GE(x, -2.0f + c.spacing * static_cast<float>(line->Current_Position - 1) - 1e-3f);
    EXPECT_LE(x, -2.0f + c.spacing * static_cast<float>(line->Current_Position) + 1e-3f);
  }
}

TEST_F(BulletTest, AfterThePathTheBulletFliesStraightOnAtTenUnitsASecond) {
  OpenEmpty();
  DrawObj* line = LineThrough({{-2.0f, 0.0f}, {-1.7f, 0.3f}});  // heading up and right, 45 degrees
  S().Frames(5);
  // Both points are behind the bullet once the index is 2, so the distance measured next is all
  // free flight.
  ASSERT_GE(line->Current_Position, 2);
  GameObject* bullet = line->LiveBullet()->gameObject();
  const Vec3 a = bullet->Position();
  S().Frames(30);
  const Vec3 b = bullet->Position();
  // 30 frames are 0.5 s, and at 10 units a second that makes 5 units.
  EXPECT_NEAR(Vec3::Distance(a, b), 5.0f, 0.2f) << "half a second at 10 units a second";
  EXPECT_NEAR(b.x - a.x, b.y - a.y, 0.05f) << "along the last heading";
  EXPECT_NEAR(bullet->Rotation(), 45.0f, 0.5f);
}

TEST_F(BulletTest, ReleasingTwiceFiresAgainFromTheStartFaster) {
  ASSERT_TRUE(Play(LevelJson({AstronautAt("Shooter", "Blue", -1.9f, kAstronautOnFloor),
                              AlienAt("Red", "Red", 1.6f, kAlienOnFloor)})));
  Draw("Shooter", Line({-1.6f, -3.0f}, {1.6f, kAlienOnFloor}));
  DrawObj* line = R().FindObjectOfType<DrawObj>();
  ASSERT_NE(line, nullptr);
  // LiveBullet() is also null before the launch, so the test first waits for a bullet and then for
  // its end. With the second wait alone it could pass before anything was fired.
  ASSERT_TRUE(RunUntil([&] { return line->LiveBullet() != nullptr; }, 1.0));
  ASSERT_TRUE(RunUntil([&] { return line->LiveBullet() == nullptr; }, 5.0));
  const float firstSpeed = line->speed;
  // The line starts at speed 20 and gains speed while it fires; the second round must end faster
  // still.
  EXPECT_GT(firstSpeed, 20.0f);
  EXPECT_EQ(line->Current_Position, 0) << "a bullet's end sends its line back to the start";
  S().TapWorld(0.0f, 2.0f);  // rebuilds, then the release fires again
  ASSERT_TRUE(RunUntil([&] { return line->LiveBullet() != nullptr; }, 1.0));
  // 0.4 is a little more than one frame's travel at the starting speed, so the bullet must have
  // begun again at the first recorded point.
  EXPECT_NEAR(line->LiveBullet()->gameObject()->Position().x, line->TrailRecorded.front().x, 0.4f);
  ASSERT_TRUE(RunUntil([&] { return line->LiveBullet() == nullptr; }, 5.0));
  EXPECT_GT(line->speed, firstSpeed);
}

TEST_F(BulletTest, ARedBulletPassesARedAlienAndStopsAtABlueOne) {
  ASSERT_TRUE(Play(LevelJson({AstronautAt("Shooter", "Red", -1.9f, kAstronautOnFloor),
                              AlienAt("Red", "Red", 0.0f, kAlienOnFloor),
                              AlienAt("Blue", "Blue", 1.6f, kAlienOnFloor)})));
  // The listener holds its own share of the list, because the runtime lives on until TearDown,
  // after the test's local variables are gone.
  auto destroyed = std::make_shared<std::vector<int>>();
  R().dispatcher.AddListener(ConsString::EventBulletDestroy,
                             [destroyed](const EventData& d) { destroyed->push_back(d.first); });
  // The line runs through the red alien at x = 0 and on past the blue one at 1.6, so only the blue
  // alien can stop the bullet before the wall.
  Draw("Shooter", Line({-1.6f, -3.2f}, {2.2f, kAlienOnFloor}));
  ASSERT_TRUE(RunUntil([&] { return !destroyed->empty(); }, 5.0));
  EXPECT_TRUE(AlienNamed("Red")->IsDead());
  EXPECT_FALSE(AlienNamed("Blue")->IsDead());
  // A single entry shows that the red alien did not end the bullet. The event carries the bullet's
  // colour as its first value.
  EXPECT_EQ(*destroyed, std::vector<int>{static_cast<int>(ColorType::Red)});
  // One dead alien is worth 3 coins.
  EXPECT_EQ(Bonus(), 3);
  EXPECT_FALSE(Won());
}

TEST_F(BulletTest, TwoBulletsMeetingDestroyEachOther) {
  OpenEmpty();
  auto destroyed = std::make_shared<std::vector<int>>();
  R().dispatcher.AddListener(ConsString::EventBulletDestroy,
                             [destroyed](const EventData& d) { destroyed->push_back(d.first); });
  // The paths lead towards each other and both end at (0, 1). The second call runs a frame before
  // it fires, so the red bullet has a head start of one frame.
  LineThrough({{-2.0f, 1.0f}, {0.0f, 1.0f}}, ColorType::Red);
  LineThrough({{2.0f, 1.0f}, {0.0f, 1.0f}}, ColorType::Green);
  ASSERT_TRUE(RunUntil([&] { return destroyed->size() == 2; }, 2.0));
  // Sorted because the test does not fix which bullet reports its end first.
  std::sort(destroyed->begin(), destroyed->end());
  EXPECT_EQ(*destroyed, (std::vector<int>{static_cast<int>(ColorType::Green),
                                          static_cast<int>(ColorType::Red)}));
}

TEST_F(BulletTest, ABulletLeavingTheLevelEndsAsOnAWall) {
  OpenEmpty();
  auto destroyed = Count(ConsString::EventBulletDestroy);
  // Heads up and right at 45 degrees with no wall on the way.
  DrawObj* line = LineThrough({{-2.0f, 1.0f}, {-1.5f, 1.5f}});
  ASSERT_TRUE(RunUntil([&] { return line->LiveBullet() == nullptr; }, 3.0));
  EXPECT_EQ(*destroyed, 1);
  EXPECT_EQ(Master()->BulletsLeftBounds(), 1);
  // A failed attempt is declared a second after the last bullet ends, so 1.1 s is just enough.
  S().Wait(1.1);
  EXPECT_TRUE(Failed()) << "the attempt ends with the alien alive";
}

}  // namespace
}  // namespace pq::draw_test
