#pragma once

#include <cmath>

#include "platform/engine/math.h"

namespace pq {

class GameObject;

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2D Rotate(float degrees) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  /// Where the object's local points land in the world (position, rotation, scale of the
  /// whole parent chain).
  static Affine2D OfObject(const GameObject& object);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Direction only (no translation).
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `inner`: (this * inner)(p) = this(inner(p)).
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  /// The inverse; a degenerate map (scale 0) gives a map that sends everything far away, so
  /// nothing is hit through it.
  Affine2D Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
};

}  // namespace pq
