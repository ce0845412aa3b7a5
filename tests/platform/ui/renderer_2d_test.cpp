#include "platform/sdl/renderer_2d.h"

#include "platform/engine/runtime.h"
#include "platform/ui/draw_list.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace pq {
namespace {

/// A transparent picture with a software renderer, so the alpha a shape leaves is readable.
class Canvas2D : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawer = std::make_unique<Renderer2D>(renderer, rt);
  }
  void TearDown() override {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Draw(const DrawList& list) {
    SDL_FillRect(surface, nullptr, 0);
    drawer->DrawShapes(list);
    drawer->Finish();
  }
  int Alpha(int x, int y) const {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                  y * surface->pitch);
    return static_cast<int>(row[x] >> 24);
  }
  /// Pixels with an alpha strictly between 0 and 255, by their distance from the centre:
  /// [0] nearer than `lo`, [1] between `lo` and `hi`, [2] further than `hi`.
  std::array<int, 3> PartlyCovered(float lo, float hi) const {
    std::array<int, 3> counts{0, 0, 0};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        int a = Alpha(x, y);
        if (a == 0 || a == 255) continue;
        float d = std::hypot(x + 0.5f - kCentre, y + 0.5f - kCentre);
        ++counts[d < lo ? 0 : d <= hi ? 1 : 2];
      }
    return counts;
  }

  static constexpr int kSize = 128;
  static constexpr float kCentre = 64.0f;
  Runtime rt;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer2D> drawer;
};

TEST_F(Canvas2D, DiscAndRingEdgesFadeOutOverAboutAPixel) {
  const float circle = 2.0f * 3.14159265f;
  DrawList disc;
  disc.AddCircle({kCentre, kCentre}, 40.0f, Color::Hex(0xff8800), 48);
  Draw(disc);
  EXPECT_EQ(Alpha(64, 64), 255);
  EXPECT_EQ(Alpha(64, 64 + 38), 255);
  EXPECT_EQ(Alpha(64, 64 + 43), 0);
  EXPECT_EQ(Alpha(2, 2), 0);
  // About one partly covered pixel all the way round, and none away from the edge.
  std::array<int, 3> edge = PartlyCovered(38.5f, 42.0f);
  EXPECT_EQ(edge[0], 0);
  EXPECT_EQ(edge[2], 0);
  EXPECT_GT(edge[1], circle * 40.0f * 0.8f);

  // An outline: both its rims are soft, its middle solid.
  DrawList ring;
  ring.AddRing({kCentre, kCentre}, 30.0f, 8.0f, Color::Hex(0x2266ff), 48);
  Draw(ring);
  EXPECT_EQ(Alpha(64, 64), 0);
  EXPECT_EQ(Alpha(64 + 30, 64), 255);
  std::array<int, 3> inner = PartlyCovered(24.0f, 27.0f), outer = PartlyCovered(33.0f, 36.0f);
  EXPECT_GT(inner[1], circle * 26.0f * 0.7f) << "inner rim";
  EXPECT_GT(outer[1], circle * 34.0f * 0.8f) << "outer rim";
  EXPECT_EQ(inner[0], 0);
  EXPECT_EQ(outer[2], 0);
}

TEST_F(Canvas2D, PiecesSideBySideShowNoSeamInATranslucentFill) {
  // A square as two triangles with their own corners, half transparent: the shared diagonal
  // must not be drawn twice.
  const Color c = Color::Hex(0x33aa55).WithAlpha(0.5f);
  DrawList square;
  square.AddTriangles({{{20, 20}, c}, {{100, 20}, c}, {{100, 100}, c}}, {0, 1, 2});
  square.AddTriangles({{{20, 20}, c}, {{100, 100}, c}, {{20, 100}, c}}, {0, 1, 2});
  Draw(square);
  const int inside = Alpha(80, 40);
  EXPECT_NEAR(inside, 128, 3);
  for (int i = 25; i < 95; i += 7)
    EXPECT_NEAR(Alpha(i, i), inside, 3) << "on the diagonal at " << i;
  const int rim = std::max(Alpha(100, 60), Alpha(101, 60));
  EXPECT_GT(rim, 0) << "the outline is still soft";
  EXPECT_LT(rim, inside);
}

TEST_F(Canvas2D, AFrameThatWouldDrawTheSamePictureIsSkipped) {
  DrawList a, b;
  a.AddCircle({40, 40}, 20, Color::Hex(0xffffff));
  b.AddCircle({41, 40}, 20, Color::Hex(0xffffff));
  struct Step {
    const DrawList* list;
    bool skipUnchanged;
    bool drawn;
  };
  const Step steps[] = {{&a, true, true}, {&a, true, false}, {&a, false, true},
                        {&b, true, true}, {&b, true, false}, {&a, true, true}};
  long long drawn = 0;
  for (const Step& s : steps) {
    drawer->DrawShapes(*s.list);
    EXPECT_EQ(drawer->Finish(s.skipUnchanged), s.drawn);
    drawn += s.drawn;
    EXPECT_EQ(drawer->FramesDrawn(), drawn);
  }
}

}  // namespace
}  // namespace pq
