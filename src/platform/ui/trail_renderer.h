#pragma once

#include "platform/engine/math.h"
#include "platform/ui/world_renderer.h"

#include <vector>

namespace pq {

/// Records the world positions its object passes through and draws them as a stroke. A point
/// is recorded when the object first runs (its start position), then after every frame's
/// moves (late update) once the object is at least `minVertexDistance` from the last point.
/// With `time` above 0 a point disappears that many seconds (game time) after it was
/// recorded; with 0 points stay until `Clear`.
///
/// Content fields: "time", "minVertexDistance", "width", "color", "endColor" (the oldest end;
/// defaults to "color"), "emitting", "sortingOrder".
class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.0f;
  float minVertexDistance = 0.1f;
  float width = 0.15f;
  Color color{1, 1, 1, 1};
  /// The colour at the oldest point; alpha below 0 means "same as `color`".
  Color endColor{1, 1, 1, -1};
  /// False: nothing new is recorded (points already there stay and age).
  bool emitting = true;

  /// The recorded points, oldest first.
  std::vector<Vec3> GetPositions() const;
  int positionCount() const { return static_cast<int>(_points.size()); }
  Vec3 GetPosition(int index) const;
  /// Forgets every point; the next one recorded is where the object is then.
  void Clear() { _points.clear(); }
  /// Records `position` now, whatever the distance to the last point.
  void AddPosition(Vec3 position);

  void Start() override;
  void LateUpdate() override;
  void DrawWorld(DrawList& list) override;
  void Bind(FieldReader& fields) override;

 private:
  struct Point {
    Vec3 position;
    double time = 0.0;
  };
  double Now() const;
  void Record();

  std::vector<Point> _points;
};

}  // namespace pq
