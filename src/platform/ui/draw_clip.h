#pragma once

#include <vector>

#include "platform/ui/affine.h"
#include "platform/ui/draw_list.h"

namespace pq {

/// The side of a line that is kept: points p with Dot(p - point, normal) >= 0.
struct HalfPlane {
  Vec2 point;
  Vec2 normal;
};

/// Appends the parts of `in`'s triangles that lie inside every half-plane to `out` (colours
/// are interpolated along cut edges). Used for filled pictures (bars, radial timers).
void ClipTriangles(const DrawList& in, const std::vector<HalfPlane>& planes, DrawList& out);

/// Appends `src` to `dst` with positions mapped through `map` and colours multiplied by `tint`.
void AppendTransformed(DrawList& dst, const DrawList& src, const Affine2D& map, Color tint);

/// Multiplies two colours component by component.
constexpr Color Multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace pq
