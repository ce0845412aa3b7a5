#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace pq {

struct DrawVertex {
  Vec2 position;
  Color color;
};

/// Coloured triangles gathered for one frame, in the coordinates of whoever fills it (world
/// units for world drawing, canvas pixels for the interface). Backends draw it in one call.
class DrawList {
 public:
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  /// A convex polygon, fanned from its first point.
  void AddConvexPolygon(const std::vector<Vec2>& points, Color color);
  void AddRect(Vec2 center, Vec2 size, float rotationDegrees, Color color);
  void AddRoundedRect(Vec2 center, Vec2 size, float radius, float rotationDegrees, Color color);
  void AddCircle(Vec2 center, float radius, Color color, int segments = 32);
  /// A ring (outline of a circle) of the given width.
  void AddRing(Vec2 center, float radius, float width, Color color, int segments = 32);
  void AddLine(Vec2 a, Vec2 b, float width, Color color);
  /// A stroke through the points, with round joints.
  void AddPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false);
  /// Any triangles; indices are relative to the first of `vertices`.
  void AddTriangles(const std::vector<DrawVertex>& verts, const std::vector<int>& idx);
};

}  // namespace pq
