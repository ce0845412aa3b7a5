/*
 * Keeps a body's authored settings and starting motion, and passes changes on to the Box2D body
 * once there is one. Simple values such as damping go straight to that body, while type, mass and
 * frozen rotation go through PhysicsWorld::ApplyBodySettings. Getters of live state ask the body
 * first and fall back to the stored value or the object. Angles are degrees on this side and
 * radians in Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/physics_world.h"

#include <cmath>

namespace pq {
namespace {
// Gives null both without a record and for a record without a body, so callers need a single test.
b2Body* BodyOf(const BodyRecord* record) { return record ? record->body : nullptr; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (_world) _world->DestroyBody(*this);
}

// Prefers the world already joined; otherwise looks it up through the object's scene, and gives
// null for a component without an object or scene.
PhysicsWorld* Rigidbody2D::World() {
  if (_world) return _world;
  GameObject* o = gameObject();
  if (!o || !o->GetScene()) return nullptr;
  return &o->GetScene()->System<PhysicsWorld>();
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = World()) w->UpdateBodyEnabled(*this);
}

// Only switches the body's part in the simulation; destroying it is left to OnDestroy and the
// destructor.
void Rigidbody2D::OnDisable() {
  if (_world) _world->UpdateBodyEnabled(*this);
}

void Rigidbody2D::OnDestroy() {
  if (_world) _world->DestroyBody(*this);
}

void Rigidbody2D::Configure(const BodySettings& settings) {
  _settings = settings;
  if (_world) _world->ApplyBodySettings(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _settings.type = type;
  if (_world) _world->ApplyBodySettings(*this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Without a world, one is looked up only for an enabled component. On an inactive object the flag
// is just stored, and OnEnable later calls the same UpdateBodyEnabled.
void Rigidbody2D::SetSimulated(bool simulated) {
  _settings.simulated = simulated;
  if (PhysicsWorld* w = _world ? _world : (IsActiveAndEnabled() ? World() : nullptr))
    w->UpdateBodyEnabled(*this);
}

Vec2 Rigidbody2D::velocity() const {
  b2Body* b = BodyOf(_record);
  return b ? FromB2(b->GetLinearVelocity()) : _velocity;
}

// A non-finite velocity is dropped and the old one stays. The stored copy is written even when a
// body exists, but velocity() then reads the body, whose speed changes as it is simulated.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!IsFinite(velocity)) return;
  _velocity = velocity;
  if (b2Body* b = BodyOf(_record)) b->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = BodyOf(_record);
  return b ? b->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  _angularVelocity = degreesPerSecond;
  // Box2D turns in radians per second: 180 degrees per second is passed on as about 3.14.
  if (b2Body* b = BodyOf(_record)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _settings.gravityScale = scale;
  if (b2Body* b = BodyOf(_record)) {
    b->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes, and a sleeping body is not moved,
    // so without this a resting body would ignore the new scale.
    b->SetAwake(true);
  }
}

// Before the body exists this is the authored value, so it reads 0 when the mass is to come from
// the shapes.
float Rigidbody2D::mass() const {
  b2Body* b = BodyOf(_record);
  return b ? b->GetMass() : _settings.mass;
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass >= 0.0f) || !std::isfinite(mass)) return;
  _settings.mass = mass;
  if (_world) _world->ApplyBodySettings(*this);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  _settings.linearDamping = damping;
  if (b2Body* b = BodyOf(_record)) b->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  _settings.angularDamping = damping;
  if (b2Body* b = BodyOf(_record)) b->SetAngularDamping(damping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _settings.fixedRotation = freeze;
  if (_world) _world->ApplyBodySettings(*this);
}

// Reads the body's origin, not its centre of mass. When game code has just moved the object, this
// still gives the body's old place until the next step takes it over.
Vec2 Rigidbody2D::position() const {
  if (b2Body* b = BodyOf(_record)) return FromB2(b->GetPosition());
  return gameObject() ? gameObject()->Position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = BodyOf(_record)) return b->GetAngle() * kRadToDeg;
  return gameObject() ? gameObject()->Rotation() : 0.0f;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (b2Body* b = BodyOf(_record)) return FromB2(b->GetWorldCenter());
  return position();
}

// Without a body the force is dropped, not kept for later. The `true` wakes a sleeping body, which
// would otherwise not react; Box2D ignores forces on bodies that are not dynamic.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = BodyOf(_record);
  if (!b || !IsFinite(force)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    b->ApplyForceToCenter(ToB2(force), true);
}

// Away from the centre of mass the force also turns the body: (0, 10) applied 2 units to the right
// of it adds a torque of 2 * 10 = 20.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = BodyOf(_record);
  if (!b || !IsFinite(force) || !IsFinite(worldPoint)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = BodyOf(_record);
  if (!b || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  b2Body* b = BodyOf(_record);
  if (!b || !IsFinite(position)) return;
  if (b->GetType() == b2_staticBody) {
    // A static body has no velocity to travel with, so the object itself is placed, keeping its z.
    gameObject()->SetPosition({position.x, position.y, gameObject()->Position().z});
    return;
  }
  // A further call before the target is used overwrites it. The turn has its own target, so a move
  // and a turn can be pending together. _world is used unchecked, which relies on a body existing
  // only while _world is set.
  _moveTarget = position;
  _world->RequestMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  b2Body* b = BodyOf(_record);
  if (!b || !std::isfinite(degrees)) return;
  if (b->GetType() == b2_staticBody) {
    gameObject()->SetRotation(degrees);
    return;
  }
  _rotateTarget = degrees;
  _world->RequestMove(*this);
}

bool Rigidbody2D::IsAwake() const {
  b2Body* b = BodyOf(_record);
  return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = BodyOf(_record)) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (b2Body* b = BodyOf(_record)) b->SetAwake(false);
}

bool Rigidbody2D::IsSimulating() const {
  b2Body* b = BodyOf(_record);
  return b && b->IsEnabled();
}

}  // namespace pq
