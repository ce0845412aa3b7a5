#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

#include <optional>
#include <vector>

class b2Fixture;

namespace pq {

class PhysicsWorld;
class Rigidbody2D;
struct BodyRecord;

/// A shape's geometry in its object's local space (offset included, scale not yet applied).
struct ShapeOutline {
  enum class Kind { Circle, Polygon, Edges };
  Kind kind = Kind::Circle;
  /// Circle: centre; polygon: convex outline; edges: the vertices of the line.
  std::vector<Vec2> points;
  float radius = 0.0f;
  /// Edges: the last point joins the first.
  bool loop = false;
};

/// A collision shape of an object. It belongs to the body of the nearest Rigidbody2D on its
/// object or an ancestor; without one it sits on a static body of its own object.
///
/// Contacts are reported after each step to the enabled components of the shape's object and
/// of its body's object: enter once, stay at each step while touching and one of the bodies is
/// awake (a resting pile falls asleep and goes quiet), exit once. A shape disabled while
/// touching gives the other side its exit at the next step; a destroyed one does not (it is
/// gone by then). Pairs whose object is being destroyed are skipped.
///
/// A disabled shape, or one on an inactive object, takes part in no contact and no query. Its
/// geometry follows the object's scale and, on a child, the child's placement relative to the
/// body (checked at each step).
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return _isTrigger; }
  /// A trigger reports overlaps (`OnTrigger…2D`) and pushes nothing. Changing it restarts the
  /// shape's contacts. Overlaps are found only with shapes on dynamic bodies.
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// Material: the shape's own value, else its body's, else the default (0.4, 0, 1).
  float friction() const;
  void SetFriction(float friction);
  float bounciness() const;
  void SetBounciness(float bounciness);
  float density() const;
  void SetDensity(float density);

  /// The body this shape belongs to; null for a shape without a Rigidbody2D, or a detached one.
  Rigidbody2D* attachedRigidbody() const;
  /// The shape is in a world (enabled, on an active object in a scene).
  bool IsAttached() const { return _record != nullptr; }
  /// The two shapes touch now (as of the last step).
  bool IsTouching(const Collider2D& other) const;
  /// The world point lies inside this shape (edges contain no point).
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Rebuilds the shape in its body at once, e.g. after moving a child shape by hand before a
  /// query. Steps do it on their own.
  void Refresh();

  /// The geometry in the object's local space, offset included.
  virtual ShapeOutline Outline() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Subclasses call this when their geometry changed.
  void GeometryChanged();

 private:
  friend class PhysicsWorld;

  bool _isTrigger = false;
  Vec2 _offset;
  std::optional<float> _friction;
  std::optional<float> _bounciness;
  std::optional<float> _density;

  // Kept by the world while attached.
  PhysicsWorld* _world = nullptr;
  BodyRecord* _record = nullptr;
  std::vector<b2Fixture*> _fixtures;
  size_t _index = 0;
  int _layer = 0;
  Vec3 _builtScale;
  unsigned _placedVersion = 0;
  /// Placement of the shape's object in its body when last built (children only).
  Vec2 _placedPosition;
  float _placedRotation = 0.0f;
};

}  // namespace pq
