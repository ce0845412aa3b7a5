/*
 * Runs tweens and sequences through real runtime frames and checks the values they write, the
 * moment their completion actions fire and how they end. Tests create a tween through the shared
 * engine service, configure it by chained calls, advance the runtime in fixed steps and read back
 * the object, component or captured variable. Expected curves come from separately written
 * formulas, so the engine is not compared with itself. Later tests cover killing, destroyed
 * targets, time scale and sequences, where a tween ends early, is held back or belongs to a
 * parent. Actions and setters capture test locals by reference, so those locals must outlive the
 * tweens.
 */
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pq {
namespace {

RuntimeOptions QuietOptions() {
  RuntimeOptions options;
  options.quiet = true;
  return options;
}

// The engine reference is initialised from the runtime, so the runtime must stay declared first;
// members are built in declaration order.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { rt.OpenEmptyScene("Tweens"); }

  /// Runs frames of `step` seconds (exact in binary, so loop boundaries fall on frames).
  void Advance(double seconds, float step = 0.25f) {
    // Runs whole frames until the requested time is reached, overshooting when the step does not
    // divide it: 0.5 s in steps of 0.3 runs two frames, 0.6 s. The 1e-9 keeps a rounding error in
    // t from adding a frame. Zero or negative time runs none.
    for (double t = 0.0; t + 1e-9 < seconds; t += step) rt.Frame(step);
  }

  Runtime rt{QuietOptions()};
  TweenEngine& tweens = rt.Service<TweenEngine>();
};

constexpr double kPi = 3.14159265358979323846;

// The textbook curves, written out here so that a wrong mapping onto the easing library shows.
double Reference(Ease ease, double t) {
  // Takes t as the elapsed fraction, 0 to 1, and returns the eased fraction, which may exceed 1
  // for OutBack.
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutQuint:
      // Two halves that meet in the middle: at t = 0.5 both give 0.5.
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case Ease::OutBack: {
      // c3 = c1 + 1 makes the curve start at 0: 1 - c3 + c1 = 0. At t = 1 both powers vanish and
      // it ends at 1.
      const double c1 = 1.70158, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
  }
  // Reached for a value without a case. No curve above gives -1 between 0 and 1, so the result
  // stands out in a comparison.
  return -1;
}

TEST_F(TweenTest, EachEaseFollowsItsCurveAndLandsExactlyOnTheEndValue) {
  const std::vector<std::pair<Ease, const char*>> eases = {
      {Ease::Linear, "Linear"},     {Ease::OutQuad, "OutQuad"},       {Ease::OutBack, "OutBack"},
      {Ease::OutCubic, "OutCubic"}, {Ease::InOutQuint, "InOutQuint"}, {Ease::InQuart, "InQuart"},
      {Ease::OutSine, "OutSine"}};
  for (auto [ease, name] : eases) {
    SCOPED_TRACE(name);
    float value = 0.0f;
    // A null target ties the tween to no object; the getter and setter do all the work. The setter
    // writes to a local of this loop pass, so the tween has to be finished before the pass ends,
    // which the final count of 0 confirms.
    tweens
        .Float(
            nullptr, [] { return 0.0f; }, [&](float v) { value = v; }, 100.0f, 2.0f)
        .SetEase(ease);
    // Each pass runs one 0.25 s frame before comparing, so t is the time already played. Dividing
    // by the 2 s duration gives the fraction: at 0.5 s Linear expects 25 and OutQuad 43.75.
    for (double t : {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75}) {
      Advance(0.25);
      EXPECT_NEAR(value, 100.0 * Reference(ease, t / 2.0), 1e-3) << "at " << t << " s";
    }
    Advance(0.25);
    // Compared exactly, unlike the samples before it: the end value must be written as given,
    // without the rounding of the curve.
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST_F(TweenTest, OutBackOvershootsBeforeSettling) {
  float peak = 0.0f, value = 0.0f;
  tweens
      .Float(
          nullptr, [] { return 0.0f; },
          [&](float v) {
            value = v;
            peak = std::max(peak, v);
          },
          1.0f, 1.0f)
      .SetEase(Ease::OutBack);
  // Steps of 1/32 s sample the curve closely. It peaks at about 1.1 near 58 % of the duration,
  // then comes back to 1.
  Advance(1.0, 0.03125f);
  EXPECT_GT(peak, 1.05f);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, WithoutAnEaseTheDefaultIsOutQuad) {
  GameObject* o = rt.CreateObject("Walker");
  tweens.MoveX(o, 10.0f, 1.0f);
  Advance(0.5);
  // Linear would give 5 here and OutCubic 8.75, so the value tells the default apart.
  EXPECT_NEAR(o->Position().x, 7.5f, 1e-5);  // 1 - (1 - 0.5)^2
}

struct LoopCase {
  const char* name;
  // Number of passes of one second; -1 repeats without end.
  int loops;
  LoopType type;
  std::vector<std::pair<double, float>> samples;  // (time, expected value), in order
  int completions;                                // by the last sample
  double completedAt;                             // game time of the completion, -1: never
};

// Every case goes from 0 to 10 in one second per loop, linearly. In "restart x3", 1.25 s is a
// quarter into the second pass and gives 2.5. In "yoyo x2" the same moment is a quarter of the way
// back and gives 7.5. Times past the end check that the final value stays put.
TEST_F(TweenTest, LoopsRestartOrYoyoForTheirCountOrWithoutEnd) {
  const std::vector<LoopCase> cases = {
      {"once", 1, LoopType::Restart, {{0.5, 5}, {1.0, 10}, {3.0, 10}}, 1, 1.0},
      {"restart x3",
       3,
       LoopType::Restart,
       {{0.75, 7.5}, {1.25, 2.5}, {2.5, 5}, {3.0, 10}, {4, 10}},
       1,
       3.0},
      {"yoyo x2",
       2,
       LoopType::Yoyo,
       {{0.5, 5}, {1.25, 7.5}, {1.75, 2.5}, {2.0, 0}, {3.0, 0}},
       1,
       2.0},
      {"yoyo x3", 3, LoopType::Yoyo, {{1.5, 5}, {2.25, 2.5}, {3.0, 10}}, 1, 3.0},
      {"endless restart", -1, LoopType::Restart, {{0.5, 5}, {10.25, 2.5}, {20.75, 7.5}}, 0, -1},
      {"endless yoyo", -1, LoopType::Yoyo, {{0.25, 2.5}, {11.25, 7.5}, {20.25, 2.5}}, 0, -1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt.OpenEmptyScene("Loops");
    // Completion is measured from here, so time played by earlier cases does not count.
    const double start = rt.time.time;
    float value = -1.0f;
    int completions = 0;
    double completedAt = -1.0;
    Tween t = tweens
                  .Float(
                      nullptr, [] { return 0.0f; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] {
                    ++completions;
                    completedAt = rt.time.time - start;
                    // An even number of yoyo passes finishes back at 0; the other finite cases
                    // finish at 10.
                    EXPECT_EQ(value, c.type == LoopType::Yoyo && c.loops % 2 == 0 ? 0.0f : 10.0f)
                        << "the end value is applied before the completion action";
                  });
    double now = 0.0;
    for (auto [at, expected] : c.samples) {
      // Moves on by the difference to the previous sample, which is why the samples must be in
      // rising order.
      Advance(at - now);
      now = at;
      EXPECT_NEAR(value, expected, 1e-4) << "at " << at << " s";
    }
    EXPECT_EQ(completions, c.completions);
    EXPECT_NEAR(completedAt, c.completedAt, 1e-6);
    EXPECT_EQ(t.IsActive(), c.loops < 0);
    // Endless tweens are still running here and their setter refers to locals of this pass, so
    // they must go before the next one.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  GameObject* o = rt.CreateObject("Late");
  o->SetPosition({1, 0, 0});
  int done = 0;
  tweens.MoveX(o, 5.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
  Advance(0.25);
  EXPECT_EQ(o->Position().x, 1.0f);
  o->SetPosition({3, 2, 0});  // moved by someone else during the delay
  Advance(0.25);
  // The delay ends exactly now, with no progress yet. A start value read at creation would have
  // pulled x back to 1.
  EXPECT_EQ(o->Position().x, 3.0f);
  Advance(0.5);
  EXPECT_NEAR(o->Position().x, 4.0f, 1e-5);  // half way from 3 to 5
  // The tween writes x and leaves the y set during the delay alone.
  EXPECT_EQ(o->Position().y, 2.0f);
  EXPECT_EQ(done, 0);
  Advance(0.5);
  EXPECT_EQ(o->Position().x, 5.0f);
  EXPECT_EQ(done, 1);
}

// The child starts at world (10, 0, 0) through its parent, so half way to (12, 4, 0) is (11, 2,
// 0). At the end the world target is 12 while the local x is 2, which shows that Move works in
// world space.
TEST_F(TweenTest, ObjectTweensDriveWorldPositionScaleAndRotation) {
  GameObject* parent = rt.CreateObject("Parent");
  parent->SetPosition({10, 0, 0});
  GameObject* child = parent->CreateChild("Child");
  child->transform.localScale = {1, 1, 3};
  child->transform.localRotation = 30.0f;

  tweens.Move(child, {12, 4, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.Scale(child, 4.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Rotate(child, -1800.0f, 1.0f).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_NEAR(child->Position().x, 11.0f, 1e-5);
  EXPECT_NEAR(child->Position().y, 2.0f, 1e-5);
  EXPECT_NEAR(child->transform.localScale.x, 2.5f, 1e-5);
  EXPECT_EQ(child->transform.localScale.z, 3.0f) << "a uniform scale leaves z alone";
  // From 30 to -1800 is a change of -1830; half of it, -915, is added to 30. The angle is kept as
  // a plain number, so several turns really are turned.
  EXPECT_NEAR(child->transform.localRotation, 30.0f - 915.0f, 1e-3) << "no wrapping of angles";
  Advance(0.5);
  EXPECT_EQ(child->Position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(child->transform.localPosition, (Vec3{2, 4, 0}));
  EXPECT_EQ(child->transform.localRotation, -1800.0f);
}

TEST_F(TweenTest, FullTurnsKeepTurningWithEndlessRestartLoops) {
  GameObject* wheel = rt.CreateObject("Wheel");
  // The wheel turns 480 degrees per second. At 3.75 s the second pass has run 0.75 s, so a restart
  // gives -360, while carrying on from the first pass would give -1800.
  tweens.RotateBy(wheel, -1440.0f, 3.0f).SetEase(Ease::Linear).SetLoops(-1);
  Advance(3.75);  // one full loop and a quarter of the next
  EXPECT_NEAR(wheel->transform.localRotation, -360.0f, 1e-3);
  EXPECT_TRUE(tweens.IsTweening(wheel));
}

TEST_F(TweenTest, JumpHopsAboveThePathAndLandsOnTarget) {
  GameObject* o = rt.CreateObject("Hopper");
  tweens.Jump(o, {4, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  // Half way through a single hop is its top: x is half of 4, and y is the full height of 2 above
  // a flat path.
  Advance(0.5);
  EXPECT_NEAR(o->Position().x, 2.0f, 1e-5);
  EXPECT_NEAR(o->Position().y, 2.0f, 1e-5);
  Advance(0.5);
  EXPECT_EQ(o->Position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, CompletionFiresInTheFrameTheEndIsReachedAndChainsStartNextFrame) {
  GameObject* o = rt.CreateObject("Chain");
  std::vector<std::string> log;
  tweens.MoveX(o, 1.0f, 0.5f).OnComplete([&] {
    log.push_back("first@" + std::to_string(rt.time.frameCount));
    // Created while the engine is running the first completion. It must wait for the next frame,
    // so the log and the positions below separate the two tweens by frame. From x = 1 it covers 2
    // units in 0.5 s and is at 2 after frame 2.
    tweens.MoveX(o, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      log.push_back("second@" + std::to_string(rt.time.frameCount));
    });
  });
  rt.Frame(0.25f);  // frame 0
  EXPECT_TRUE(log.empty());
  rt.Frame(0.25f);  // frame 1 reaches 0.5 s
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "first@1");
  EXPECT_EQ(o->Position().x, 1.0f) << "the chained tween has not moved yet";
  rt.Frame(0.25f);
  EXPECT_NEAR(o->Position().x, 2.0f, 1e-5);
  rt.Frame(0.25f);
  EXPECT_EQ(log.back(), "second@3");
}

TEST_F(TweenTest, KillTweensStopsEveryTweenOfThatObjectOnly) {
  GameObject* panel = rt.CreateObject("Panel");
  GameObject* other = rt.CreateObject("Other");
  GameObject* child = panel->CreateChild("Spinner");
  int completions = 0;
  tweens.MoveX(panel, 10.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.Scale(panel, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.RotateBy(child, 360.0f, 1.0f).SetLoops(-1);
  tweens.MoveX(other, 10.0f, 1.0f).SetEase(Ease::Linear);
  Advance(0.25);
  const float panelX = panel->Position().x;

  // Returns how many tweens were stopped: the move and the scale. The child's spin is neither
  // counted nor touched.
  EXPECT_EQ(tweens.KillTweens(panel), 2);
  Advance(0.25);
  EXPECT_EQ(panel->Position().x, panelX) << "killed tweens leave the value where it was";
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsTweening(panel));
  EXPECT_TRUE(tweens.IsTweening(child)) << "children keep theirs unless asked";
  EXPECT_NEAR(other->Position().x, 5.0f, 1e-5);

  // The panel has none left, so the 1 is the child's spin, reached through the children flag.
  EXPECT_EQ(tweens.KillTweens(panel, false, /*includeChildren=*/true), 1);
  EXPECT_FALSE(tweens.IsTweening(child));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
  GameObject* o = rt.CreateObject("Skip");
  int completions = 0;
  Tween t = tweens.MoveX(o, 10.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
  Tween endless = tweens.Scale(o, 3.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
  Advance(0.25);
  // The move is still in its 5 s delay and has written nothing, yet completing it sets x to 10 and
  // runs its action. The endless scale has no end to jump to, but still counts towards the 2.
  EXPECT_EQ(tweens.KillTweens(o, /*complete=*/true), 2);
  EXPECT_EQ(o->Position().x, 10.0f);
  EXPECT_EQ(completions, 1) << "an endless tween is only stopped";
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(endless.IsActive());
  t.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
  GameObject* scaled = rt.CreateObject("Scaled");
  GameObject* real = rt.CreateObject("Real");
  int realDone = 0;
  tweens.MoveX(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
  tweens.MoveX(real, 10.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([&] {
    ++realDone;
  });
  rt.time.timeScale = 0.0f;
  // The runtime still receives frames worth 2 s; the scale turns them into no time for the first
  // tween, while the second runs through its full second.
  Advance(2.0);
  EXPECT_EQ(scaled->Position().x, 0.0f);
  EXPECT_EQ(real->Position().x, 10.0f);
  EXPECT_EQ(realDone, 1);
  rt.time.timeScale = 1.0f;
  Advance(0.5);
  // Half a second after the scale returns, x is 5: the held tween resumes from where it stood and
  // does not catch up on the 2 s.
  EXPECT_NEAR(scaled->Position().x, 5.0f, 1e-5);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
  GameObject* coin = rt.CreateObject("Coin");
  GameObject* owner = rt.CreateObject("Label");
  int completions = 0, sets = 0;
  Tween move = tweens.Move(coin, {0, 5, 0}, 1.0f).OnComplete([&] { ++completions; });
  // This tween works through a getter and setter and takes the object just as owner. Destroying
  // that object must stop the setter calls, since a setter may use things that go away with the
  // owner.
  tweens
      .Fade(
          owner, [] { return 1.0f; }, [&](float) { ++sets; }, 0.0f, 1.0f)
      .OnComplete([&] { ++completions; });
  Advance(0.25);
  rt.Destroy(coin);
  rt.Destroy(owner);
  const int setsBefore = sets;
  // Well past both durations, so a tween that survived would have completed and changed the
  // counters.
  Advance(2.0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  move.SetEase(Ease::Linear).Kill();  // a handle to a tween whose target is gone is harmless
}

TEST_F(TweenTest, SequencePlaysStepsBackToBackCarryingTheFrameRemainder) {
  GameObject* popup = rt.CreateObject("Popup");
  popup->transform.localScale = {0, 0, 1};
  std::vector<std::string> order;
  Sequence seq = tweens.CreateSequence(popup);
  // The steps last 0.5, 0.15, 0.35, 0 and 0.5 s, 1.5 s in total. Frames of 0.3 s do not line up
  // with these limits, so time left over in a frame must flow into the next step.
  seq.Append(tweens.Scale(popup, 1.05f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
       order.push_back("grown");
     }))
      .Append(tweens.Scale(popup, 1.0f, 0.15f).SetEase(Ease::OutBack))
      .AppendInterval(0.35f)
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(tweens.MoveX(popup, 1.0f, 0.5f).SetEase(Ease::Linear));
  seq.OnComplete([&] { order.push_back("done"); });
  EXPECT_EQ(tweens.ActiveCount(), 1) << "appended tweens belong to the sequence";

  Advance(0.5, 0.3f);  // two frames: 0.6 s, 0.1 s into the second step
  EXPECT_EQ(order, std::vector<std::string>{"grown"});
  // Two thirds into the step OutBack gives about 1.089, so the scale is about 1.05 - 0.0545 =
  // 0.9955, already past its target of 1.
  EXPECT_NEAR(popup->transform.localScale.x, 1.05 - 0.05 * Reference(Ease::OutBack, 0.1 / 0.15),
              1e-4);
  Advance(0.3, 0.3f);  // 0.9 s: second step over at 0.65, now in the interval
  // Exact, because the step ended earlier in this frame and wrote its end value.
  EXPECT_EQ(popup->transform.localScale.x, 1.0f);
  EXPECT_EQ(popup->Position().x, 0.0f);
  Advance(0.3, 0.3f);  // 1.2 s: the interval ended at 1.0, the move is 0.2 s in
  EXPECT_EQ(order, (std::vector<std::string>{"grown", "callback"}));
  // The callback takes no time, so the move starts at 1.0 s in this same frame and 0.2 of its 0.5
  // s gives 0.4.
  EXPECT_NEAR(popup->Position().x, 0.4f, 1e-4);
  Advance(0.3, 0.3f);  // 1.5 s: the whole sequence lasts exactly 1.5 s
  EXPECT_EQ(order, (std::vector<std::string>{"grown", "callback", "done"}));
  EXPECT_EQ(popup->Position().x, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceStopsSilentlyWhenAStepTargetIsDestroyedAndIsKilledThroughIt) {
  GameObject* owner = rt.CreateObject("Owner");
  GameObject* picture = rt.CreateObject("Picture");
  // Shared by all three sequences, so the check at the end covers the killed ones as well as the
  // one whose target goes.
  int calls = 0;
  Sequence seq = tweens.CreateSequence(owner);
  seq.Append(tweens.Scale(picture, 4.0f, 2.0f)).Append(tweens.Scale(picture, 2.0f, 2.0f));
  seq.OnComplete([&] { ++calls; });
  // The picture is the target of a step, not the owner, and still counts as being tweened.
  EXPECT_TRUE(tweens.IsTweening(picture));
  Sequence second = tweens.CreateSequence(owner);
  second.AppendInterval(1.0f).AppendCallback([&] { ++calls; });
  Advance(0.5);
  // Both sequences belong to the owner, so killing by owner takes them with their steps.
  EXPECT_EQ(tweens.KillTweens(owner), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);

  // Has no owner, so what ends it is the loss of the step's target, 0.5 s into a 2 s scale. The
  // callback behind that step must not run.
  Sequence third = tweens.CreateSequence();
  third.Append(tweens.Scale(picture, 4.0f, 2.0f)).AppendCallback([&] { ++calls; });
  Advance(0.5);
  rt.Destroy(picture);
  Advance(3.0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(third.IsActive());
}

TEST_F(TweenTest, StartedTweenCannotJoinASequence) {
  GameObject* o = rt.CreateObject("Busy");
  Tween running = tweens.MoveX(o, 1.0f, 1.0f).SetEase(Ease::Linear);
  Advance(0.25);
  Sequence seq = tweens.CreateSequence();
  seq.Append(running);
  // The running tween and the empty sequence, counted separately because the append was refused.
  EXPECT_EQ(tweens.ActiveCount(), 2);
  Advance(0.25);
  EXPECT_NEAR(o->Position().x, 0.5f, 1e-5) << "it goes on by itself";
}

TEST_F(TweenTest, InterfaceNodesMoveAndFadeThroughTheirComponents) {
  GameObject* effect = rt.CreateObject("RewardEffect");
  auto* rect = effect->AddComponent<RectTransform>();
  auto* group = effect->AddComponent<CanvasGroup>();
  GameObject* icon = effect->CreateChild("Icon");
  auto* image = icon->AddComponent<Image>();
  auto* caption = icon->AddComponent<Text>();
  GameObject* eye = rt.CreateObject("Camera");
  auto* camera = eye->AddComponent<Camera>();
  rect->anchoredPosition = {-130, 0};
  int destroyed = 0;

  tweens.MoveAnchoredY(rect, 641.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++destroyed; });
  tweens.Fade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  tweens.ColorTo(caption, Color{1, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
  tweens.OrthoSize(camera, 0.1f, 1.0f).SetEase(Ease::Linear);
  // Half way for all five. The values follow from the starts: 0 to 641 gives 320.5, white to red
  // leaves green at 0.5, and a camera size of 5 going to 0.1 gives 2.55.
  Advance(0.5);
  EXPECT_EQ(rect->anchoredPosition.x, -130.0f);
  EXPECT_NEAR(rect->anchoredPosition.y, 320.5f, 1e-3);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-5);
  EXPECT_NEAR(caption->color.g, 0.5f, 1e-5);
  EXPECT_NEAR(camera->orthographicSize, 2.55f, 1e-4);
  // The image fade and the caption colour were started on components, and killing by their object
  // finds both.
  EXPECT_EQ(tweens.KillTweens(icon), 2);

  // The earlier vertical move is still running on the same rectangle. It ends 0.5 s before this
  // one, so the final position comes from here.
  tweens.MoveAnchored(rect, {0, 0}, 1.0f);
  rt.Destroy(group);  // the component goes, its object stays
  Advance(1.0);
  EXPECT_EQ(destroyed, 0) << "the group's fade ended silently with its group";
  EXPECT_EQ(rect->anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(camera->orthographicSize, 0.1f);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-5) << "killed";
}

}  // namespace
}  // namespace pq
