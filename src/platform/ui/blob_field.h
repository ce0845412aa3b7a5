#pragma once

#include "platform/engine/math.h"
#include "platform/ui/draw_list.h"

#include <utility>
#include <vector>

namespace pq {

/// Round blobs (drops of a liquid, say) melted into one surface: every blob pulls on a grid of
/// samples around it, and the surface is where the summed pull reaches a level. A lone blob's
/// surface at level 1 is its circle; blobs that touch or nearly touch flow together with a
/// smooth neck; far apart they stay separate.
///
/// The grid is aligned to fixed multiples of the cell size, so a still blob draws the same
/// shape in every frame.
class BlobField {
 public:
  struct Blob {
    Vec2 center;
    float radius = 0.0f;
  };
  struct Options {
    /// Grid step (same units as the blobs). Grids over kMaxSamples samples take a coarser one.
    float cell = 0.05f;
    /// How far a blob pulls, in radii: larger melts blobs further apart together.
    float reach = 2.0f;
  };
  static constexpr int kMaxSamples = 160000;

  /// Samples the pull of `blobs` (any blob with a radius <= 0 is left out).
  void Build(const std::vector<Blob>& blobs, const Options& options);
  /// Adds the filled surface where the pull is at least `level` (1: the blobs' own edge,
  /// lower: a wider surface, higher: a core inside). Its triangles share their corners, so
  /// its outline is the only outer edge. When `outline` is given, it receives the outline's
  /// pieces, each with the surface on its left.
  void AddSurface(DrawList& list, float level, Color color,
                  std::vector<std::pair<Vec2, Vec2>>* outline = nullptr) const;
  bool Empty() const { return _nx < 2 || _ny < 2; }

 private:
  float At(int i, int j) const { return _values[static_cast<size_t>(j) * _nx + i]; }
  Vec2 Point(int i, int j) const { return {_origin.x + i * _cell, _origin.y + j * _cell}; }

  Vec2 _origin;
  float _cell = 0.05f;
  int _nx = 0, _ny = 0;
  std::vector<float> _values;
};

}  // namespace pq
