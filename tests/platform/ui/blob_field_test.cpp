#include "platform/ui/blob_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

namespace pq {
namespace {

float Area(const DrawList& list) {
  float area = 0;
  for (size_t t = 0; t + 2 < list.indices.size(); t += 3) {
    Vec2 a = list.vertices[list.indices[t]].position,
         b = list.vertices[list.indices[t + 1]].position,
         c = list.vertices[list.indices[t + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

/// Separate pieces of the surface: triangles joined through shared corners.
int Pieces(const DrawList& list) {
  std::vector<int> up(list.vertices.size());
  std::iota(up.begin(), up.end(), 0);
  auto find = [&](int v) {
    while (up[v] != v) v = up[v] = up[up[v]];
    return v;
  };
  for (size_t t = 0; t + 2 < list.indices.size(); t += 3)
    for (int k = 1; k < 3; ++k) up[find(list.indices[t + k])] = find(list.indices[t]);
  std::vector<bool> seen(list.vertices.size());
  int n = 0;
  for (int i : list.indices)
    if (!seen[find(i)]) {
      seen[find(i)] = true;
      ++n;
    }
  return n;
}

TEST(BlobFieldTest, ALoneDropIsItsCircle) {
  BlobField field;
  field.Build({{{0.3f, -1.2f}, 0.4f}}, {});
  DrawList list;
  std::vector<std::pair<Vec2, Vec2>> outline;
  field.AddSurface(list, 1.0f, Color::Hex(0x3090ff), &outline);
  EXPECT_NEAR(Area(list), 3.14159f * 0.4f * 0.4f, 0.02f);
  ASSERT_FALSE(outline.empty());
  for (const auto& [p, q] : outline) {
    EXPECT_NEAR(Vec2::Distance(p, {0.3f, -1.2f}), 0.4f, 0.02f);
    // The surface lies to the left of each outline piece.
    Vec2 d = q - p, toCentre = Vec2{0.3f, -1.2f} - p;
    EXPECT_GT(d.x * toCentre.y - d.y * toCentre.x, 0.0f);
  }
  // A lower level draws a wider surface (a glow), a higher one a core inside.
  DrawList wide, core;
  field.AddSurface(wide, 0.4f, {});
  field.AddSurface(core, 2.0f, {});
  EXPECT_GT(Area(wide), Area(list) * 1.3f);
  EXPECT_EQ(Area(core), 0.0f) << "a lone drop has no core";
}

TEST(BlobFieldTest, DropsThatTouchOrNearlyTouchFlowTogether) {
  struct Case {
    float apart;  // centre distance, in radii
    int pieces;
  };
  const Case cases[] = {{1.5f, 1}, {2.0f, 1}, {2.5f, 1}, {3.5f, 2}, {6.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("apart " + std::to_string(c.apart));
    const float r = 0.36f;
    BlobField field;
    field.Build({{{0, 0}, r}, {{c.apart * r, 0.1f}, r}}, {});
    DrawList list;
    field.AddSurface(list, 1.0f, {});
    EXPECT_EQ(Pieces(list), c.pieces);
    // Every triangle shares its corners with its neighbours: only the outline is an outer edge.
    EXPECT_LT(list.vertices.size() * 2, list.indices.size());
  }
}

}  // namespace
}  // namespace pq
