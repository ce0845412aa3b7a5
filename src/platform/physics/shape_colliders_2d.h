#pragma once

#include "platform/physics/collider_2d.h"

#include <vector>

namespace pq {

/// A rectangle of `size`, centred on the offset, turned by `angle` degrees.
class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);
  float angle() const { return _angle; }
  void SetAngle(float degrees);
  ShapeOutline Outline() const override;

 private:
  Vec2 _size{1.0f, 1.0f};
  float _angle = 0.0f;
};

/// A circle centred on the offset; its radius grows with the larger of the object's x and y
/// scale.
class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  ShapeOutline Outline() const override;

 private:
  float _radius = 0.5f;
};

/// A convex polygon of 3 to 8 points (moved by the offset).
class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);
  ShapeOutline Outline() const override;

 private:
  std::vector<Vec2> _points;
};

/// A line through 2 or more points, solid from both sides; `loop` closes it.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  ShapeOutline Outline() const override;

 private:
  std::vector<Vec2> _points;
  bool _loop = false;
};

}  // namespace pq
