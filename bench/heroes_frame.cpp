// Cost of one frame of the heaviest shipped Heroes level (the one with the most bodies) while
// its liquids flow: the whole frame of the game (hero, goblins, pins, drops, contacts, our
// physics layer) against a bare b2World holding copies of the same bodies, stepped the same
// number of physics steps in the same loop. The copy is taken once the first pin of the
// level's solution has slid out, so both worlds pour from the same state. BM_FrameRatio
// reports the time per frame and `ratio` = game frame / bare steps; it should stay within 1.3.
//
// BM_WholeLevel plays the heaviest level's solution from opening the level to its end and
// reports how many times faster than real time it runs: `x_realtime` = simulated seconds /
// wall seconds; it should be 100 or more.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/level_player.h"
#include "heroes/pin_long_new.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Frames measured while the liquids flow: 3 s.
constexpr int kMeasuredFrames = 180;
/// Each iteration opens the level afresh, which costs far more than what is measured: a fixed
/// count keeps the run short.
constexpr int kIterations = 20;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Heaviest {
  int level = 0;
  size_t bodies = 0;
  std::string firstPin;
};

pq::PhysicsWorld* WorldOf(pq::Runtime& rt) {
  pq::Scene* scene = rt.ActiveScene();
  return scene ? &pq::Physics2D::GetWorld(*scene) : nullptr;
}

/// The shipped level with the most bodies once it has opened and poured its liquids.
Heaviest FindHeaviest() {
  Heaviest best;
  std::string error;
  std::vector<std::filesystem::path> files = pq::ShippedLevelFiles(PINQUEST_ASSETS_DIR, error);
  for (size_t i = 0; i < files.size(); ++i) {
    pq::LevelPlayer player({.number = static_cast<int>(i) + 1}, 1);
    if (!player.Ok() || player.Solution().empty()) {
      if (error.empty()) error = "level " + std::to_string(i + 1) + ": " + player.Error();
      continue;
    }
    player.Driver().Frames(2);
    pq::PhysicsWorld* world = WorldOf(player.GetRuntime());
    size_t bodies = world ? static_cast<size_t>(world->B2World().GetBodyCount()) : 0;
    if (bodies > best.bodies) best = {static_cast<int>(i) + 1, bodies, player.Solution().front()};
  }
  if (best.level == 0) std::fprintf(stderr, "heroes_frame: no playable shipped level (%s)\n", error.c_str());
  return best;
}

/// A bare b2World with copies of every body of `from`: shapes, materials, filters, masses,
/// velocities and sleep states, and the same gravity. No listener, no game.
class BareCopy {
 public:
  explicit BareCopy(b2World& from) : _world(from.GetGravity()) {
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.allowSleep = b->IsSleepingAllowed();
      def.awake = b->IsAwake();
      def.fixedRotation = b->IsFixedRotation();
      def.bullet = b->IsBullet();
      def.enabled = b->IsEnabled();
      def.gravityScale = b->GetGravityScale();
      b2Body* copy = _world.CreateBody(&def);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.restitutionThreshold = f->GetRestitutionThreshold();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        copy->CreateFixture(&fd);
      }
      if (def.type == b2_dynamicBody) {
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
      }
    }
  }
  void Step(float dt) {
    _world.Step(dt, pq::PhysicsWorld::kVelocityIterations, pq::PhysicsWorld::kPositionIterations);
  }
  int BodyCount() const { return _world.GetBodyCount(); }

 private:
  b2World _world;
};

/// Opens the heaviest level and runs it until the first pin of its solution has slid out.
std::unique_ptr<pq::LevelPlayer> PouringLevel(const Heaviest& level) {
  auto player = std::make_unique<pq::LevelPlayer>(pq::LevelSource{.number = level.level}, 1);
  player->Settle(pq::LevelPlayer::kSettleSeconds);
  player->Pull(level.firstPin);
  for (int i = 0; i < 120; ++i) {
    pq::PinLongNew* pin = nullptr;
    for (pq::PinLongNew* p : player->GetRuntime().FindObjectsOfType<pq::PinLongNew>())
      if (p->gameObject()->name == level.firstPin) pin = p;
    if (!pin || pin->IsStopped() || player->Decided()) break;
    player->Driver().Frame();
  }
  return player;
}

void BM_FrameRatio(benchmark::State& state, const Heaviest& level) {
  if (level.level == 0) {
    state.SkipWithError("no playable shipped level");
    return;
  }
  double gameTotal = 0.0, bareTotal = 0.0;
  long frames = 0, steps = 0;
  size_t bodies = 0;
  for (auto _ : state) {
    std::unique_ptr<pq::LevelPlayer> player = PouringLevel(level);
    pq::Runtime& rt = player->GetRuntime();
    BareCopy bare(WorldOf(rt)->B2World());
    bodies = static_cast<size_t>(bare.BodyCount());
    float dt = rt.time.fixedDeltaTime;
    double gameTime = 0.0;
    long done = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
      // The steps our frame owes by now; the bare world takes the same number.
      long due = static_cast<long>((f + 1) * pq::HeadlessDriver::kFrameSeconds / dt + 1e-6);
      auto t0 = Clock::now();
      player->Driver().Frame();
      auto t1 = Clock::now();
      for (; done < due; ++done) bare.Step(dt);
      auto t2 = Clock::now();
      gameTime += Seconds(t1 - t0);
      bareTotal += Seconds(t2 - t1);
    }
    gameTotal += gameTime;
    frames += kMeasuredFrames;
    steps += done;
    state.SetIterationTime(gameTime / kMeasuredFrames);
  }
  state.counters["frame_us"] = 1e6 * gameTotal / frames;
  state.counters["bare_us_per_frame"] = 1e6 * bareTotal / frames;
  state.counters["ratio"] = gameTotal / bareTotal;
  state.counters["bodies"] = static_cast<double>(bodies);
  std::printf("heroes frame, level %d (%zu bodies): game %.1f us per frame, bare Box2D %.1f us for the "
              "same %ld steps, ratio %.3f\n",
              level.level, bodies, 1e6 * gameTotal / frames, 1e6 * bareTotal / frames, steps, gameTotal / bareTotal);
}

void BM_WholeLevel(benchmark::State& state, const Heaviest& level) {
  if (level.level == 0) {
    state.SkipWithError("no playable shipped level");
    return;
  }
  double wall = 0.0, simulated = 0.0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    pq::LevelPlayer player({.number = level.level}, 1);
    std::vector<std::string> solution = player.Solution();
    pq::PlayOutcome outcome = player.Play(solution);
    double played = player.GetRuntime().time.realtimeSinceStartup;
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(outcome);
    wall += Seconds(t1 - t0);
    simulated += played;
    state.SetIterationTime(Seconds(t1 - t0));
  }
  state.counters["x_realtime"] = simulated / wall;
  std::printf("heroes level %d, whole solution with opening: %.1f s simulated in %.3f s, %.0fx real time\n",
              level.level, simulated / static_cast<double>(state.iterations()),
              wall / static_cast<double>(state.iterations()), simulated / wall);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Every benchmark measures the same level, looked up once.
  const Heaviest level = FindHeaviest();
  benchmark::RegisterBenchmark("BM_FrameRatio", BM_FrameRatio, level)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(kIterations);
  benchmark::RegisterBenchmark("BM_WholeLevel", BM_WholeLevel, level)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kIterations);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
