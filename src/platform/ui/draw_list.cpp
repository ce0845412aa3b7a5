/*
 * Turns shapes into coloured triangles appended to one shared vertex and index list. Filled
 * outlines and lines end in AddConvexPolygon, polylines are built from lines and circles, and
 * rings and ready-made triangles write their indices directly. Each shape notes the vertex count
 * before adding its own vertices, because its indices must start from there.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>

namespace pq {

void DrawList::AddConvexPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  int base = static_cast<int>(vertices.size());
  for (Vec2 p : points) vertices.push_back({p, color});
  // n points give n - 2 triangles: four points at base 10 give 10, 11, 12 and 10, 12, 13.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

void DrawList::AddRect(Vec2 center, Vec2 size, float rotationDegrees, Color color) {
  float r = rotationDegrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  // hx and hy reach from the centre to the middle of two neighbouring sides, already rotated, so
  // sums and differences of them give the corners in order around the outline.
  Vec2 hx{c * size.x * 0.5f, s * size.x * 0.5f};
  Vec2 hy{-s * size.y * 0.5f, c * size.y * 0.5f};
  AddConvexPolygon({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy}, color);
}

void DrawList::AddRoundedRect(Vec2 center, Vec2 size, float radius, float rotationDegrees,
                              Color color) {
  // A radius above half the shorter side would make the corner arcs overlap: for 100 by 20 with
  // radius 15 it becomes 10, and the short ends turn into half circles.
  radius = std::min({radius, size.x * 0.5f, size.y * 0.5f});
  if (radius <= 0.0f) {
    AddRect(center, size, rotationDegrees, color);
    return;
  }
  float r = rotationDegrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  auto place = [&](Vec2 p) { return Vec2{center.x + c * p.x - s * p.y, center.y + s * p.x + c * p.y}; };
  std::vector<Vec2> points;
  constexpr int kCornerSteps = 6;
  Vec2 half{size.x * 0.5f - radius, size.y * 0.5f - radius};
  // The arc centres follow the same turning order as the start angles below, -90, 0, 90 and 180
  // degrees; changing one order alone would make the outline cross itself.
  const Vec2 corners[4] = {{half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
  for (int k = 0; k < 4; ++k) {
    float start = (-90.0f + 90.0f * k) * kDegToRad;
    // Both ends of the arc are included, so the straight sides are simply the gaps between one
    // arc's last point and the next arc's first.
    for (int i = 0; i <= kCornerSteps; ++i) {
      float a = start + (90.0f * kDegToRad) * i / kCornerSteps;
      points.push_back(place(corners[k] + Vec2{std::cos(a) * radius, std::sin(a) * radius}));
    }
  }
  AddConvexPolygon(points, color);
}

void DrawList::AddCircle(Vec2 center, float radius, Color color, int segments) {
  segments = std::max(segments, 6);
  std::vector<Vec2> points;
  points.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * 3.14159265f * i / segments;
    points.push_back(center + Vec2{std::cos(a) * radius, std::sin(a) * radius});
  }
  AddConvexPolygon(points, color);
}

void DrawList::AddRing(Vec2 center, float radius, float width, Color color, int segments) {
  segments = std::max(segments, 6);
  int base = static_cast<int>(vertices.size());
  // A width above twice the radius would make the inner radius negative; at 0 the ring becomes a
  // full disc.
  float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * 3.14159265f * i / segments;
    Vec2 d{std::cos(a), std::sin(a)};
    vertices.push_back({center + d * inner, color});
    vertices.push_back({center + d * outer, color});
  }
  for (int i = 0; i < segments; ++i) {
    // Inner vertices sit at even offsets and outer ones at odd offsets. The modulo joins the last
    // pair to the first, closing the ring.
    int a = base + 2 * i, b = base + 2 * ((i + 1) % segments);
    indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void DrawList::AddLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = (b - a).Normalized();
  if (d.SqrLength() == 0.0f) return;
  Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  AddConvexPolygon({a - n, b - n, b + n, a + n}, color);
}

void DrawList::AddPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  if (points.empty()) return;
  size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i) AddLine(points[i], points[i + 1], width, color);
  // With two points the closing line would only repeat the first segment.
  if (closed && n > 2) AddLine(points[n - 1], points[0], width, color);
  // Round joints and caps hide the seams between segments.
  for (Vec2 p : points) AddCircle(p, width * 0.5f, color, 10);
}

void DrawList::AddTriangles(const std::vector<DrawVertex>& verts, const std::vector<int>& idx) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  for (int i : idx) indices.push_back(base + i);
}

}  // namespace pq
