#include "rewards/rewards_pictures.h"

#include "platform/engine/runtime.h"
#include "platform/ui/picture_library.h"

#include <cmath>
#include <vector>

namespace pq {
namespace {

Color Hex(unsigned rgb, float alpha = 1.0f) { return Color::Hex(rgb, alpha); }

Vec2 Polar(float degrees, float radius) {
  const float a = degrees * kDegToRad;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

/// A pie slice from `a0` to `a1` degrees (counter-clockwise from +x), at most 90 degrees wide.
void Wedge(DrawList& l, float a0, float a1, float radius, Color color) {
  std::vector<Vec2> points{{0.0f, 0.0f}};
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) points.push_back(Polar(a0 + (a1 - a0) * i / steps, radius));
  l.AddConvexPolygon(points, color);
}

/// The wheel face. Segment k spans 90 + 45k ± 22.5 degrees, so turning the wheel clockwise by
/// k × 45 degrees brings it under the pointer at the top.
void SpinWheel(DrawList& l) {
  const unsigned colours[8] = {0xff5a5f, 0xffc83d, 0x4caf50, 0x29b6f6,
                               0xab47bc, 0xff8a3d, 0x26c6da, 0x7e57c2};
  l.AddCircle({0.01f, -0.015f}, 0.5f, Hex(0x000000, 0.22f), 96);
  l.AddCircle({0.0f, 0.0f}, 0.5f, Hex(0xd98e04), 96);
  l.AddCircle({0.0f, 0.0f}, 0.47f, Hex(0xffc83d), 96);
  l.AddCircle({0.0f, 0.0f}, 0.43f, Hex(0x8a4b0f), 96);
  for (int i = 0; i < 8; ++i) {
    const float mid = 90.0f + 45.0f * static_cast<float>(i);
    Wedge(l, mid - 22.5f, mid + 22.5f, 0.415f, Hex(colours[i]));
    // A lighter inner band gives the segment some depth.
    Wedge(l, mid - 22.5f, mid + 22.5f, 0.2f, Hex(0xffffff, 0.16f));
  }
  for (int i = 0; i < 8; ++i) {
    const float edge = 67.5f + 45.0f * static_cast<float>(i);
    l.AddLine({0.0f, 0.0f}, Polar(edge, 0.415f), 0.012f, Hex(0xffffff, 0.9f));
  }
  for (int i = 0; i < 16; ++i) {
    const Vec2 at = Polar(22.5f * static_cast<float>(i) + 11.25f, 0.45f);
    l.AddCircle(at, 0.016f, i % 2 ? Hex(0xffffff) : Hex(0xfff3c4), 12);
  }
  l.AddCircle({0.0f, 0.0f}, 0.085f, Hex(0xd98e04), 40);
  l.AddCircle({0.0f, 0.0f}, 0.07f, Hex(0xffc83d), 40);
  l.AddCircle({-0.02f, 0.02f}, 0.025f, Hex(0xffffff, 0.6f), 16);
}

/// The pointer above the wheel: a red drop pointing down with a white stud.
void WheelPointer(DrawList& l) {
  l.AddConvexPolygon({{-0.3f, 0.12f}, {0.3f, 0.12f}, {0.0f, -0.48f}}, Hex(0x000000, 0.2f));
  l.AddCircle({0.0f, 0.16f}, 0.3f, Hex(0xc62828), 40);
  l.AddConvexPolygon({{-0.28f, 0.1f}, {0.28f, 0.1f}, {0.0f, -0.46f}}, Hex(0xc62828));
  l.AddCircle({0.0f, 0.18f}, 0.26f, Hex(0xe53935), 40);
  l.AddCircle({0.0f, 0.18f}, 0.11f, Hex(0xffffff), 24);
}

/// Sun rays: twelve warm wedges that fade out towards their ends, around a soft centre.
void Rays(DrawList& l) {
  const Color inner = Hex(0xfff59d, 0.5f);
  const Color outer = Hex(0xfff59d, 0.0f);
  for (int i = 0; i < 12; ++i) {
    const float mid = 30.0f * static_cast<float>(i);
    l.AddTriangles(
        {{{0.0f, 0.0f}, inner}, {Polar(mid - 9.0f, 0.5f), outer}, {Polar(mid + 9.0f, 0.5f), outer}},
        {0, 1, 2});
  }
  l.AddCircle({0.0f, 0.0f}, 0.2f, Hex(0xfff8e1, 0.35f), 48);
}

/// Die face `n` (1..6): the usual pip layout on a white rounded cube.
void DieFace(DrawList& l, int n) {
  l.AddRoundedRect({0.02f, -0.03f}, {0.9f, 0.9f}, 0.18f, 0.0f, Hex(0x000000, 0.2f));
  l.AddRoundedRect({0.0f, 0.0f}, {0.9f, 0.9f}, 0.18f, 0.0f, Hex(0xdcdce6));
  l.AddRoundedRect({0.0f, 0.025f}, {0.84f, 0.84f}, 0.16f, 0.0f, Hex(0xffffff));
  const float d = 0.23f;
  std::vector<Vec2> pips;
  if (n % 2 == 1) pips.push_back({0.0f, 0.02f});
  if (n >= 2) pips.insert(pips.end(), {{-d, d + 0.02f}, {d, -d + 0.02f}});
  if (n >= 4) pips.insert(pips.end(), {{d, d + 0.02f}, {-d, -d + 0.02f}});
  if (n == 6) pips.insert(pips.end(), {{-d, 0.02f}, {d, 0.02f}});
  const Color pip = n == 1 ? Hex(0xe53950) : Hex(0x2d3142);
  for (Vec2 p : pips) l.AddCircle(p, n == 1 ? 0.11f : 0.08f, pip, 24);
}

}  // namespace

void RegisterRewardsPictures(Runtime& runtime) {
  PictureLibrary& library = runtime.Service<PictureLibrary>();
  if (library.Has("spin_wheel")) return;
  library.Register("spin_wheel", {720.0f, 720.0f}, SpinWheel);
  library.Register("wheel_pointer", {128.0f, 160.0f}, WheelPointer);
  library.Register("rays", {512.0f, 512.0f}, Rays);
  library.RegisterFamily("dice_", {128.0f, 128.0f}, [](DrawList& l, int face) {
    DieFace(l, face < 1 || face > 6 ? 1 : face);
  });
}

}  // namespace pq
