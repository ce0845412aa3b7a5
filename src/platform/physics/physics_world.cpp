/*
 * Steps one scene's Box2D world and keeps its bodies and the game objects in agreement, in both
 * directions. A step settles ownership and transforms, turns requested moves into velocities, adds
 * the point forces, runs Box2D, puts the old velocities back, writes positions to the objects and
 * delivers contact hooks last. A BodyRecord ties a b2Body to its object, and the body's user data
 * points back to the record. Shapes that cannot join a body at once wait in _orphans until the
 * next Prepare, because Box2D forbids changes while it is locked.
 */
#include "platform/physics/physics_world.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pq {
namespace {

// A missing setting gives the default silently; a malformed or non-finite one gives it with a
// logged error. For example [0, -20] is taken as it stands, while [0] fails the size test and
// yields (0, -9.81).
b2Vec2 ReadGravity(Scene& scene, Runtime& runtime) {
  const b2Vec2 fallback(0.0f, -9.81f);
  auto it = scene.settings.find("gravity");
  if (it == scene.settings.end()) return fallback;
  const nlohmann::json& v = *it;
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    b2Vec2 g(v[0].get<float>(), v[1].get<float>());
    if (std::isfinite(g.x) && std::isfinite(g.y)) return g;
  }
  std::string file = (runtime.Options().assetsDir / "scenes" / (scene.Name() + ".json")).string();
  runtime.log.Error(file + ": /settings/gravity: expected [x, y]; using [0, -9.81]");
  return fallback;
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Counts ancestors: a root object has depth 0, its grandchild 2. WriteBack sorts by this.
int Depth(const GameObject* o) {
  int d = 0;
  for (o = o->Parent(); o; o = o->Parent()) ++d;
  return d;
}

}  // namespace

// --- the world ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _runtime(Runtime::Current()),
      _settings(_runtime.Service<PhysicsSettings>()),
      _settingsVersion(_settings.Version()),
      _world(ReadGravity(scene, _runtime)) {
  // The gravity read in the initialiser list uses _runtime, so _runtime must stay declared before
  // _world.
  _world.SetContactListener(&_tracker);
  _world.SetContactFilter(&_tracker);
}

// Works in two passes. Every component is first cut loose and the lists are emptied; only then are
// survivors attached elsewhere, because AttachCollider and UpdateBodyEnabled act on _record and
// would take a stale one for a live body. Handles bridge the passes, so a component that no longer
// resolves is skipped.
PhysicsWorld::~PhysicsWorld() {
  // Objects kept across scene changes may still hang here: hand them to their scene's world.
  std::vector<Handle<Component>> rehome;
  for (auto& rec : _records) {
    for (Collider2D* c : rec->colliders) {
      c->_fixtures.clear();
      c->_record = nullptr;
      c->_world = nullptr;
      rehome.emplace_back(c);
    }
    if (Rigidbody2D* rb = rec->rigidbody) {
      // The velocity moves into the component, in degrees for the angular part, so that EnsureBody
      // can start the next body with it.
      rb->_velocity = FromB2(rec->body->GetLinearVelocity());
      rb->_angularVelocity = rec->body->GetAngularVelocity() * kRadToDeg;
      rb->_record = nullptr;
      rb->_world = nullptr;
      rehome.emplace_back(rb);
    }
  }
  for (PointEffector2D* e : _effectors) {
    e->_world = nullptr;
    rehome.emplace_back(e);
  }
  // This frees the records only; the bodies themselves go with _world.
  _records.clear();
  _colliders.clear();
  _effectors.clear();
  _implicitBodies.clear();
  _moving.clear();
  for (auto& h : rehome) {
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Scene* scene = c->gameObject()->GetScene();
    if (!scene || scene == &_scene) continue;
    PhysicsWorld& other = scene->System<PhysicsWorld>();
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c))
      other.UpdateBodyEnabled(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(c))
      other.AttachCollider(*col);
    else if (auto* e = dynamic_cast<PointEffector2D*>(c))
      other.AddEffector(*e);
  }
}

// The negated test also turns away NaN, and ApplyMoves divides by dt, so zero must not get
// through. Deliver runs after WriteBack, when the world is unlocked and the objects hold their new
// positions, so hooks see the finished step.
void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0.0f)) return;
  Prepare(true);
  ApplyMoves(dt);
  ApplyEffectors();
  _world.Step(dt, kVelocityIterations, kPositionIterations);
  RestoreMoves();
  WriteBack();
  _tracker.Deliver();
}

// MoveStrays comes before FlushOrphans because it queues shapes there, which then find their new
// body in the same call. Queries pass false: they follow moved objects, but leave the migration of
// bodies and the check for changed scale to the next step.
void PhysicsWorld::Prepare(bool forStep) {
  if (forStep) MoveStrays();
  FlushOrphans();
  if (forStep) CheckColliders();
  SyncTransforms();
}

void PhysicsWorld::MoveStrays() {
  // The index advances only past records that stay, since removal puts the last record into the
  // current slot.
  for (size_t i = 0; i < _records.size();) {
    BodyRecord& rec = *_records[i];
    Scene* scene = rec.object->GetScene();
    if (scene == &_scene) {
      ++i;
      continue;
    }
    // Kept across scene changes (or moved under another scene's object): its shapes and body
    // go to that scene's world; the record in slot i is replaced by another one.
    if (Rigidbody2D* rb = rec.rigidbody) {
      // The order matters: DestroyBody clears _record and saves the velocity, and only then can
      // the other world make a new body from it. The shapes wait in _orphans and are attached by
      // FlushOrphans. Without a scene the component simply stays without a body.
      DestroyBody(*rb);
      if (scene) scene->System<PhysicsWorld>().UpdateBodyEnabled(*rb);
    } else if (rec.colliders.empty()) {
      RemoveRecord(rec);
    } else {
      // A copy is needed, since DetachCollider erases from rec.colliders and, with the last shape,
      // destroys rec itself.
      std::vector<Collider2D*> shapes = rec.colliders;
      for (Collider2D* c : shapes) {
        DetachCollider(*c);
        _orphans.emplace_back(c);
      }
    }
  }
  for (size_t i = 0; i < _effectors.size();) {
    PointEffector2D* e = _effectors[i];
    Scene* scene = e->gameObject()->GetScene();
    if (scene == &_scene) {
      ++i;
      continue;
    }
    RemoveEffector(*e);
    if (scene) scene->System<PhysicsWorld>().AddEffector(*e);
  }
}

void PhysicsWorld::FlushOrphans() {
  if (_orphans.empty()) return;
  // The list is taken out first because AttachCollider may append to _orphans during the loop. The
  // clear gives the moved-from vector a known state.
  auto orphans = std::move(_orphans);
  _orphans.clear();
  for (auto& h : orphans) {
    Collider2D* c = h.Get();
    // A shape may have found a body since it was queued, for instance through another entry for
    // the same shape, so one with a record is left alone.
    if (!c || c->_record || !c->IsActiveAndEnabled()) continue;
    Scene* scene = c->gameObject()->GetScene();
    if (!scene) continue;
    PhysicsWorld& world = scene == &_scene ? *this : scene->System<PhysicsWorld>();
    world.AttachCollider(*c);
  }
}

void PhysicsWorld::SyncTransforms() {
  for (auto& rec : _records)
    if (rec->object->TransformVersion() != rec->syncedVersion) Teleport(*rec);
}

// Puts the body where its object is and keeps its velocity. The version is stored before the
// finite check, so a bad placement is logged once per change and not at every step.
void PhysicsWorld::Teleport(BodyRecord& rec) {
  GameObject* o = rec.object;
  rec.syncedVersion = o->TransformVersion();
  Vec2 p = o->Position().xy();
  float angle = o->Rotation() * kDegToRad;
  if (!IsFinite(p) || !std::isfinite(angle)) {
    _runtime.log.Error("physics: \"" + o->name +
                       "\" was moved to a non-finite place; its body stays");
    return;
  }
  rec.body->SetTransform(ToB2(p), angle);
  if (rec.body->GetType() != b2_staticBody) {
    rec.body->SetAwake(true);
    rec.awake = true;
  }
}

// Sets the velocity that covers the way to the target in one step: from x = 1 to x = 1.5 with dt =
// 0.02 that is 25 units per second. Going through the solver lets the body push what it meets, but
// contacts may also stop a dynamic body short.
void PhysicsWorld::ApplyMoves(float dt) {
  for (BodyRecord* rec : _moving) {
    Rigidbody2D* rb = rec->rigidbody;
    b2Body* b = rec->body;
    rec->velocityBeforeMove = FromB2(b->GetLinearVelocity());
    rec->angularBeforeMove = b->GetAngularVelocity();
    if (rb->_moveTarget)
      b->SetLinearVelocity(ToB2((*rb->_moveTarget - FromB2(b->GetPosition())) / dt));
    // The angle difference is not wrapped: a body at 350 degrees with a target of 10 turns back by
    // 340 degrees, not on by 20.
    if (rb->_rotateTarget)
      b->SetAngularVelocity((*rb->_rotateTarget * kDegToRad - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
}

// Puts back only the velocity that a target replaced. With a move target alone, the angular
// velocity that came out of the step stays. Clearing the targets makes each request last for one
// step.
void PhysicsWorld::RestoreMoves() {
  for (BodyRecord* rec : _moving) {
    Rigidbody2D* rb = rec->rigidbody;
    if (rb->_moveTarget) rec->body->SetLinearVelocity(ToB2(rec->velocityBeforeMove));
    if (rb->_rotateTarget) rec->body->SetAngularVelocity(rec->angularBeforeMove);
    rb->_moveTarget.reset();
    rb->_rotateTarget.reset();
  }
  _moving.clear();
}

// Pushes dynamic bodies away from each effector's centre, or towards it when the magnitude is
// negative. A box query finds candidates and OverlapsCircle then drops those in the corners
// outside the circle.
void PhysicsWorld::ApplyEffectors() {
  std::vector<b2Fixture*> found;
  for (PointEffector2D* e : _effectors) {
    if (!e->IsActiveAndEnabled() || !(e->radius > 0.0f)) continue;
    if (e->forceMagnitude == 0.0f && e->forceVariation == 0.0f) continue;
    Vec2 centre = e->gameObject()->Position().xy();
    b2CircleShape circle;
    circle.m_p = ToB2(centre);
    circle.m_radius = e->radius;
    b2AABB box;
    box.lowerBound = ToB2(centre - Vec2{e->radius, e->radius});
    box.upperBound = ToB2(centre + Vec2{e->radius, e->radius});
    found.clear();
    FixtureCollector collect(found);
    _world.QueryAABB(&collect, box);
    // The stamp marks bodies already pushed by this effector, so a body with three fixtures in
    // range gets one force. It starts at 1, which no fresh record carries.
    unsigned stamp = ++_effectorStamp;
    for (b2Fixture* f : found) {
      b2Body* b = f->GetBody();
      if (b->GetType() != b2_dynamicBody || f->IsSensor()) continue;
      auto* rec = reinterpret_cast<BodyRecord*>(b->GetUserData().pointer);
      if (!rec || rec->effectorStamp == stamp || rec->object == e->gameObject()) continue;
      if (!Accepts(f, e->layerMask, true) || !OverlapsCircle(f, circle)) continue;
      // Set only after a fixture has passed, so a refused fixture does not shut out another one of
      // the same body.
      rec->effectorStamp = stamp;
      Vec2 away = FromB2(b->GetWorldCenter()) - centre;
      float length = away.Length();
      // A body right at the centre has no direction to be pushed in, and the division below needs
      // a length.
      if (length < 1.0e-6f) continue;
      float magnitude = e->forceMagnitude;
      if (e->forceVariation != 0.0f)
        magnitude += _runtime.random.Range(-e->forceVariation, e->forceVariation);
      // The strength does not fall with distance. With away = (3, 4), length 5 and magnitude 10
      // the force is (6, 8). The variation is drawn anew for each body.
      b->ApplyForceToCenter(ToB2(away * (magnitude / length)), true);
    }
  }
}

void PhysicsWorld::WriteBack() {
  if (_recordsDirty) {
    for (auto& rec : _records) rec->depth = Depth(rec->object);
    // Parents first, so a child body is placed relative to where its parent now is.
    std::stable_sort(_records.begin(), _records.end(),
                     [](const auto& a, const auto& b) { return a->depth < b->depth; });
    // Sorting moved the records, and RemoveRecord finds its slot through index.
    for (size_t i = 0; i < _records.size(); ++i) _records[i]->index = i;
    _recordsDirty = false;
  }
  for (auto& rec : _records) {
    if (!rec->rigidbody) continue;
    b2Body* b = rec->body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    bool awake = b->IsAwake();
    if (!awake && !rec->awake) continue;
    rec->awake = awake;
    GameObject* o = rec->object;
    Vec2 p = FromB2(b->GetPosition());
    float degrees = b->GetAngle() * kRadToDeg;
    // The body's world placement becomes a local one: at 90 degrees under a parent at 30, the
    // local rotation is 60. The local z is left as it was.
    if (GameObject* parent = o->Parent()) {
      Vec2 local = parent->InverseTransformPoint(p);
      o->transform.localPosition.x = local.x;
      o->transform.localPosition.y = local.y;
      o->transform.localRotation = degrees - parent->Rotation();
    } else {
      o->transform.localPosition.x = p.x;
      o->transform.localPosition.y = p.y;
      o->transform.localRotation = degrees;
    }
    o->NotifyTransformChanged();
    // Read after the notification, so SyncTransforms does not take this write for a move by game
    // code and teleport the body.
    rec->syncedVersion = o->TransformVersion();
  }
}

// --- bodies ------------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
  // Can return null, without an object or while the world is locked, so callers must check. A
  // disabled component may still get a body here, created disabled.
  if (rb._record) return rb._record;
  GameObject* o = rb.gameObject();
  if (!o || _world.IsLocked()) return nullptr;
  const BodySettings& s = rb._settings;
  b2BodyDef def;
  def.type = ToB2(s.type);
  Vec2 p = o->Position().xy();
  float angle = o->Rotation() * kDegToRad;
  // Box2D needs finite values, so a bad position starts at the origin and a bad angle at 0.
  def.position = IsFinite(p) ? ToB2(p) : b2Vec2(0.0f, 0.0f);
  def.angle = std::isfinite(angle) ? angle : 0.0f;
  def.linearVelocity = ToB2(rb._velocity);
  def.angularVelocity = rb._angularVelocity * kDegToRad;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.gravityScale = s.gravityScale;
  def.fixedRotation = s.fixedRotation;
  def.bullet = s.bullet;
  def.enabled = rb.IsActiveAndEnabled() && s.simulated;
  auto rec = std::make_unique<BodyRecord>();
  rec->body = _world.CreateBody(&def);
  // The record lives on the heap, so this address holds while _records grows or is sorted.
  rec->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->object = o;
  rec->rigidbody = &rb;
  rec->syncedVersion = o->TransformVersion();
  rec->index = _records.size();
  BodyRecord* raw = rec.get();
  _records.push_back(std::move(rec));
  _recordsDirty = true;
  // Must be set before RehomeColliders: AttachCollider calls EnsureBody again for the same
  // component and would otherwise create a second body.
  rb._record = raw;
  rb._world = this;
  ApplyMass(*raw);
  RehomeColliders(*raw);
  return raw;
}

// All shapes of one object without a Rigidbody2D share this static body, found again through
// _implicitBodies. An existing one is returned even while the world is locked.
BodyRecord* PhysicsWorld::EnsureImplicitBody(GameObject& object) {
  auto it = _implicitBodies.find(&object);
  if (it != _implicitBodies.end()) return it->second;
  if (_world.IsLocked()) return nullptr;
  b2BodyDef def;
  def.type = b2_staticBody;
  Vec2 p = object.Position().xy();
  float angle = object.Rotation() * kDegToRad;
  def.position = IsFinite(p) ? ToB2(p) : b2Vec2(0.0f, 0.0f);
  def.angle = std::isfinite(angle) ? angle : 0.0f;
  auto rec = std::make_unique<BodyRecord>();
  rec->body = _world.CreateBody(&def);
  rec->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->object = &object;
  rec->syncedVersion = object.TransformVersion();
  rec->index = _records.size();
  BodyRecord* raw = rec.get();
  _records.push_back(std::move(rec));
  _recordsDirty = true;
  _implicitBodies[&object] = raw;
  return raw;
}

// Fills the gap with the last record: removing slot 1 of 4 moves slot 3 there and renumbers it.
// Raw pointers in _moving and _implicitBodies go first. The record dies at pop_back, so callers
// must have detached its shapes and must not use rec afterwards.
void PhysicsWorld::RemoveRecord(BodyRecord& rec) {
  if (!rec.rigidbody) _implicitBodies.erase(rec.object);
  _moving.erase(std::remove(_moving.begin(), _moving.end(), &rec), _moving.end());
  _world.DestroyBody(rec.body);
  size_t i = rec.index;
  std::swap(_records[i], _records.back());
  _records[i]->index = i;
  _records.pop_back();
  _recordsDirty = true;
}

// A body is created when first wanted. Later switches only enable or disable it, and the record
// and fixtures stay.
void PhysicsWorld::UpdateBodyEnabled(Rigidbody2D& rb) {
  bool want = rb.IsActiveAndEnabled() && rb._settings.simulated;
  if (!rb._record) {
    if (want) EnsureBody(rb);
    return;
  }
  BodyRecord& rec = *rb._record;
  if (want == rec.body->IsEnabled()) return;
  if (want) Teleport(rec);  // where its object is now, however it moved meanwhile
  rec.body->SetEnabled(want);
  rec.awake = want;
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
  BodyRecord* rec = rb._record;
  if (!rec) return;
  rb._velocity = FromB2(rec->body->GetLinearVelocity());
  rb._angularVelocity = rec->body->GetAngularVelocity() * kRadToDeg;
  // Shapes are unlinked by hand here: DetachCollider would erase from the very list this loop
  // walks. The last entry of _colliders fills each gap and takes over its index.
  for (Collider2D* c : rec->colliders) {
    // The body takes the fixtures with it; a shape that lives on joins another body next step.
    c->_fixtures.clear();
    c->_record = nullptr;
    c->_world = nullptr;
    size_t i = c->_index;
    _colliders[i] = _colliders.back();
    _colliders[i]->_index = i;
    _colliders.pop_back();
    if (c->IsActiveAndEnabled()) _orphans.emplace_back(c);
  }
  rec->colliders.clear();
  rb._record = nullptr;
  rb._world = nullptr;
  RemoveRecord(*rec);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
  if (!rb._record) {
    UpdateBodyEnabled(rb);
    return;
  }
  const BodySettings& s = rb._settings;
  b2Body* b = rb._record->body;
  if (b->GetType() != ToB2(s.type)) b->SetType(ToB2(s.type));
  b->SetLinearDamping(s.linearDamping);
  b->SetAngularDamping(s.angularDamping);
  b->SetGravityScale(s.gravityScale);
  if (b->IsFixedRotation() != s.fixedRotation) b->SetFixedRotation(s.fixedRotation);
  b->SetBullet(s.bullet);
  // A mass of zero or less means mass from density. The reset drops a mass set earlier, and
  // ApplyMass then returns without changing it.
  if (!(s.mass > 0.0f)) b->ResetMassData();
  ApplyMass(*rb._record);
  UpdateBodyEnabled(rb);
}

// Box2D gives and takes inertia about the body's origin, so the part due to the centre's offset is
// removed before scaling and added again for the new mass. With mass 2, centre (1, 0) and I = 5,
// the central inertia is 3; a wanted mass of 4 gives 3 * 2 + 4 * 1 = 10.
void PhysicsWorld::ApplyMass(BodyRecord& rec) {
  if (!rec.rigidbody || rec.body->GetType() != b2_dynamicBody) return;
  float want = rec.rigidbody->_settings.mass;
  if (!(want > 0.0f)) return;
  rec.body->ResetMassData();
  b2MassData md;
  rec.body->GetMassData(&md);
  float c2 = b2Dot(md.center, md.center);
  float centralInertia = md.I - md.mass * c2;
  b2MassData scaled;
  scaled.mass = want;
  scaled.center = md.center;
  // Same shape of mass, scaled to the wanted total; no inertia means the body cannot turn.
  scaled.I = md.mass > 0.0f && centralInertia > 1.0e-9f
                 ? centralInertia * (want / md.mass) + want * c2
                 : 0.0f;
  rec.body->SetMassData(&scaled);
}

// A body is listed once. A second entry would make ApplyMoves save the move's own velocity as the
// one to restore.
void PhysicsWorld::RequestMove(Rigidbody2D& rb) {
  if (!rb._record) return;
  if (std::find(_moving.begin(), _moving.end(), rb._record) == _moving.end())
    _moving.push_back(rb._record);
}

void PhysicsWorld::AddEffector(PointEffector2D& e) {
  if (std::find(_effectors.begin(), _effectors.end(), &e) == _effectors.end())
    _effectors.push_back(&e);
  e._world = this;
}

void PhysicsWorld::RemoveEffector(PointEffector2D& e) {
  _effectors.erase(std::remove(_effectors.begin(), _effectors.end(), &e), _effectors.end());
  e._world = nullptr;
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (ignore == _tracker.IsIgnored(a.Id(), b.Id())) return;
  _tracker.SetIgnored(a.Id(), b.Id(), ignore);
  // Refiltering ends (or lets the broad phase find again) the pair's contacts at the next step.
  for (b2Fixture* f : a._fixtures) f->Refilter();
  for (b2Fixture* f : b._fixtures) f->Refilter();
}

// Fixtures carry a packed object id, not a pointer. The unchecked cast relies on CreateFixtures
// storing nothing but collider ids there.
Collider2D* PhysicsWorld::ColliderOf(b2Fixture* fixture) {
  ObjectId id = UnpackObjectId(fixture->GetUserData().pointer);
  if (id.IsNull()) return nullptr;
  return static_cast<Collider2D*>(ResolveObject(id));
}

}  // namespace pq
