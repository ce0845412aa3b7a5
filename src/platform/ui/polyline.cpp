/*
 * Measures, thins and draws lines made of points. SimplifyPolyline uses DistanceToSegment to find
 * the point farthest from a span's chord, and splits the span there until the rest lies within
 * tolerance. DrawStroke works on its own and takes its points from oldest to newest.
 */
#include "platform/ui/polyline.h"

#include "platform/ui/draw_list.h"

#include <algorithm>
#include <utility>

namespace pq {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrLength();
  // Ends that nearly coincide would make the division below blow up, so the segment counts as a
  // single point.
  if (len2 <= 1e-12f) return Vec2::Distance(p, a);
  const float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return Vec2::Distance(p, a + ab * t);
}

std::vector<Vec3> SimplifyPolyline(const std::vector<Vec3>& points, float tolerance) {
  if (tolerance <= 0.0f || points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  // An explicit stack: a finger-drawn line has thousands of points.
  std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
  while (!spans.empty()) {
    auto [first, last] = spans.back();
    spans.pop_back();
    float worst = -1.0f;
    size_t worstIndex = first;
    for (size_t i = first + 1; i < last; ++i) {
      float d = DistanceToSegment(points[i].xy(), points[first].xy(), points[last].xy());
      if (d > worst) {
        worst = d;
        worstIndex = i;
      }
    }
    // A span without inner points leaves worst at -1 and ends here. Both halves share the kept
    // point, so no gap opens between them.
    if (worst > tolerance) {
      keep[worstIndex] = true;
      spans.push_back({first, worstIndex});
      spans.push_back({worstIndex, last});
    }
  }
  std::vector<Vec3> out;
  for (size_t i = 0; i < points.size(); ++i)
    if (keep[i]) out.push_back(points[i]);
  return out;
}

void DrawStroke(DrawList& list, const std::vector<Vec2>& points, float width, Color oldColor,
                Color newColor) {
  if (points.empty() || width <= 0.0f) return;
  if (oldColor == newColor) {
    list.AddPolyline(points, width, newColor);
    return;
  }
  const size_t n = points.size();
  auto at = [&](size_t i) {
    // Three points get 0, 0.5 and 1. A lone point takes newColor.
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    return Color{Lerp(oldColor.r, newColor.r, t), Lerp(oldColor.g, newColor.g, t),
                 Lerp(oldColor.b, newColor.b, t), Lerp(oldColor.a, newColor.a, t)};
  };
  // Each segment has one colour, that of its newer end. The discs then round the ends and fill the
  // corners between segments.
  for (size_t i = 0; i + 1 < n; ++i) list.AddLine(points[i], points[i + 1], width, at(i + 1));
  for (size_t i = 0; i < n; ++i) list.AddCircle(points[i], width * 0.5f, at(i), 10);
}

}  // namespace pq
