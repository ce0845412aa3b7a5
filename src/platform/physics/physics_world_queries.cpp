/*
 * Answers ray casts and overlap queries on one scene's world. A query first lets bodies follow
 * their moved objects through Prepare, then has Box2D find candidate fixtures and narrows them by
 * layer, trigger switch and exact shape. Overlap results name a collider once, however many of its
 * fixtures match. A ray without usable length becomes a point test.
 */
#include "platform/engine/game_object.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

/// Rays longer than this are cut: levels are a few units across.
constexpr float kMaxRayLength = 1.0e4f;

void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

RaycastHit2D HitOf(Collider2D& c, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit2D hit;
  hit.collider = Handle<Collider2D>(&c);
  hit.gameObject = Handle<GameObject>(c.gameObject());
  hit.rigidbody = Handle<Rigidbody2D>(c.attachedRigidbody());
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.fraction = fraction;
  return hit;
}

}  // namespace

// Reads the layer from the object, not from the fixture's filter, so a layer change counts at
// once. Layer 3 gives bit 8: mask 10 accepts it, mask 6 does not.
bool PhysicsWorld::Accepts(b2Fixture* fixture, int layerMask, bool triggers) const {
  if (fixture->IsSensor() && !triggers) return false;
  Collider2D* c = ColliderOf(fixture);
  if (!c || !c->IsActiveAndEnabled()) return false;
  return (layerMask & (1 << SafeLayer(c->gameObject()->layer))) != 0;
}

class PhysicsWorld::RayCallback final : public b2RayCastCallback {
 public:
  RayCallback(const PhysicsWorld& world, int mask, bool triggers)
      : _world(world), _mask(mask), _triggers(triggers) {}
  // Fixtures arrive in no fixed order. Each accepted hit shortens the ray, so the one stored last
  // is the nearest.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (!_world.Accepts(fixture, _mask, _triggers)) return -1.0f;  // pass through it
    best = fixture;
    bestPoint = FromB2(point);
    bestNormal = FromB2(normal);
    bestFraction = fraction;
    return fraction;  // only closer hits from now on
  }
  b2Fixture* best = nullptr;
  Vec2 bestPoint;
  Vec2 bestNormal;
  float bestFraction = 1.0f;

 private:
  const PhysicsWorld& _world;
  int _mask;
  bool _triggers;
};

// Returns the first accepted fixture that contains the point, with a zero normal. The tiny box
// only gathers candidates; TestPoint decides. Box2D edges contain no points, so edge shapes are
// not found here.
std::optional<RaycastHit2D> PhysicsWorld::PointHit(Vec2 point, int layerMask) {
  std::vector<b2Fixture*> found;
  FixtureCollector collect(found);
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2{1.0e-4f, 1.0e-4f});
  box.upperBound = ToB2(point + Vec2{1.0e-4f, 1.0e-4f});
  _world.QueryAABB(&collect, box);
  for (b2Fixture* f : found)
    if (Accepts(f, layerMask, _settings.queriesHitTriggers) && f->TestPoint(ToB2(point)))
      return HitOf(*ColliderOf(f), point, {}, 0.0f, 0.0f);
  return std::nullopt;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  int layerMask) {
  Prepare(false);
  // Infinity is allowed as a distance, since it is cut below; NaN is not.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) return std::nullopt;
  float length = direction.Length();
  // With no direction or no length only the origin can be tested, whatever queriesStartInColliders
  // says.
  if (length < 1.0e-9f || distance <= 0.0f) return PointHit(origin, layerMask);
  Vec2 d = direction / length;
  if (_settings.queriesStartInColliders) {
    if (auto inside = PointHit(origin, layerMask)) {
      inside->normal = -d;
      return inside;
    }
  }
  // Fractions refer to this cut length: a hit at 0.2 on a reach of 50 lies at distance 10, and a
  // distance of 20000 is cast as 10000.
  float reach = std::min(distance, kMaxRayLength);
  RayCallback callback(*this, layerMask, _settings.queriesHitTriggers);
  _world.RayCast(&callback, ToB2(origin), ToB2(origin + d * reach));
  if (!callback.best) return std::nullopt;
  return HitOf(*ColliderOf(callback.best), callback.bestPoint, callback.bestNormal,
               callback.bestFraction * reach, callback.bestFraction);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
  Prepare(false);
  std::vector<Collider2D*> out;
  if (!IsFinite(point)) return out;
  std::vector<b2Fixture*> found;
  FixtureCollector collect(found);
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2{1.0e-4f, 1.0e-4f});
  box.upperBound = ToB2(point + Vec2{1.0e-4f, 1.0e-4f});
  _world.QueryAABB(&collect, box);
  for (b2Fixture* f : found)
    if (Accepts(f, layerMask, _settings.queriesHitTriggers) && f->TestPoint(ToB2(point)))
      AddUnique(out, ColliderOf(f));
  return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
  // A radius that is zero, negative or NaN falls back to the point test; an infinite one gives an
  // empty result below.
  if (!(radius > 0.0f)) return OverlapPoint(center, layerMask);
  Prepare(false);
  std::vector<Collider2D*> out;
  if (!IsFinite(center) || !std::isfinite(radius)) return out;
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  std::vector<b2Fixture*> found;
  FixtureCollector collect(found);
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  // The box takes in more than the circle: with radius 1, something at (0.9, 0.9) is in the box
  // but about 1.27 away, and OverlapsCircle drops it.
  _world.QueryAABB(&collect, box);
  for (b2Fixture* f : found)
    if (Accepts(f, layerMask, _settings.queriesHitTriggers) && OverlapsCircle(f, circle))
      AddUnique(out, ColliderOf(f));
  return out;
}

}  // namespace pq
