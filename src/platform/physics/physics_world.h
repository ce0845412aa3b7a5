#pragma once

// The world of one scene. Game code reaches it through the components and Physics2D; tests
// may use it (and its b2World) directly.

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_2d.h"

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pq {

class Collider2D;
class GameObject;
class PhysicsSettings;
class PointEffector2D;
class Rigidbody2D;
class Runtime;
class Scene;

/// One body of the world and what hangs on it.
struct BodyRecord {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  /// Null for the static body of shapes that have no Rigidbody2D.
  Rigidbody2D* rigidbody = nullptr;
  std::vector<Collider2D*> colliders;
  /// The object's TransformVersion when the body and the object last agreed.
  unsigned syncedVersion = 0;
  int depth = 0;
  size_t index = 0;
  unsigned effectorStamp = 0;
  /// Awake after the last step: a body that fell asleep during a step still moved in it.
  bool awake = true;
  Vec2 velocityBeforeMove;
  float angularBeforeMove = 0.0f;
};

/// The Box2D world of one scene (a scene system), stepped at the fixed step with 8 velocity and
/// 3 position iterations. Each step: shapes whose layer, scale or placement changed are
/// rebuilt, bodies follow objects moved by game code, moves and force fields apply, the world
/// steps, positions go back to the objects, then contact hooks run.
///
/// The components keep raw pointers into it and remove themselves when disabled or destroyed;
/// nothing here is touched while the b2World is locked.
class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;

  b2World& B2World() { return _world; }
  Scene& GetScene() { return _scene; }
  size_t BodyCount() const { return _records.size(); }
  size_t ShapeCount() const { return _colliders.size(); }
  ContactTracker& Contacts() { return _tracker; }
  const ContactTracker& Contacts() const { return _tracker; }

  // --- queries (see Physics2D) -------------------------------------------------------------
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
  std::vector<Collider2D*> OverlapPoint(Vec2 point, int layerMask);
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask);
  /// Bodies follow the objects moved by game code since the last step.
  void SyncTransforms();

  // --- called by the components ------------------------------------------------------------
  BodyRecord* EnsureBody(Rigidbody2D& rigidbody);
  void UpdateBodyEnabled(Rigidbody2D& rigidbody);
  void DestroyBody(Rigidbody2D& rigidbody);
  /// Applies the body-level values of the component (type, damping, mass, …).
  void ApplyBodySettings(Rigidbody2D& rigidbody);
  void ApplyMass(BodyRecord& record);
  void RequestMove(Rigidbody2D& rigidbody);
  void AttachCollider(Collider2D& collider);
  void DetachCollider(Collider2D& collider);
  /// Recreates the shape's pieces (trigger switch) or updates them in place (geometry).
  void RebuildCollider(Collider2D& collider, bool recreate);
  void ApplyMaterial(Collider2D& collider);
  void AddEffector(PointEffector2D& effector);
  void RemoveEffector(PointEffector2D& effector);
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  /// The Collider2D of a fixture, or null.
  static Collider2D* ColliderOf(b2Fixture* fixture);

 private:
  class RayCallback;
  BodyRecord* EnsureImplicitBody(GameObject& object);
  void RemoveRecord(BodyRecord& record);
  void RehomeColliders(BodyRecord& record);
  void CreateFixtures(Collider2D& collider);
  void DestroyFixtures(Collider2D& collider);
  void ApplyFilter(Collider2D& collider);
  void CheckColliders();
  void ApplyMoves(float dt);
  void RestoreMoves();
  void ApplyEffectors();
  void WriteBack();
  void FlushOrphans();
  void Teleport(BodyRecord& record);
  void MoveStrays();
  void Prepare(bool forStep);
  bool Accepts(b2Fixture* fixture, int layerMask, bool triggers) const;
  std::optional<RaycastHit2D> PointHit(Vec2 point, int layerMask);

  Scene& _scene;
  Runtime& _runtime;
  PhysicsSettings& _settings;
  unsigned _settingsVersion = 0;
  // Declared before the b2World, which calls them until it is gone.
  ContactTracker _tracker;
  b2World _world;
  std::vector<std::unique_ptr<BodyRecord>> _records;
  bool _recordsDirty = false;
  std::unordered_map<const GameObject*, BodyRecord*> _implicitBodies;
  std::vector<Collider2D*> _colliders;
  std::vector<PointEffector2D*> _effectors;
  std::vector<BodyRecord*> _moving;
  /// Shapes whose body went away while they stayed enabled: they join another at the next step.
  std::vector<Handle<Collider2D>> _orphans;
  unsigned _effectorStamp = 0;
};

}  // namespace pq
