/*
 * Cuts and copies coloured triangle lists. Clipping takes each triangle through the half-planes in
 * turn and fans what is left into the output, while appending maps and tints a whole list. Both
 * add to the end of the target, so source indices are shifted or rebuilt from its old vertex
 * count.
 */
#include "platform/ui/draw_clip.h"

namespace pq {
namespace {

DrawVertex LerpVertex(const DrawVertex& p, const DrawVertex& q, float t) {
  return {{Lerp(p.position.x, q.position.x, t), Lerp(p.position.y, q.position.y, t)},
          {Lerp(p.color.r, q.color.r, t), Lerp(p.color.g, q.color.g, t),
           Lerp(p.color.b, q.color.b, t), Lerp(p.color.a, q.color.a, t)}};
}

float Side(const HalfPlane& h, Vec2 p) { return Vec2::Dot(p - h.point, h.normal); }

}  // namespace

void ClipTriangles(const DrawList& in, const std::vector<HalfPlane>& planes, DrawList& out) {
  std::vector<DrawVertex> poly, next;
  for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
    poly = {in.vertices[in.indices[t]], in.vertices[in.indices[t + 1]],
            in.vertices[in.indices[t + 2]]};
    for (const HalfPlane& h : planes) {
      next.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const DrawVertex& p = poly[i];
        const DrawVertex& q = poly[(i + 1) % poly.size()];
        float sp = Side(h, p.position), sq = Side(h, q.position);
        if (sp >= 0.0f) next.push_back(p);
        // The edge crosses the line, so one distance is negative and the divisor cannot be zero;
        // distances 3 and -1 put the cut at t = 3 / 4.
        if ((sp >= 0.0f) != (sq >= 0.0f)) next.push_back(LerpVertex(p, q, sp / (sp - sq)));
      }
      poly.swap(next);
      if (poly.size() < 3) break;
    }
    // The break above leaves only the plane loop, so a triangle cut away entirely is dropped here.
    if (poly.size() < 3) continue;
    int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
    // A triangle cut by half-planes stays convex, so a fan from its first corner covers it.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
      out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
  }
}

void AppendTransformed(DrawList& dst, const DrawList& src, const Affine2D& map, Color tint) {
  int base = static_cast<int>(dst.vertices.size());
  dst.vertices.reserve(dst.vertices.size() + src.vertices.size());
  for (const DrawVertex& v : src.vertices)
    dst.vertices.push_back({map.Apply(v.position), Multiply(v.color, tint)});
  dst.indices.reserve(dst.indices.size() + src.indices.size());
  for (int i : src.indices) dst.indices.push_back(base + i);
}

}  // namespace pq
