/*
 * Ties a collision shape to the physics world of its scene: enabling attaches it, disabling or
 * destroying detaches it. Setters store their value first and then, only while attached, have the
 * world rebuild the shape or reapply its material. Friction, bounciness and density are looked up
 * on the shape, then on its body, then in the default settings. The world keeps the pointers and
 * fixtures used here, so a null world pointer means there is nothing to update.
 */
#include "platform/physics/collider_2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace pq {

Collider2D::~Collider2D() {
  if (_world) _world->DetachCollider(*this);
}

void Collider2D::OnEnable() {
  Scene* scene = gameObject()->GetScene();
  if (scene) scene->System<PhysicsWorld>().AttachCollider(*this);
}

void Collider2D::OnDisable() {
  if (_world) _world->DetachCollider(*this);
}

void Collider2D::OnDestroy() {
  if (_world) _world->DetachCollider(*this);
  // The world is looked up through the scene because a shape disabled earlier is no longer
  // attached, yet its contacts must still be forgotten.
  if (Scene* scene = gameObject()->GetScene())
    if (PhysicsWorld* world = scene->FindSystem<PhysicsWorld>())
      world->Contacts().ForgetShape(Id());
}

void Collider2D::SetIsTrigger(bool trigger) {
  // Setting the same value again must not rebuild, since that would restart the contacts.
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_world) _world->RebuildCollider(*this, true);
}

void Collider2D::SetOffset(Vec2 offset) {
  _offset = offset;
  GeometryChanged();
}

void Collider2D::GeometryChanged() {
  if (_world) _world->RebuildCollider(*this, false);
}

void Collider2D::Refresh() { GeometryChanged(); }

float Collider2D::friction() const {
  // An explicit 0 counts as the shape's own value, because the optional tells "set to 0" from "not
  // set".
  if (_friction) return *_friction;
  // A detached shape has no body to ask, so it reports the default even if an ancestor has a
  // Rigidbody2D.
  const Rigidbody2D* rb = attachedRigidbody();
  return rb ? rb->Settings().friction : BodySettings{}.friction;
}

void Collider2D::SetFriction(float friction) {
  _friction = friction;
  if (_world) _world->ApplyMaterial(*this);
}

float Collider2D::bounciness() const {
  if (_bounciness) return *_bounciness;
  const Rigidbody2D* rb = attachedRigidbody();
  return rb ? rb->Settings().bounciness : BodySettings{}.bounciness;
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  if (_world) _world->ApplyMaterial(*this);
}

float Collider2D::density() const {
  if (_density) return *_density;
  const Rigidbody2D* rb = attachedRigidbody();
  return rb ? rb->Settings().density : BodySettings{}.density;
}

void Collider2D::SetDensity(float density) {
  _density = density;
  if (_world) _world->ApplyMaterial(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return _record ? _record->rigidbody : nullptr;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return _world && _world->Contacts().IsTouching(Id(), other.Id());
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // One shape may consist of several fixtures, and a hit in one is enough; with no fixtures the
  // answer is false.
  for (b2Fixture* f : _fixtures)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

}  // namespace pq
