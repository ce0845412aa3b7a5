// Cost of one fixed step of 300 mixed bodies (boxes, circles, polygons) settling in a walled
// box: through our physics layer (PhysicsWorld::FixedStep: bodies following moved objects, shape
// checks, the Box2D step, positions written back, contact delivery) against a bare b2World with
// the same bodies, stepped in the same loop. BM_StepRatio reports the time per step of each and
// `ratio` = layer / bare; the layer should stay within 1.3.

#include "platform/engine/runtime.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_content.h"
#include "platform/physics/physics_world.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBodies = 300;
constexpr int kStepsPerDrop = 150;  // 3 s: the pile falls, collides and mostly settles
constexpr float kDt = 0.02f;

enum class Kind { Box, Circle, Polygon };

struct BodySpec {
  Kind kind;
  float x, y, angle;
};

std::vector<BodySpec> Layout() {
  std::vector<BodySpec> out;
  for (int i = 0; i < kBodies; ++i) {
    int column = i % 20, row = i / 20;
    out.push_back({static_cast<Kind>(i % 3), -5.7f + 0.6f * column + 0.1f * (row % 2),
                   1.0f + 0.65f * row, 13.0f * i});
  }
  return out;
}

// Half sizes of the walls: floor, left, right.
struct Wall {
  float x, y, hx, hy;
};
constexpr Wall kWalls[] = {
    {0.0f, -0.5f, 8.0f, 0.5f}, {-7.5f, 10.0f, 0.5f, 11.0f}, {7.5f, 10.0f, 0.5f, 11.0f}};
const b2Vec2 kPentagon[] = {
    {0.25f, 0.0f}, {0.077f, 0.238f}, {-0.202f, 0.147f}, {-0.202f, -0.147f}, {0.077f, -0.238f}};

/// The pile built from content through our layer.
class LayerPile {
 public:
  LayerPile() {
    pq::RuntimeOptions options;
    options.quiet = true;
    options.assetsDir = std::filesystem::temp_directory_path();
    _rt = std::make_unique<pq::Runtime>(std::move(options));
    _rt->log.muted = true;
    pq::RegisterPhysicsContent(_rt->registry);
    pq::Scene& scene = _rt->OpenEmptyScene("Bench");
    for (const Wall& w : kWalls)
      Make({{"name", "Wall"},
            {"layer", "Static"},
            {"position", {w.x, w.y}},
            {"shapes", {{{"type", "box"}, {"size", {2 * w.hx, 2 * w.hy}}}}}});
    nlohmann::json pentagon = nlohmann::json::array();
    for (const b2Vec2& v : kPentagon) pentagon.push_back({v.x, v.y});
    for (const BodySpec& b : Layout()) {
      nlohmann::json shape;
      if (b.kind == Kind::Box) shape = {{"type", "box"}, {"size", {0.5f, 0.4f}}};
      if (b.kind == Kind::Circle) shape = {{"type", "circle"}, {"radius", 0.25f}};
      if (b.kind == Kind::Polygon) shape = {{"type", "polygon"}, {"points", pentagon}};
      Make({{"name", "Body"},
            {"position", {b.x, b.y}},
            {"rotation", b.angle},
            {"body", nlohmann::json::object()},
            {"shapes", {shape}}});
    }
    _world = &pq::Physics2D::GetWorld(scene);
  }
  void Step() { _world->FixedStep(kDt); }

 private:
  void Make(const nlohmann::json& node) { _rt->InstantiateJson(node, "bench.json"); }
  std::unique_ptr<pq::Runtime> _rt;
  pq::PhysicsWorld* _world = nullptr;
};

/// The same pile in a bare b2World, with the same material and damping values.
class BarePile {
 public:
  BarePile() : _world(b2Vec2(0.0f, -9.81f)) {
    for (const Wall& w : kWalls) {
      b2BodyDef def;
      def.position.Set(w.x, w.y);
      b2PolygonShape box;
      box.SetAsBox(w.hx, w.hy);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      _world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (const BodySpec& b : Layout()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(b.x, b.y);
      def.angle = b.angle * b2_pi / 180.0f;
      def.angularDamping = 0.05f;
      b2Body* body = _world.CreateBody(&def);
      b2PolygonShape polygon;
      b2CircleShape circle;
      b2FixtureDef fd;
      fd.density = 1.0f;
      fd.friction = 0.4f;
      if (b.kind == Kind::Box) {
        polygon.SetAsBox(0.25f, 0.2f);
        fd.shape = &polygon;
      } else if (b.kind == Kind::Circle) {
        circle.m_radius = 0.25f;
        fd.shape = &circle;
      } else {
        polygon.Set(kPentagon, 5);
        fd.shape = &polygon;
      }
      body->CreateFixture(&fd);
    }
  }
  void Step() { _world.Step(kDt, 8, 3); }

 private:
  b2World _world;
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_StepRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<LayerPile> layer;
  std::unique_ptr<BarePile> bare;
  double layerTotal = 0.0, bareTotal = 0.0;
  long steps = 0;
  for (auto _ : state) {
    if (steps % kStepsPerDrop == 0) {  // a fresh drop, not timed
      layer.reset();                   // one runtime at a time
      layer = std::make_unique<LayerPile>();
      bare = std::make_unique<BarePile>();
    }
    // Alternate which goes first so that neither always finds the caches warm.
    bool bareFirst = steps % 2 != 0;
    auto t0 = Clock::now();
    if (bareFirst) bare->Step();
    auto t1 = Clock::now();
    layer->Step();
    auto t2 = Clock::now();
    if (!bareFirst) bare->Step();
    auto t3 = Clock::now();
    double layerTime = Seconds(t2 - t1);
    layerTotal += layerTime;
    bareTotal += Seconds(t1 - t0) + Seconds(t3 - t2);
    ++steps;
    state.SetIterationTime(layerTime);
  }
  state.counters["layer_us"] = 1e6 * layerTotal / steps;
  state.counters["bare_us"] = 1e6 * bareTotal / steps;
  state.counters["ratio"] = layerTotal / bareTotal;
  std::printf("physics step, %d bodies: layer %.1f us, bare Box2D %.1f us, ratio %.3f\n", kBodies,
              1e6 * layerTotal / steps, 1e6 * bareTotal / steps, layerTotal / bareTotal);
}
BENCHMARK(BM_StepRatio)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
