#pragma once

#include "platform/engine/math.h"
#include "platform/ui/world_renderer.h"

#include <vector>

namespace pq {

/// A polyline drawn as a stroke through its vertices, in world units (or relative to the
/// object without `useWorldSpace`).
///
/// Content fields: "positions" ([[x, y], ...]), "width", "color", "loop", "useWorldSpace",
/// "sortingOrder".
class LineRenderer : public WorldRenderer {
 public:
  float width = 0.1f;
  Color color{1, 1, 1, 1};
  /// Joins the last vertex back to the first.
  bool loop = false;
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  /// Grows (new vertices at the origin) or shrinks the vertex list.
  void SetPositionCount(int count);
  /// Ignored outside 0 … positionCount − 1.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions) { _positions = positions; }
  const std::vector<Vec3>& GetPositions() const { return _positions; }
  /// Appends a vertex.
  void AddPoint(Vec3 position) { _positions.push_back(position); }
  /// Drops the vertices not needed to keep the line within `tolerance` of its shape (see
  /// `SimplifyPolyline`); the ends always stay.
  void Simplify(float tolerance);

  void DrawWorld(DrawList& list) override;
  void Bind(FieldReader& fields) override;

 private:
  std::vector<Vec3> _positions;
};

}  // namespace pq
