/*
 * Checks how coroutines and timed callbacks started on a component advance with frames and end
 * with their host. Deadlines are tested by stepping a known number of 1/60 s frames to just before
 * and just after them. Counters and vectors live in the test body and are reached by pointer or
 * reference, so they must outlive the routines that write to them.
 */
#include "engine_fixture.h"

namespace pq::test {
namespace {

Routine CountSeconds(std::vector<double>* marks) {
  co_await Seconds(1.0);
  marks->push_back(Runtime::Current().time.time);
  co_await NextFrame();
  marks->push_back(Runtime::Current().time.time);
}

Routine Inner(int* steps) {
  ++*steps;
  co_await Seconds(0.5);
  ++*steps;
}

Routine Outer(int* steps, bool* done) {
  // Awaiting another routine resumes this one only after the inner one has finished.
  co_await Inner(steps);
  *done = true;
}

TEST_F(EngineTest, ScaledWaitsStopAtTimeScaleZeroRealOnesGoOn) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  auto* host = r.CreateObject("Host")->AddComponent<Probe>();
  int scaled = 0, real = 0;
  host->Invoke(1.0, [&] { ++scaled; });
  host->Invoke(1.0, [&] { ++real; }, /*realTime=*/true);
  r.time.timeScale = 0.0f;
  Frames(90);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  r.time.timeScale = 1.0f;
  // 59 frames give 0.983 s and two more make 1.017 s, which brackets the deadline without relying
  // on how the sum rounds at frame 60.
  Frames(59);
  EXPECT_EQ(scaled, 0);
  Frames(2);
  EXPECT_EQ(scaled, 1);
}

TEST_F(EngineTest, RoutineDiesWithItsHost) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  GameObject* obj = r.CreateObject("Host");
  auto* host = obj->AddComponent<Probe>();
  int fired = 0;
  host->Invoke(0.5, [&] { ++fired; });
  host->InvokeRepeating(0.0, 0.1, [&] { ++fired; });
  Frames(1);
  int before = fired;
  r.Destroy(obj);
  Frames(60);
  EXPECT_EQ(fired, before);
}

TEST_F(EngineTest, RoutinesWaitSecondsFramesAndChildren) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  auto* host = r.CreateObject("Host")->AddComponent<Probe>();
  std::vector<double> marks;
  host->StartRoutine(CountSeconds(&marks));
  int steps = 0;
  bool done = false;
  host->StartRoutine(Outer(&steps, &done));
  EXPECT_EQ(steps, 1);  // ran to its first wait at once
  Frames(29);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(done);
  Frames(40);
  ASSERT_EQ(marks.size(), 2u);
  // A wait ends on a frame, not between two, so it may be up to one frame late.
  EXPECT_NEAR(marks[0], 1.0, 1.0 / 60.0 + 1e-6);
  EXPECT_NEAR(marks[1] - marks[0], 1.0 / 60.0, 1e-6);
}

TEST_F(EngineTest, StopAllRoutinesFromInsideARoutineIsSafe) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  auto* host = r.CreateObject("Host")->AddComponent<Probe>();
  int ticks = 0;
  host->InvokeRepeating(0.0, 0.0, [&] {
    // The routine being stopped is the one that is calling this callback right now.
    if (++ticks == 3) host->StopAllRoutines();
  });
  Frames(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(host->HasRoutines());
}

TEST_F(EngineTest, DeactivatingTheHostEndsItsRoutines) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  GameObject* obj = r.CreateObject("Host");
  auto* host = obj->AddComponent<Probe>();
  int fired = 0;
  host->Invoke(0.2, [&] { ++fired; });
  // No frame runs in between: switching off is enough to end the routine, and switching on does
  // not bring it back.
  obj->SetActive(false);
  obj->SetActive(true);
  Frames(30);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace pq::test
