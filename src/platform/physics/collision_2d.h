#pragma once

#include "platform/engine/math.h"

#include <array>

namespace pq {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point where two shapes touch.
struct ContactPoint2D {
  Vec2 point;
  /// Unit normal pointing from the other shape towards the receiver's shape.
  Vec2 normal;
  /// Negative while the shapes overlap.
  float separation = 0.0f;
};

/// What a solid contact callback (`OnCollisionEnter2D/Stay2D/Exit2D`) is told, seen from the
/// component that receives it. The pointers are valid during the callback only: keep a
/// `Handle` if anything must outlive it.
struct Collision2D {
  /// The other shape's object (tag checks go here), its shape and its body (null for a shape
  /// without a Rigidbody2D).
  GameObject* gameObject = nullptr;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// The receiver's own shape and body.
  Collider2D* ownCollider = nullptr;
  Rigidbody2D* ownRigidbody = nullptr;
  /// The other body's velocity minus ours; for an enter, as it was just before the impact.
  Vec2 relativeVelocity;
  /// 0 to 2 points; exits have none.
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  /// The normal of the first contact point (zero when there is none).
  Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
  Vec2 point() const { return contactCount > 0 ? contacts[0].point : Vec2{}; }
};

}  // namespace pq
