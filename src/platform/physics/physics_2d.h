#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <limits>
#include <optional>
#include <vector>

namespace pq {

class Collider2D;
class GameObject;
class PhysicsSettings;
class PhysicsWorld;
class Rigidbody2D;
class Scene;

/// The shape a ray met. Handles, so a hit may be kept across frames: they read empty once the
/// shape or object is destroyed.
struct RaycastHit2D {
  Handle<Collider2D> collider;
  /// The shape's own object (tag checks go here).
  Handle<GameObject> gameObject;
  /// The shape's body; empty for a shape without a Rigidbody2D.
  Handle<Rigidbody2D> rigidbody;
  Vec2 point;
  /// The surface normal at the point; facing back along the ray for a ray that started inside
  /// the shape, zero for a point query.
  Vec2 normal;
  float distance = 0.0f;
  /// distance / the ray's length.
  float fraction = 0.0f;
};

/// Physics queries and switches of the current runtime, over the open scene and the
/// long-lived objects.
///
/// Queries see shapes of enabled colliders on active objects that are not being destroyed;
/// bodies follow objects moved by game code first. Trigger shapes are reported too unless
/// `PhysicsSettings::queriesHitTriggers` is off. Layers come from each shape's object.
class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The closest shape on `layerMask` along the ray. A ray that starts inside a shape reports
  /// that shape at distance 0 (see PhysicsSettings::queriesStartInColliders). A zero direction
  /// or a distance of 0 makes a point query: the shape under `origin`.
  static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                             float distance = kInfinity,
                                             int layerMask = kAllLayers);
  /// The closest shape between two points.
  static std::optional<RaycastHit2D> Linecast(Vec2 start, Vec2 end, int layerMask = kAllLayers);
  /// The shapes containing the point, and those overlapping the circle. The pointers are valid
  /// until objects are next destroyed; keep handles beyond that.
  static std::vector<Collider2D*> OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius,
                                                int layerMask = kAllLayers);

  /// The layer collision matrix (see PhysicsSettings); survives scene changes.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Switches contacts between two shapes off (or on again) for as long as both exist, in
  /// whichever state their objects are. Takes effect at the next step: a touching pair gets its
  /// exit callbacks then.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

  /// Gravity of the open scene's world (from the scene's "gravity" setting, [0, -9.81] by default).
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  static PhysicsSettings& Settings();
  /// The world of a scene, made on first use.
  static PhysicsWorld& GetWorld(Scene& scene);
};

}  // namespace pq
