/*
 * Checks the driver that steps a runtime in fixed 1/60 s frames, feeds it pointer input, moves a
 * simulated clock and reports events and cues. Where the game's own view matters, components of a
 * small test scene write what they saw into preferences, which the tests read back. The clock and
 * event cases instead build the runtime by hand and connect the driver to local data through
 * hooks.
 */
#include "platform/headless/driver.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/headless/test_components.h"

namespace pq::testing {
namespace {

TEST(HeadlessDriverTest, FramesAdvanceSimulatedRealAndGameTimeByTheFixedStep) {
  auto s = TestScenario("Tiny");
  HeadlessDriver& d = s->driver();
  d.Frames(60);
  EXPECT_EQ(d.FramesRun(), 60);
  EXPECT_DOUBLE_EQ(d.RealSeconds(), 1.0);
  EXPECT_NEAR(s->runtime().time.realtimeSinceStartup, 1.0, 1e-5);
  EXPECT_NEAR(s->runtime().time.time, 1.0, 1e-5);
  EXPECT_EQ(s->runtime().time.frameCount, 60);
}

TEST(HeadlessDriverTest, RealSecondsRoundUpToWholeFrames) {
  struct Case {
    double seconds;
    long long frames;
  };
  // 0.01 s is 0.6 of a frame and still costs a whole one; 1.001 s is 60.06 frames and takes 61;
  // zero and negative times run none.
  const Case cases[] = {{0.0, 0}, {-1.0, 0}, {0.01, 1}, {0.5, 30}, {1.0, 60}, {1.001, 61}};
  for (const Case& c : cases) {
    auto s = TestScenario("Tiny");
    s->driver().RunRealSeconds(c.seconds);
    EXPECT_EQ(s->driver().FramesRun(), c.frames) << c.seconds << " s";
  }
}

TEST(HeadlessDriverTest, GameTimeWaitsFollowTheTimeScaleAndEndEvenWhenTimeStops) {
  struct Case {
    float scale;
    double seconds;
    bool reached;
    long long frames;
  };
  // Time scale 0 gives up after ten times the wait in real time.
  const Case cases[] = {{1.0f, 1.0, true, 60}, {0.5f, 1.0, true, 120}, {2.0f, 1.0, true, 30},
                        {0.0f, 1.0, false, 600}, {0.0f, 0.0, true, 0}};
  // At scale 0.5 a frame adds 1/120 s of game time, so 1 s takes 120 frames. At scale 0 the limit
  // is 10 x 1 s x 60 = 600 frames, while a wait of 0 s is over before any frame.
  for (const Case& c : cases) {
    auto s = TestScenario("Tiny");
    s->runtime().time.timeScale = c.scale;
    EXPECT_EQ(s->driver().WaitGameSeconds(c.seconds), c.reached) << "scale " << c.scale;
    EXPECT_EQ(s->driver().FramesRun(), c.frames) << "scale " << c.scale;
  }
}

TEST(HeadlessDriverTest, PointerStepsReachTheGameOneFrameEach) {
  auto s = TestScenario("Play");
  s->PressScreen(10, 20);
  EXPECT_EQ(s->driver().FramesRun(), 1);
  EXPECT_EQ(s->PrefInt("Downs"), 1);
  EXPECT_FLOAT_EQ(s->PrefFloat("DownX"), 10.0f);
  EXPECT_FLOAT_EQ(s->PrefFloat("DownY"), 20.0f);
  EXPECT_TRUE(s->driver().IsPointerHeld());

  s->MoveScreen(30, 40);
  EXPECT_FLOAT_EQ(s->PrefFloat("MoveX"), 30.0f);
  EXPECT_EQ(s->PrefInt("Ups"), 0);

  s->Release();
  EXPECT_EQ(s->PrefInt("Ups"), 1);
  EXPECT_FLOAT_EQ(s->PrefFloat("UpX"), 30.0f) << "released where the pointer last was";
  EXPECT_EQ(s->PrefInt("HeldFrames"), 2) << "held through the press and the move frames";
  EXPECT_FALSE(s->driver().IsPointerHeld());

  s->TapScreen(5, 6);
  // Press, move and release took one frame each; the tap adds two, one down and one up.
  EXPECT_EQ(s->driver().FramesRun(), 5);
  EXPECT_EQ(s->PrefInt("Downs"), 2);
  EXPECT_EQ(s->PrefInt("Ups"), 2);
}

TEST(HeadlessDriverTest, WorldPointsAndNodesGoThroughTheMainCamera) {
  auto s = TestScenario("Play");
  // 540 x 960 screen, orthographic size 5: 96 pixels a unit, origin at the centre.
  auto screen = s->driver().WorldToScreen({1.0f, 2.0f});
  EXPECT_TRUE(screen.has_value());
  // The check above does not end the test, so an empty result has to leave here before it is
  // dereferenced.
  if (!screen) return;
  // 270 + 1 x 96 = 366; screen y grows downwards, so 480 - 2 x 96 = 288.
  EXPECT_FLOAT_EQ(screen->x, 366.0f);
  EXPECT_FLOAT_EQ(screen->y, 288.0f);

  EXPECT_TRUE(s->TapNode("Tapper"));  // at world (1, 2)
  EXPECT_FLOAT_EQ(s->PrefFloat("DownX"), 366.0f);
  EXPECT_FLOAT_EQ(s->PrefFloat("DownY"), 288.0f);

  std::string error;
  EXPECT_FALSE(s->driver().NodeScreenCentre("Door", &error)) << "inactive nodes cannot be tapped";
  EXPECT_NE(error.find("no active node is named \"Door\""), std::string::npos) << error;

  auto noCamera = TestScenario("Tiny");
  EXPECT_FALSE(noCamera->driver().WorldToScreen({0, 0}, &error));
  EXPECT_NE(error.find("no camera"), std::string::npos) << error;
}

TEST(HeadlessDriverTest, SimulatedClockMovesWithSimulatedRealTimeOnly) {
  Runtime rt;
  Clock clock;
  HeadlessHooks hooks;
  hooks.clock = [&clock] { return &clock; };
  HeadlessDriver d(rt, hooks);
  rt.OpenEmptyScene("Empty");

  clock.SetNow(*ParseIso("2024-03-07 23:59:59"));
  // 90 frames are 1.5 s: 23:59:59 becomes 00:00:00.5, shown without its fraction, and the 30
  // frames further down complete that second.
  d.Frames(90);
  EXPECT_EQ(FormatIso(clock.Now()), "2024-03-08 00:00:00");
  rt.time.timeScale = 0.0f;  // the clock is real time, not game time
  d.Frames(30);
  EXPECT_EQ(FormatIso(clock.Now()), "2024-03-08 00:00:01");
}

TEST(HeadlessDriverTest, EventsAndCuesCountFromWhenTheDriverWasMade) {
  Runtime rt;
  // Both hooks hand over the whole history each time, so the entries present before the driver is
  // made are the ones it has to leave out.
  std::vector<EventRecord> events = {{1, "app_open", {}, ""}, {2, "level_status", {}, ""}};
  std::vector<std::string> cues = {"ui_click"};
  HeadlessHooks hooks;
  hooks.events = [&events] { return events; };
  hooks.cues = [&cues] { return cues; };
  HeadlessDriver d(rt, hooks);
  EXPECT_TRUE(d.EventsSinceStart().empty());
  EXPECT_TRUE(d.CuesSinceStart().empty());

  events.push_back({3, "level_status", {{"level", "2"}}, ""});
  cues.push_back("win");
  std::vector<EventRecord> since = d.EventsSinceStart();
  EXPECT_EQ(since.size(), 1u);
  EXPECT_EQ(since.empty() ? 0 : since[0].seq, 3);
  EXPECT_EQ(d.CuesSinceStart(), std::vector<std::string>{"win"});
}

TEST(HeadlessDriverTest, TheSameSeedRepeatsARunExactly) {
  auto first = TestScenario("Dice", 42);
  auto second = TestScenario("Dice", 42);
  auto other = TestScenario("Dice", 43);
  for (auto* s : {first.get(), second.get(), other.get()}) s->Frames(120);
  EXPECT_EQ(first->PrefInt("Rolls"), second->PrefInt("Rolls"));
  // Without this check the test would also pass if the seed had no effect on the rolls.
  EXPECT_NE(first->PrefInt("Rolls"), other->PrefInt("Rolls"));
}

}  // namespace
}  // namespace pq::testing
