/*
 * Checks points before they reach the physics engine and answers with a message, or an empty
 * string when they pass. CheckPolygon compares the input with its convex hull, and CheckEdges
 * looks at neighbouring points only. Counts and finiteness are tested first, since the later steps
 * rely on them.
 */
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0, 0), (1, 0), (1, 1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Finite(const std::vector<Vec2>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

/// Convex hull without collinear points (monotone chain), counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  // A turn counts only when clearly away from a straight line, relative to the edge lengths.
  auto turns = [](Vec2 o, Vec2 a, Vec2 b) {
    // Cross divided by this product is the sine of the angle at o, so the limit works alike for
    // tiny and huge shapes.
    float scale = (a - o).Length() * (b - o).Length();
    return Cross(o, a, b) > 1.0e-6f * scale;
  };
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && !turns(h[k - 2], h[k - 1], p[i])) --k;
    h[k++] = p[i];
  }
  // The upper chain runs back from the second-to-last point, as the last is already in h. The
  // bound t keeps it from removing points of the lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && !turns(h[k - 2], h[k - 1], p[i - 1])) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so that copy is dropped: a unit square
  // leaves k at 5 and keeps 4 points.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

}  // namespace

std::string CheckPolygon(const std::vector<Vec2>& points) {
  int n = static_cast<int>(points.size());
  if (n < 3 || n > kMaxPolygonPoints) return "a polygon needs 3 to 8 points";
  if (!Finite(points)) return "points must be finite numbers";
  // Every pair is compared, not just neighbours, because the points may come in any order.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (Vec2::Distance(points[i], points[j]) < kMinPointDistance)
        return "points " + std::to_string(i) + " and " + std::to_string(j) +
               " are at the same place";
  std::vector<Vec2> hull = Hull(points);
  // A point inside the hull or on a straight side is missing from it: a square plus its centre has
  // 5 points but a hull of 4.
  if (static_cast<int>(hull.size()) != n)
    return "the polygon is not convex (or has points in a line)";
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    Vec2 a = hull[i], b = hull[(i + 1) % n];
    // Sums to twice the area, positive because the hull is counter-clockwise; a unit square gives
    // 2, halved below.
    area += a.x * b.y - b.x * a.y;
  }
  if (0.5f * area < kMinPolygonArea) return "the polygon has no area";
  return {};
}

std::string CheckEdges(const std::vector<Vec2>& points, bool loop) {
  size_t n = points.size();
  if (n < 2) return "a line needs at least 2 points";
  if (loop && n < 3) return "a closed line needs at least 3 points";
  if (!Finite(points)) return "points must be finite numbers";
  for (size_t i = 0; i + 1 < n; ++i)
    if (Vec2::Distance(points[i], points[i + 1]) < kMinPointDistance)
      return "points " + std::to_string(i) + " and " + std::to_string(i + 1) +
             " are at the same place";
  if (loop && Vec2::Distance(points[n - 1], points[0]) < kMinPointDistance)
    return "the last point repeats the first; \"loop\" closes the line already";
  return {};
}

}  // namespace pq
