#include "platform/ui/edge_feather.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace pq {
namespace {

/// Positions closer than this (pixels) count as one point.
constexpr float kWeldSteps = 16.0f;
/// A corner's strip is widened by at most this factor, so needle-sharp tips do not spike.
constexpr float kMaxMiterSquared = 4.0f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

struct HalfEdge {
  uint64_t key;  // welded ends, lower first
  int from, to, opposite;
  int triangle;  // its first index in the list's indices
};

}  // namespace

void FeatherEdges(DrawList& list, float width) {
  const int vertexCount = static_cast<int>(list.vertices.size());
  if (list.indices.size() < 3 || width <= 0.0f) return;

  // Weld vertices by position: `weld[i]` is the point vertex i stands on, `rep` one vertex of it.
  std::vector<std::pair<uint64_t, int>> byPosition(vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    Vec2 p = list.vertices[i].position;
    auto qx = static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.x * kWeldSteps)));
    auto qy = static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.y * kWeldSteps)));
    byPosition[i] = {PairKey(qx, qy), i};
  }
  std::sort(byPosition.begin(), byPosition.end());
  std::vector<int> weld(vertexCount);
  std::vector<int> rep;
  for (int k = 0; k < vertexCount; ++k) {
    if (k == 0 || byPosition[k].first != byPosition[k - 1].first)
      rep.push_back(byPosition[k].second);
    weld[byPosition[k].second] = static_cast<int>(rep.size()) - 1;
  }

  std::vector<HalfEdge> edges;
  edges.reserve(list.indices.size());
  for (size_t t = 0; t + 2 < list.indices.size(); t += 3) {
    const int v[3] = {list.indices[t], list.indices[t + 1], list.indices[t + 2]};
    if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= vertexCount || v[1] >= vertexCount ||
        v[2] >= vertexCount)
      continue;
    const int w[3] = {weld[v[0]], weld[v[1]], weld[v[2]]};
    if (w[0] == w[1] || w[1] == w[2] || w[0] == w[2]) continue;
    const Vec2 p0 = list.vertices[v[0]].position;
    if (std::fabs(Cross(list.vertices[v[1]].position - p0, list.vertices[v[2]].position - p0)) <
        1e-6f)
      continue;
    for (int e = 0; e < 3; ++e) {
      int a = e, b = (e + 1) % 3, c = (e + 2) % 3;
      auto lo = static_cast<uint32_t>(std::min(w[a], w[b])),
           hi = static_cast<uint32_t>(std::max(w[a], w[b]));
      edges.push_back({PairKey(lo, hi), v[a], v[b], v[c], static_cast<int>(t)});
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const HalfEdge& x, const HalfEdge& y) { return x.key < y.key; });

  // An edge is outer when all its triangles lie on one side of it.
  struct Outer {
    int triangle;  // drawn right after this triangle: above its shape, below later ones
    int from, to;
  };
  std::vector<Outer> outers;
  std::vector<Vec2> normalSum(rep.size());
  std::vector<int> normalCount(rep.size(), 0);
  for (size_t s = 0; s < edges.size();) {
    size_t e = s;
    while (e < edges.size() && edges[e].key == edges[s].key) ++e;
    const Vec2 p = list.vertices[rep[edges[s].key >> 32]].position;
    const Vec2 q = list.vertices[rep[edges[s].key & 0xffffffffu]].position;
    bool left = false, right = false;
    size_t last = s;
    for (size_t k = s; k < e; ++k) {
      last = edges[k].triangle > edges[last].triangle ? k : last;
      float side = Cross(q - p, list.vertices[edges[k].opposite].position - p);
      (side > 0.0f ? left : right) = true;
    }
    if (left != right) {
      Vec2 d = (q - p).Normalized();
      Vec2 n = left ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
      outers.push_back({edges[last].triangle, edges[last].from, edges[last].to});
      for (int end : {weld[edges[last].from], weld[edges[last].to]}) {
        normalSum[end] += n;
        normalCount[end] += 1;
      }
    }
    s = e;
  }
  if (outers.empty()) return;

  // Each outer point is pushed out along the mean of its edges' normals, lengthened at
  // corners so the strip keeps its width along both edges. Every vertex of an outer edge gets
  // its own faded twin in its own colour: a neighbour's colour would tint the fade.
  std::vector<Vec2> push(rep.size());
  std::vector<bool> pushed(rep.size(), false);
  for (size_t w = 0; w < rep.size(); ++w) {
    if (normalCount[w] == 0) continue;
    Vec2 m = normalSum[w] / static_cast<float>(normalCount[w]);
    float d2 = m.SqrLength();
    if (d2 < 1e-6f) continue;  // a spike folding back on itself: no strip there
    push[w] = m * (std::min(1.0f / d2, kMaxMiterSquared) * width);
    pushed[w] = true;
  }
  std::vector<int> faded(vertexCount, -1);
  auto fadedOf = [&](int v) {
    if (faded[v] < 0) {
      const DrawVertex base = list.vertices[v];
      faded[v] = static_cast<int>(list.vertices.size());
      list.vertices.push_back({base.position + push[weld[v]], base.color.WithAlpha(0.0f)});
    }
    return faded[v];
  };
  // Each strip goes right after the triangle whose edge it fades, so what is drawn later in
  // the list still covers it.
  std::sort(outers.begin(), outers.end(),
            [](const Outer& a, const Outer& b) { return a.triangle < b.triangle; });
  std::vector<int> indices;
  indices.reserve(list.indices.size() + outers.size() * 6);
  size_t next = 0;
  for (size_t t = 0; t + 2 < list.indices.size(); t += 3) {
    indices.insert(indices.end(), {list.indices[t], list.indices[t + 1], list.indices[t + 2]});
    for (; next < outers.size() && outers[next].triangle == static_cast<int>(t); ++next) {
      const Outer& o = outers[next];
      if (!pushed[weld[o.from]] || !pushed[weld[o.to]]) continue;
      const int fa = fadedOf(o.from), fb = fadedOf(o.to);
      indices.insert(indices.end(), {o.from, o.to, fb, o.from, fb, fa});
    }
  }
  list.indices = std::move(indices);
}

}  // namespace pq
