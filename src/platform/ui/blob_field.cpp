/*
 * Sums a smooth bump per blob on a grid of samples, then cuts the grid at a level with marching
 * squares to get triangles. Build chooses the grid and fills the samples; AddSurface only reads
 * them, so one Build can serve several levels. New vertices go after those already in the draw
 * list and the indices count from there, so surfaces can share a list.
 */
#include "platform/ui/blob_field.h"

#include <algorithm>
#include <cmath>

namespace pq {

void BlobField::Build(const std::vector<Blob>& blobs, const Options& options) {
  _nx = _ny = 0;
  _values.clear();
  // Must stay above 1: at exactly 1, `edge` below would be 0 and the samples would be divided by
  // it.
  const float reach = std::max(options.reach, 1.05f);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Blob& b : blobs) {
    if (b.radius <= 0.0f) continue;
    const float r = b.radius * reach;
    lo = {std::min(lo.x, b.center.x - r), std::min(lo.y, b.center.y - r)};
    hi = {std::max(hi.x, b.center.x + r), std::max(hi.y, b.center.y + r)};
  }
  // No blob had a positive radius, so the bounds were never set; the grid stays 0 by 0 and Empty()
  // holds.
  if (lo.x > hi.x) return;
  _cell = std::max(options.cell, 1e-4f);
  while ((hi.x - lo.x) / _cell * ((hi.y - lo.y) / _cell) > kMaxSamples) _cell *= 2.0f;
  _origin = {std::floor(lo.x / _cell) * _cell, std::floor(lo.y / _cell) * _cell};
  // One of the two extra samples turns the last index into a count, the other is spare. The
  // outermost samples thus lie outside every blob's reach and stay 0, which closes the surface
  // inside the grid for levels above 0.
  _nx = static_cast<int>(std::ceil((hi.x - _origin.x) / _cell)) + 2;
  _ny = static_cast<int>(std::ceil((hi.y - _origin.y) / _cell)) + 2;
  _values.assign(static_cast<size_t>(_nx) * _ny, 0.0f);

  // Each blob adds (1 - d²/R²)², scaled to be 1 at its own radius.
  const float edge = (1.0f - 1.0f / (reach * reach)) * (1.0f - 1.0f / (reach * reach));
  for (const Blob& b : blobs) {
    if (b.radius <= 0.0f) continue;
    const float big = b.radius * reach, big2 = big * big;
    const int i0 =
        std::max(0, static_cast<int>(std::floor((b.center.x - big - _origin.x) / _cell)));
    const int i1 =
        std::min(_nx - 1, static_cast<int>(std::ceil((b.center.x + big - _origin.x) / _cell)));
    const int j0 =
        std::max(0, static_cast<int>(std::floor((b.center.y - big - _origin.y) / _cell)));
    const int j1 =
        std::min(_ny - 1, static_cast<int>(std::ceil((b.center.y + big - _origin.y) / _cell)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const Vec2 d = Point(i, j) - b.center;
        const float t = 1.0f - d.SqrLength() / big2;
        // With reach 2, `edge` is 0.5625: at the blob's radius t is 0.75 and adds 1, at its centre
        // t is 1 and adds about 1.78. Without the test, a negative t beyond the reach would square
        // to a positive pull.
        if (t > 0.0f) _values[static_cast<size_t>(j) * _nx + i] += t * t / edge;
      }
  }
}

void BlobField::AddSurface(DrawList& list, float level, Color color,
                           std::vector<std::pair<Vec2, Vec2>>* outline) const {
  if (Empty()) return;
  // Vertices are made once and shared by the cells around them: corners of the grid, and
  // crossing points on the grid's horizontal and vertical edges.
  std::vector<int> corner(static_cast<size_t>(_nx) * _ny, -1);
  std::vector<int> across(static_cast<size_t>(_nx) * _ny, -1);  // edge (i,j)-(i+1,j)
  std::vector<int> up(static_cast<size_t>(_nx) * _ny, -1);      // edge (i,j)-(i,j+1)
  auto cornerAt = [&](int i, int j) {
    int& v = corner[static_cast<size_t>(j) * _nx + i];
    if (v < 0) {
      v = static_cast<int>(list.vertices.size());
      list.vertices.push_back({Point(i, j), color});
    }
    return v;
  };
  auto crossing = [&](std::vector<int>& slots, int i, int j, int di, int dj) {
    int& v = slots[static_cast<size_t>(j) * _nx + i];
    if (v < 0) {
      const float a = At(i, j), b = At(i + di, j + dj);
      // Called only for edges with one end inside and one outside, so b - a is not 0. Ends of 0.5
      // and 1.5 at level 1 give t = 0.5.
      const float t = std::clamp((level - a) / (b - a), 0.0f, 1.0f);
      v = static_cast<int>(list.vertices.size());
      list.vertices.push_back(
          {Point(i, j) + Vec2{static_cast<float>(di), static_cast<float>(dj)} * (t * _cell),
           color});
    }
    return v;
  };
  struct Mark {
    int vertex;
    bool onEdge;
  };
  auto emit = [&](const Mark* marks, int n) {
    // The marks go counter-clockwise around the cell's border, so they form a convex polygon that
    // a fan from the first mark fills.
    for (int k = 1; k + 1 < n; ++k)
      list.indices.insert(list.indices.end(),
                          {marks[0].vertex, marks[k].vertex, marks[k + 1].vertex});
    if (!outline) return;
    for (int k = 0; k < n; ++k) {
      const Mark& a = marks[k];
      const Mark& b = marks[(k + 1) % n];
      const Vec2 p = list.vertices[a.vertex].position, q = list.vertices[b.vertex].position;
      // Sides between two crossings are the outline; sides touching a corner run along grid edges.
      // Pieces up to a thousandth of a cell are dropped.
      if (a.onEdge && b.onEdge && (q - p).SqrLength() > _cell * _cell * 1e-6f)
        outline->push_back({p, q});
    }
  };

  for (int j = 0; j + 1 < _ny; ++j) {
    for (int i = 0; i + 1 < _nx; ++i) {
      // Corners counter-clockwise from the lower left, with the edge that follows each.
      const float v[4] = {At(i, j), At(i + 1, j), At(i + 1, j + 1), At(i, j + 1)};
      const bool in[4] = {v[0] >= level, v[1] >= level, v[2] >= level, v[3] >= level};
      // Bit k stands for corner k, so 5 is lower left plus upper right and 10 is the other
      // diagonal.
      const int mask = in[0] | in[1] << 1 | in[2] << 2 | in[3] << 3;
      if (mask == 0) continue;
      auto cornerMark = [&](int k) {
        const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
        return Mark{cornerAt(ci[k], cj[k]), false};
      };
      auto edgeMark = [&](int k) {
        switch (k) {
          case 0:
            return Mark{crossing(across, i, j, 1, 0), true};
          case 1:
            return Mark{crossing(up, i + 1, j, 0, 1), true};
          case 2:
            return Mark{crossing(across, i, j + 1, 1, 0), true};
          default:
            return Mark{crossing(up, i, j, 0, 1), true};
        }
      };
      const bool saddle = mask == 5 || mask == 10;
      // The corner average stands in for the centre: 1.2, 0.6, 1.2, 0.6 at level 1 average 0.9, so
      // the pieces stay apart. Otherwise the general case below joins them into one six-sided
      // piece.
      if (saddle && (v[0] + v[1] + v[2] + v[3]) * 0.25f < level) {
        // Two opposite corners with a gap between them: a separate corner piece each.
        const int first = mask == 5 ? 0 : 1;
        for (int k : {first, first + 2}) {
          const Mark piece[3] = {cornerMark(k), edgeMark(k), edgeMark((k + 3) % 4)};
          emit(piece, 3);
        }
        continue;
      }
      Mark marks[8];
      int n = 0;
      for (int k = 0; k < 4; ++k) {
        if (in[k]) marks[n++] = cornerMark(k);
        if (in[k] != in[(k + 1) % 4]) marks[n++] = edgeMark(k);
      }
      emit(marks, n);
    }
  }
}

}  // namespace pq
