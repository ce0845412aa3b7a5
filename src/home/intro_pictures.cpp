#include "home/intro_pictures.h"

#include "platform/ui/draw_list.h"
#include "platform/ui/picture_library.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace pq {
namespace {

/// A band of the unit box from y0 to y1, coloured `bottom` at y0 and `top` at y1.
void Band(DrawList& l, float y0, float y1, Color bottom, Color top) {
  const std::vector<DrawVertex> v = {
      {{-0.5f, y0}, bottom}, {{0.5f, y0}, bottom}, {{0.5f, y1}, top}, {{-0.5f, y1}, top}};
  l.AddTriangles(v, {0, 1, 2, 0, 2, 3});
}

/// A round disc in a picture `aspect` (width over height) as wide as tall: the unit box is
/// stretched over the picture, so a plain circle would come out as an ellipse.
void Disc(DrawList& l, Vec2 c, float r, Color colour, float aspect, int segments = 36) {
  std::vector<Vec2> points;
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({c.x + r * std::cos(a), c.y + r * aspect * std::sin(a)});
  }
  l.AddConvexPolygon(points, colour);
}

/// The area under the curve `height(x)` down to `bottom`, as thin columns.
template <class Height>
void Hill(DrawList& l, float bottom, Height height, Color top, Color low) {
  constexpr int kColumns = 48;
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  for (int i = 0; i <= kColumns; ++i) {
    const float x = -0.5f + static_cast<float>(i) / kColumns;
    v.push_back({{x, bottom}, low});
    v.push_back({{x, height(x)}, top});
    if (i == 0) continue;
    const int a = 2 * (i - 1);
    idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
  l.AddTriangles(v, idx);
}

void Sky(DrawList& l) {
  constexpr float kAspect = 1080.0f / 1920.0f;
  const Color top = Color::Hex(0x0d1440);
  const Color high = Color::Hex(0x2c2a78);
  const Color mid = Color::Hex(0x7b4fa8);
  const Color low = Color::Hex(0xf48fb1);
  const Color horizon = Color::Hex(0xffcc80);
  Band(l, -0.5f, -0.2f, horizon, low);
  Band(l, -0.2f, 0.05f, low, mid);
  Band(l, 0.05f, 0.28f, mid, high);
  Band(l, 0.28f, 0.5f, high, top);
  // Stars over the upper sky, the same ones every time.
  uint32_t seed = 0x9e3779b9u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 70; ++i) {
    const float x = next() - 0.5f;
    const float y = 0.02f + next() * 0.47f;
    const float r = 0.0012f + next() * 0.0022f;
    const float glow = 0.45f + 0.55f * next();
    Disc(l, {x, y}, r * 2.4f, Color{1.0f, 1.0f, 1.0f, 0.12f * glow}, kAspect, 12);
    Disc(l, {x, y}, r, Color{1.0f, 0.97f, 0.9f, glow}, kAspect, 12);
  }
  // A crescent moon with a soft halo.
  auto disc = [&](Vec2 c, float r, Color colour) { Disc(l, c, r, colour, kAspect, 40); };
  disc({0.3f, 0.2f}, 0.15f, Color{1.0f, 0.95f, 0.8f, 0.08f});
  disc({0.3f, 0.2f}, 0.11f, Color{1.0f, 0.95f, 0.8f, 0.1f});
  disc({0.3f, 0.2f}, 0.075f, Color::Hex(0xfff3c4));
  disc({0.335f, 0.215f}, 0.064f, Color::Hex(0x675795));  // the sky behind, through the halo
}

void Ground(DrawList& l) {
  Hill(
      l, -0.5f, [](float x) { return 0.3f + 0.12f * std::sin(x * 5.0f + 0.6f); },
      Color::Hex(0x5e4b8b), Color::Hex(0x3e2f66));
  Hill(
      l, -0.5f, [](float x) { return 0.08f + 0.07f * std::sin(x * 7.0f - 1.1f); },
      Color::Hex(0x43a047), Color::Hex(0x2e7d32));
  Hill(
      l, -0.5f, [](float x) { return -0.12f + 0.02f * std::sin(x * 11.0f); }, Color::Hex(0x66bb6a),
      Color::Hex(0x388e3c));
}

void Rocket(DrawList& l) {
  const Color red = Color::Hex(0xe53935);
  const Color darkRed = Color::Hex(0xb71c1c);
  const Color hull = Color::Hex(0xf5f5f5);
  const Color shade = Color::Hex(0xcfd8dc);
  // Fins behind the hull.
  l.AddConvexPolygon({{-0.17f, -0.12f}, {-0.42f, -0.38f}, {-0.42f, -0.46f}, {-0.17f, -0.34f}}, red);
  l.AddConvexPolygon({{0.17f, -0.12f}, {0.17f, -0.34f}, {0.42f, -0.46f}, {0.42f, -0.38f}}, red);
  // Nozzle.
  l.AddConvexPolygon({{-0.12f, -0.36f}, {0.12f, -0.36f}, {0.16f, -0.46f}, {-0.16f, -0.46f}},
                     Color::Hex(0x546e7a));
  // Hull: a tall rounded body, shaded on its right side.
  l.AddRoundedRect({0.0f, -0.02f}, {0.4f, 0.7f}, 0.18f, 0.0f, hull);
  l.AddRoundedRect({0.1f, -0.02f}, {0.12f, 0.62f}, 0.06f, 0.0f, shade);
  // Nose cone.
  l.AddConvexPolygon({{-0.2f, 0.24f}, {0.2f, 0.24f}, {0.12f, 0.36f}, {0.0f, 0.5f}, {-0.12f, 0.36f}},
                     red);
  l.AddConvexPolygon({{0.06f, 0.24f}, {0.2f, 0.24f}, {0.12f, 0.36f}, {0.02f, 0.48f}}, darkRed);
  // Band and window.
  l.AddRect({0.0f, -0.2f}, {0.4f, 0.04f}, 0.0f, red);
  auto disc = [&](Vec2 c, float r, Color colour) { Disc(l, c, r, colour, 300.0f / 600.0f); };
  disc({0.0f, 0.07f}, 0.14f, Color::Hex(0x90a4ae));
  disc({0.0f, 0.07f}, 0.11f, Color::Hex(0x4fc3f7));
  disc({-0.035f, 0.085f}, 0.04f, Color{1.0f, 1.0f, 1.0f, 0.8f});
}

void Flame(DrawList& l) {
  l.AddConvexPolygon({{-0.34f, 0.5f}, {0.34f, 0.5f}, {0.22f, 0.0f}, {0.0f, -0.5f}, {-0.22f, 0.0f}},
                     Color{1.0f, 0.44f, 0.1f, 0.9f});
  l.AddConvexPolygon({{-0.2f, 0.5f}, {0.2f, 0.5f}, {0.12f, 0.1f}, {0.0f, -0.25f}, {-0.12f, 0.1f}},
                     Color::Hex(0xffd54f));
  l.AddConvexPolygon({{-0.09f, 0.5f}, {0.09f, 0.5f}, {0.0f, 0.12f}}, Color::Hex(0xfffde7));
}

void Cloud(DrawList& l) {
  const Color c{1.0f, 0.86f, 0.92f, 0.55f};
  l.AddRoundedRect({0.0f, -0.18f}, {0.96f, 0.36f}, 0.18f, 0.0f, c);
  Disc(l, {-0.18f, -0.02f}, 0.17f, c, 2.0f);
  Disc(l, {0.12f, 0.02f}, 0.22f, c, 2.0f);
}

/// The hero's face turned left, gloomy: drooping brow and eye, a frown and a tear.
void FaceSad(DrawList& l) {
  const Color skin = Color::Hex(0xffd3a8);
  const Color ink = Color::Hex(0x3b2a20);
  l.AddCircle({0.0f, 0.0f}, 0.48f, skin, 48);
  l.AddCircle({-0.46f, -0.04f}, 0.09f, skin);               // the nose
  l.AddCircle({0.3f, -0.02f}, 0.1f, Color::Hex(0xf4b88c));  // the ear
  // Brow falling away from the nose, the eye half shut under it.
  l.AddLine({-0.36f, 0.22f}, {-0.1f, 0.3f}, 0.06f, ink);
  l.AddCircle({-0.24f, 0.08f}, 0.085f, Color::Hex(0xffffff));
  l.AddCircle({-0.27f, 0.06f}, 0.05f, ink);
  l.AddRect({-0.24f, 0.14f}, {0.2f, 0.08f}, -8.0f, skin);
  // The frown.
  l.AddPolyline({{-0.4f, -0.3f}, {-0.3f, -0.22f}, {-0.18f, -0.2f}, {-0.08f, -0.27f}}, 0.045f, ink);
  // A tear running down the cheek.
  l.AddConvexPolygon({{-0.18f, 0.0f}, {-0.12f, -0.14f}, {-0.18f, -0.19f}, {-0.24f, -0.14f}},
                     Color::Hex(0x4fc3f7));
}

}  // namespace

void RegisterIntroPictures(PictureLibrary& library) {
  library.Register("intro_sky", {1080.0f, 1920.0f}, Sky);
  library.Register("intro_ground", {1080.0f, 720.0f}, Ground);
  library.Register("intro_rocket", {300.0f, 600.0f}, Rocket);
  library.Register("intro_flame", {160.0f, 260.0f}, Flame);
  library.Register("intro_cloud", {400.0f, 200.0f}, Cloud);
  library.Register("face_sad", {128.0f, 128.0f}, FaceSad);
}

}  // namespace pq
