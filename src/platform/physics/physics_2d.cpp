/*
 * Serves queries and switches for the current runtime by forwarding them to the physics worlds and
 * settings it holds. Queries visit the open scene's world and then the persistent one, merging the
 * results, while gravity concerns a single world and layer switches go to the shared
 * PhysicsSettings.
 */
#include "platform/physics/physics_2d.h"

#include "platform/engine/runtime.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"

#include <cmath>

namespace pq {
namespace {

/// The worlds that queries search: the open scene's and the long-lived objects'.
template <class Fn>
void ForEachWorld(Fn&& fn) {
  // FindSystem may yield nothing, so a scene without a world is passed over and a query does not
  // create one.
  Runtime& rt = Runtime::Current();
  for (Scene* scene : {rt.ActiveScene(), &rt.PersistentScene()})
    if (scene)
      if (PhysicsWorld* world = scene->FindSystem<PhysicsWorld>()) fn(*world);
}

// With no scene open, the persistent scene stands in, so gravity calls still have a world to work
// on.
Scene& MainScene() {
  Runtime& rt = Runtime::Current();
  return rt.ActiveScene() ? *rt.ActiveScene() : rt.PersistentScene();
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask) {
  std::optional<RaycastHit2D> best;
  ForEachWorld([&](PhysicsWorld& world) {
    auto hit = world.Raycast(origin, direction, distance, layerMask);
    // Both worlds get the same ray, so their distances compare directly. On a tie the strict
    // comparison keeps the hit from the open scene.
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  });
  return best;
}

std::optional<RaycastHit2D> Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
  Vec2 d = end - start;
  float length = d.Length();
  // Dividing by a length near zero would give a useless direction, so coinciding ends become a
  // point query at the start. Otherwise (0, 0) to (3, 4) casts along (0.6, 0.8) for 5 units.
  if (length < 1.0e-9f) return Raycast(start, {}, 0.0f, layerMask);
  return Raycast(start, d / length, length, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  std::vector<Collider2D*> out;
  ForEachWorld([&](PhysicsWorld& world) {
    auto found = world.OverlapPoint(point, layerMask);
    out.insert(out.end(), found.begin(), found.end());
  });
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  ForEachWorld([&](PhysicsWorld& world) {
    auto found = world.OverlapCircle(center, radius, layerMask);
    out.insert(out.end(), found.begin(), found.end());
  });
  return out;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Settings().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Settings().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  Scene* scene = a.gameObject() ? a.gameObject()->GetScene() : nullptr;
  if (!scene) {
    Runtime::Current().log.Error(
        "IgnoreCollision: the shape of a template or of an object in no "
        "scene has no contacts to switch");
    return;
  }
  // The switch is stored in the world of a's scene, which is created here if needed.
  // GetIgnoreCollision also looks in a's scene but creates nothing, and answers false when there
  // is no world.
  scene->System<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  Scene* scene = a.gameObject() ? a.gameObject()->GetScene() : nullptr;
  PhysicsWorld* world = scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
  return world && world->Contacts().IsIgnored(a.Id(), b.Id());
}

Vec2 Physics2D::gravity() { return FromB2(GetWorld(MainScene()).B2World().GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
  // A NaN or infinite vector is dropped and the old gravity stays.
  if (!IsFinite(gravity)) return;
  b2World& world = GetWorld(MainScene()).B2World();
  world.SetGravity(ToB2(gravity));
  // Sleeping bodies are not simulated, so without waking them a resting body would ignore the new
  // gravity until something touched it.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

PhysicsSettings& Physics2D::Settings() { return Runtime::Current().Service<PhysicsSettings>(); }

PhysicsWorld& Physics2D::GetWorld(Scene& scene) { return scene.System<PhysicsWorld>(); }

}  // namespace pq
