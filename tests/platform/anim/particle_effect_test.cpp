/*
 * Steps particle effects through a bare runtime and checks what they emit, how long they last and
 * where their particles are. An effect has two separate ends: emission stops when its duration is
 * over or Stop is called, and it counts as finished only when its last particle has died too. Most
 * tests change the fields of a prepared effect, play it and then advance by fixed frames, so that
 * counts can be compared exactly.
 */
#include "platform/ui/particle_effect.h"

#include "platform/engine/runtime.h"
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace {

RuntimeOptions QuietOptions() {
  RuntimeOptions options;
  options.quiet = true;
  return options;
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() { rt.OpenEmptyScene("Effects"); }

  ParticleEffect* MakeEffect(bool playOnAwake = false) {
    GameObject* o = rt.CreateObject("Fx");
    auto effect = std::make_unique<ParticleEffect>();
    // The fields are filled in before the component is added, because adding it wakes it and
    // playOnAwake must be known by then.
    effect->playOnAwake = playOnAwake;
    effect->count = 10;
    effect->duration = 0.5f;
    effect->lifetime = 0.4f;
    return static_cast<ParticleEffect*>(o->AddComponent(std::move(effect)));
  }
  void Advance(double seconds, float step = 0.1f) {
    // The small allowance keeps rounding in the summed steps from adding a frame: 0.5 s in steps
    // of 0.1 s runs five frames.
    for (double t = 0.0; t + 1e-9 < seconds; t += step) rt.Frame(step);
  }

  Runtime rt{QuietOptions()};
};

TEST_F(ParticleTest, BurstFinishesOnceItsDurationIsOverAndItsParticlesDied) {
  ParticleEffect* fx = MakeEffect();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_FALSE(fx->IsFinished()) << "never played";
  // 0.375 and the 0.125 steps are exact in binary, so the deaths and the end fall on precise
  // frames.
  fx->lifetime = 0.375f;
  fx->Play();
  rt.Frame(0.125f);
  EXPECT_EQ(fx->ParticleCount(), 10);
  Advance(0.25, 0.125f);  // 0.375 s: the burst's particles die, emission runs to 0.5 s
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FALSE(fx->IsFinished());
  Advance(0.125, 0.125f);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_TRUE(fx->IsFinished());
  DrawList list;
  fx->DrawWorld(list);
  EXPECT_TRUE(list.vertices.empty());
}

TEST_F(ParticleTest, SteadyEmissionSpreadsTheCountOverTheDuration) {
  ParticleEffect* fx = MakeEffect();
  fx->burst = false;
  fx->duration = 1.0f;
  // Longer than the test runs, so no particle dies and the count equals what was emitted: 10 over
  // 1 s, which makes 5 after half of it.
  fx->lifetime = 5.0f;
  fx->Play();
  Advance(0.5, 0.125f);
  EXPECT_EQ(fx->ParticleCount(), 5);
  Advance(0.5, 0.125f);
  EXPECT_EQ(fx->ParticleCount(), 10);
  EXPECT_FALSE(fx->IsEmitting());
  EXPECT_TRUE(fx->IsPlaying()) << "its particles still live";
}

TEST_F(ParticleTest, LoopingEffectKeepsGoingUntilStopped) {
  ParticleEffect* fx = MakeEffect(/*playOnAwake=*/true);
  fx->loop = true;
  Advance(2.625, 0.125f);  // a burst every 0.5 s; the last one, at 2.5 s, is still out
  EXPECT_TRUE(fx->IsEmitting());
  EXPECT_GT(fx->ParticleCount(), 0);
  fx->Stop();
  // Stop ends the emission but leaves living particles alone; 0.5 s outlasts their lifetime of 0.4
  // s.
  Advance(0.5);
  EXPECT_TRUE(fx->IsFinished());
}

TEST_F(ParticleTest, ParticlesStartWhereTheEffectWasPlacedAndFallWithGravity) {
  ParticleEffect* fx = MakeEffect(/*playOnAwake=*/true);
  fx->speed = 0.0f;
  fx->gravity = 10.0f;
  fx->lifetime = 2.0f;
  // Placed after it woke, as a copy of a template is.
  fx->gameObject()->SetPosition({5, 5, 0});
  rt.Frame(0.1f);
  std::vector<Vec2> born = fx->ParticlePositions();
  ASSERT_EQ(born.size(), 10u);
  for (Vec2 p : born) EXPECT_NEAR(p.x, 5.0f, 1e-4);
  // Without a starting speed only gravity moves them: in about 0.6 s they drop roughly 1.8 units
  // from a height of 5, which is well below 4.
  Advance(0.5);
  for (Vec2 p : fx->ParticlePositions()) EXPECT_LT(p.y, 4.0f);
}

TEST_F(ParticleTest, TimeScaleZeroHoldsTheEffectAndTheScatterRepeats) {
  ParticleEffect* a = MakeEffect();
  ParticleEffect* b = MakeEffect();
  // An equal seed with equal settings must give the same scatter, particle by particle. 0.2 s is
  // within the lifetime, so there are particles to compare.
  a->seed = b->seed = 42;
  a->Play();
  b->Play();
  Advance(0.2);
  EXPECT_EQ(a->ParticlePositions(), b->ParticlePositions());
  rt.time.timeScale = 0.0f;
  const std::vector<Vec2> before = a->ParticlePositions();
  // Fifty frames still run, but game time stands still, so the particles neither move nor age.
  Advance(5.0);
  EXPECT_EQ(a->ParticlePositions(), before);
  EXPECT_TRUE(a->IsPlaying());
}

}  // namespace
}  // namespace pq
