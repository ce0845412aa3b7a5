#pragma once

#include <algorithm>

#include "platform/engine/math.h"

namespace pq {

/// An axis-aligned rectangle: (x, y) is its lower-left corner in coordinates where y grows
/// upwards (canvas pixels, world units).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// The point at a fraction of the size from the lower-left corner ((0.5, 0.5): centre).
  constexpr Vec2 PointAt(Vec2 fraction) const {
    return {x + width * fraction.x, y + height * fraction.y};
  }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  static constexpr Rect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace pq
