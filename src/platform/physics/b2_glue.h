#pragma once

// Conversions between our types and Box2D's, used only inside src/platform/physics.

#include "platform/engine/layers.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace pq {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// What a fixture's user data holds: 64 bits, also where pointers are 32 bits (the browser
/// build gives Box2D settings of its own for that).
using FixtureData = decltype(b2FixtureUserData::pointer);
static_assert(sizeof(FixtureData) >= sizeof(uint64_t), "fixture user data must hold an object id");

/// Fixture user data holds the id of its Collider2D (generation-checked), never a pointer.
inline FixtureData PackObjectId(ObjectId id) {
  return static_cast<FixtureData>((static_cast<uint64_t>(id.generation) << 32) | id.slot);
}
inline ObjectId UnpackObjectId(FixtureData packed) {
  uint64_t v = static_cast<uint64_t>(packed);
  return {static_cast<uint32_t>(v & 0xffffffffu), static_cast<uint32_t>(v >> 32)};
}

/// The layer used for a shape's category bit; an out-of-range layer counts as "Default".
inline int SafeLayer(int layer) { return layer >= 0 && layer < LayerTable::kMaxLayers ? layer : 0; }

/// Collects every fixture whose bounds meet a box.
class FixtureCollector final : public b2QueryCallback {
 public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : _out(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    _out.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& _out;
};

inline bool OverlapsCircle(const b2Fixture* fixture, const b2CircleShape& circle) {
  b2Transform identity;
  identity.SetIdentity();
  const b2Shape* shape = fixture->GetShape();
  for (int32 child = 0; child < shape->GetChildCount(); ++child)
    if (b2TestOverlap(&circle, 0, shape, child, identity, fixture->GetBody()->GetTransform()))
      return true;
  return false;
}

}  // namespace pq
