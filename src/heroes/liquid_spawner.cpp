/*
 * Start makes the whole pour in one loop, and each drop is placed, scaled, layered and given its
 * velocity before the next one is created.
 */
#include "heroes/liquid_spawner.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/rigidbody_2d.h"

namespace pq {
namespace {

constexpr float kScatter = 0.25f;

}  // namespace

void LiquidSpawner::Bind(FieldReader& fields) {
  fields.Read("DropObject", DropObject);
  fields.Read("sizeOfLiquid", sizeOfLiquid);
  fields.Read("size", size);
  fields.Read("initSpeed", initSpeed);
  if (sizeOfLiquid < 0) fields.Fail("sizeOfLiquid", "must not be negative");
  if (size <= 0.0f) fields.Fail("size", "must be above 0");
}

void LiquidSpawner::Start() {
  Runtime& rt = Runtime::Current();
  GameObject* self = gameObject();
  Vec3 at = self->Position();
  for (int i = 0; i < sizeOfLiquid; ++i) {
    // Each axis is drawn separately, so the drops fill a square 0.5 wide around the spawner, and z
    // is fixed at 0 whatever the spawner's own depth.
    Vec3 where{at.x + rt.random.Range(-kScatter, kScatter),
               at.y + rt.random.Range(-kScatter, kScatter), 0.0f};
    GameObject* drop = rt.Instantiate(DropObject, where, 0.0f, self);
    // A failed copy is skipped, so drops can hold fewer entries than sizeOfLiquid.
    if (!drop) continue;
    drop->transform.localScale = {size, size, 1.0f};
    drop->layer = self->layer;
    if (Rigidbody2D* body = drop->GetComponent<Rigidbody2D>()) body->SetVelocity(initSpeed);
    drops.emplace_back(drop);
  }
}

}  // namespace pq
