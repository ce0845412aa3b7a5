/*
 * Draws the rooms, their items and two helper pictures from plain shapes in code and registers
 * them by name in the picture library. Each drawing function paints through a `Pen` in canvas
 * pixels around the centre, later shapes covering earlier ones, so the order of its calls is part
 * of the picture. `Register` wraps such a function in a callback that draws into a temporary list
 * and then scales the result to the unit box. `Item` does this twice per item, the second time
 * recolouring the vertices into the ruined look. The tables at the end tie names and canvas sizes
 * to the functions.
 */
#include "home/room_pictures.h"

#include "platform/ui/picture_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pq {
namespace {

constexpr float kPi = 3.14159265f;

/// Draws in a picture's own canvas pixels (origin at its centre, y up), so circles stay round
/// whatever the picture's shape; `Register` scales the result into the unit box.
struct Pen {
  // Borrowed, so a pen must not outlive its list. It is also used directly for tilted rounded
  // rectangles, because `RR` fixes the rotation at 0.
  DrawList& l;
  // `x` and `y` are the centre and `w` and `h` the full size, here as in `RR`: a width of 100 at x
  // = 0 spans -50 to 50.
  void R(float x, float y, float w, float h, Color c, float rot = 0.0f) {
    l.AddRect({x, y}, {w, h}, rot, c);
  }
  void RR(float x, float y, float w, float h, float r, Color c) {
    l.AddRoundedRect({x, y}, {w, h}, r, 0.0f, c);
  }
  void C(float x, float y, float r, Color c) { l.AddCircle({x, y}, r, c, 40); }
  void Ring(float x, float y, float r, float w, Color c) { l.AddRing({x, y}, r, w, c, 40); }
  void L(float ax, float ay, float bx, float by, float w, Color c) {
    l.AddLine({ax, ay}, {bx, by}, w, c);
  }
  // The outline must be convex; a shape with a dent has to be put together from several calls.
  void P(std::vector<Vec2> points, Color c) { l.AddConvexPolygon(points, c); }
  void Line(std::vector<Vec2> points, float w, Color c) { l.AddPolyline(points, w, c); }
};

using PenFn = std::function<void(Pen&)>;

Color H(unsigned rgb, float a = 1.0f) { return Color::Hex(rgb, a); }

// Divides positions by the canvas size, so the edges at ±w/2 land on ±0.5: in a 320-wide picture,
// x = 160 becomes 0.5. Nothing is clipped, so a shape drawn past the canvas also reaches past the
// unit box. Colours and indices pass through unchanged.
void Scaled(DrawList& into, const DrawList& drawn, float w, float h) {
  std::vector<DrawVertex> verts = drawn.vertices;
  for (DrawVertex& v : verts) v.position = {v.position.x / w, v.position.y / h};
  into.AddTriangles(verts, drawn.indices);
}

void Register(PictureLibrary& lib, const std::string& name, float w, float h, PenFn fn) {
  // The callback keeps its own copies of the function and the size, because it may run after this
  // call has returned. The size given to the library and the divisor in `Scaled` must agree, or
  // circles would come out as ellipses.
  lib.Register(name, {w, h}, [fn, w, h](DrawList& l) {
    DrawList drawn;
    Pen pen{drawn};
    fn(pen);
    Scaled(l, drawn, w, h);
  });
}

/// An item and its ruined look: the same shape faded to a pale grey with cracks across it,
/// so the player sees what will stand there once it is rebuilt.
void Item(PictureLibrary& lib, const std::string& key, float w, float h, PenFn fn) {
  Register(lib, "item_" + key, w, h, fn);
  // Bypasses `Register` because the vertices have to be changed between drawing and scaling. Key
  // "bed" gives "item_bed" and "item_bed_ruined", both from the same function, so a change of
  // shape reaches both looks.
  lib.Register("item_" + key + "_ruined", {w, h}, [fn, w, h](DrawList& l) {
    DrawList drawn;
    Pen pen{drawn};
    fn(pen);
    // Brightness is squeezed into 0.55 to 0.85: black becomes 0.55 and white 0.55 + 0.3 = 0.85,
    // with blue raised by 4% for a cool tint. Opacity is halved, so a glow of 0.35 drops to 0.175.
    for (DrawVertex& v : drawn.vertices) {
      const float grey = 0.55f + 0.3f * (0.3f * v.color.r + 0.59f * v.color.g + 0.11f * v.color.b);
      v.color = Color{grey, grey, grey * 1.04f, v.color.a * 0.5f};
    }
    const Color crack = H(0x5d5a66, 0.55f);
    const float s = std::min(w, h);
    pen.Line({{-w * 0.3f, h * 0.3f},
              {-w * 0.08f, h * 0.06f},
              {-w * 0.16f, -h * 0.1f},
              {w * 0.05f, -h * 0.32f}},
             s * 0.025f, crack);
    pen.Line({{w * 0.32f, h * 0.22f}, {w * 0.12f, h * 0.04f}, {w * 0.2f, -h * 0.14f}}, s * 0.022f,
             crack);
    Scaled(l, drawn, w, h);
  });
}

// --- rooms: walls, floor, and what stays in the room ------------------------------------------

constexpr float kW = 1080.0f;
// With the origin in the middle, a room spans -540 to 540 across and -960 to 960 upwards.
constexpr float kH = 1920.0f;
/// Where the wall meets the floor (canvas pixels from the middle of the screen).
constexpr float kSkirt = -190.0f;

// Fills the whole canvas, so a room that uses it must call it before drawing anything else. The
// wall is centred at (960 - 190) / 2 = 385 and is 1150 high, which covers -190 to 960; the floor
// takes the remaining 770 down to -960. Stripes sit at x = -480 to 480 in steps of 120, leaving an
// equal margin on both sides.
void WallAndFloor(Pen& p, Color wall, Color stripe, Color floor, Color floorLine, bool tiles) {
  p.R(0, (kH / 2 + kSkirt) / 2, kW, kH / 2 - kSkirt, wall);
  for (float x = -kW / 2 + 60; x < kW / 2; x += 120)
    p.R(x, (kH / 2 + kSkirt) / 2, 36, kH / 2 - kSkirt, stripe);
  const float floorTop = kSkirt;
  p.R(0, (floorTop - kH / 2) / 2, kW, floorTop + kH / 2, floor);
  if (tiles) {
    // Joints every 110 down and 135 across. Since 1080 / 135 = 8, the columns come out whole, and
    // the strict comparisons leave out lines on the outer edges.
    for (float y = floorTop - 110; y > -kH / 2; y -= 110) p.R(0, y, kW, 6, floorLine);
    for (float x = -kW / 2 + 135; x < kW / 2; x += 135)
      p.R(x, (floorTop - kH / 2) / 2, 6, floorTop + kH / 2, floorLine);
  } else {
    for (float y = floorTop - 70; y > -kH / 2; y -= 70) p.R(0, y, kW, 5, floorLine);
    float shift = 0;
    // Each pass draws the short joints of one plank row, centred between two long lines: the first
    // row runs from -190 to -260, so its joints sit at -225. `shift` alternates between 0 and 130,
    // half the plank length of 260, so joints never line up in neighbouring rows.
    for (float y = floorTop - 35; y > -kH / 2; y -= 70) {
      for (float x = -kW / 2 + 90 + shift; x < kW / 2; x += 260) p.R(x, y, 5, 70, floorLine);
      shift = shift > 0 ? 0 : 130;
    }
  }
  // Skirting board and a soft shadow along it.
  p.R(0, floorTop - 8, kW, 30, H(0xffffff, 0.85f));
  // Spans -235 to -213, starting exactly where the white board above it ends.
  p.R(0, floorTop - 34, kW, 22, H(0x000000, 0.08f));
  // A darker band at the very top, under the counters.
  p.R(0, kH / 2 - 90, kW, 180, H(0x000000, 0.08f));
}

void Bedroom(Pen& p) { WallAndFloor(p, H(0xb9c8f2), H(0xc7d4f7), H(0xc69c6d), H(0xa97f52), false); }
void Kitchen(Pen& p) {
  // The splashback goes over the finished wall. Its tiles are 84 wide on a pitch of 90, leaving
  // 6-pixel gaps that show the wall as grout, in three rows centred at y = -145, -55 and 35.
  WallAndFloor(p, H(0xfff0c9), H(0xfff6dc), H(0xe9e4de), H(0xc9c0b5), true);
  // A tiled splashback.
  for (float x = -kW / 2 + 45; x < kW / 2; x += 90)
    for (float y = kSkirt + 45; y < kSkirt + 300; y += 90) p.RR(x, y, 84, 84, 10, H(0xd7eef2));
}
// Built without `WallAndFloor`, from back to front: sky, sun, clouds, hills, lawn, path. The sun's
// pale second circle is larger than the disc and translucent, which makes the halo.
void Garden(Pen& p) {
  p.R(0, 0, kW, kH, H(0x8fd3ff));
  p.R(0, kH / 2 - 300, kW, 600, H(0xa9dcff));
  p.C(-330, 560, 110, H(0xfff176));
  p.C(-330, 560, 150, H(0xfff176, 0.25f));
  // `s` scales the offsets as well as the radii, so a smaller cloud keeps its shape: at 0.8 the
  // middle puff sits 64 to the right with a radius of 72, instead of 80 and 90.
  for (auto [x, y, s] : {std::tuple{-120.0f, 500.0f, 1.0f}, {200.0f, 380.0f, 0.8f}}) {
    p.C(x, y, 70 * s, H(0xffffff));
    p.C(x + 80 * s, y + 20 * s, 90 * s, H(0xffffff));
    p.C(x + 170 * s, y, 65 * s, H(0xffffff));
    p.R(x + 85 * s, y - 30 * s, 250 * s, 60 * s, H(0xffffff));
  }
  // The hills are full circles; the lawn drawn next, from y = -150 down, hides their lower parts
  // and leaves only the rounded tops.
  p.C(-380, -40, 360, H(0x86cf6a));
  p.C(300, -80, 420, H(0x79c25e));
  p.R(0, (kSkirt + 40 - kH / 2) / 2, kW, kSkirt + 40 + kH / 2, H(0x7cc96b));
  p.R(0, kSkirt + 30, kW, 24, H(0x9be07f));
  // A stone path to the front.
  for (auto [x, y, r] :
       {std::tuple{0.0f, -620.0f, 60.0f}, {-60.0f, -760.0f, 66.0f}, {40.0f, -880.0f, 72.0f}})
    p.RR(x, y, r * 2.4f, r * 1.3f, r * 0.6f, H(0xd9d2c5));
}
void Living(Pen& p) { WallAndFloor(p, H(0xf6c9a8), H(0xf8d4b8), H(0xa8774c), H(0x8c5f38), false); }
void Bathroom(Pen& p) {
  // The translucent panels drawn over this wall let its stripes show through; at 54 wide on a
  // pitch of 60 they leave 6-pixel joints.
  WallAndFloor(p, H(0xbfe9e4), H(0xcdeee9), H(0xf4f4f4), H(0xcfd8dc), true);
  for (float x = -kW / 2 + 30; x < kW / 2; x += 60)
    p.R(x, kSkirt + 140, 54, 240, H(0xffffff, 0.35f));
}
void Study(Pen& p) { WallAndFloor(p, H(0xc9d8b6), H(0xd3e0c2), H(0x8d6e63), H(0x6d4c41), false); }
void Playroom(Pen& p) {
  WallAndFloor(p, H(0xffd6e8), H(0xffe2ef), H(0x9ccc65), H(0x8bc34a), true);
  for (float x = -kW / 2 + 60; x < kW / 2; x += 120) {
    p.C(x, 700, 16, H(0xffffff, 0.6f));
    p.C(x + 60, 560, 12, H(0xfff59d, 0.8f));
  }
}
void Music(Pen& p) {
  // Five light beams hang over the dark wall, each widening from 80 at the ceiling to 320 at the
  // floor. They stand 200 apart, so they overlap and brighten there. The -190 and 960 repeat
  // `kSkirt` and half of `kH` as literals and must change with them.
  WallAndFloor(p, H(0x5e548e), H(0x675d99), H(0x3d3552), H(0x2e2840), true);
  for (float x = -400; x <= 400; x += 200)
    p.P({{x - 40, 960}, {x + 40, 960}, {x + 160, -190}, {x - 160, -190}}, H(0xfff59d, 0.05f));
}

// --- bedroom -----------------------------------------------------------------------------------

void Window(Pen& p) {
  p.RR(0, 0, 310, 310, 18, H(0xffffff));
  p.R(0, 0, 270, 270, H(0x8fd3ff));
  p.C(70, 60, 40, H(0xfff176));
  p.C(-60, -40, 45, H(0xffffff));
  p.C(-10, -30, 55, H(0xffffff));
  // The bars follow the sky, sun and clouds so that the view is split into four panes; the
  // curtains come last and hang over the frame.
  p.R(0, 0, 270, 14, H(0xffffff));
  p.R(0, 0, 14, 270, H(0xffffff));
  p.P({{-160, 160}, {-90, 160}, {-120, -150}, {-160, -150}}, H(0xef9a9a));
  p.P({{160, 160}, {90, 160}, {120, -150}, {160, -150}}, H(0xef9a9a));
}
void Bed(Pen& p) {
  p.RR(-200, 30, 60, 240, 20, H(0x8d6e63));
  p.RR(200, -20, 60, 140, 20, H(0x8d6e63));
  p.RR(0, -40, 420, 110, 20, H(0xffffff));
  p.RR(40, -10, 340, 130, 30, H(0x7986cb));
  p.R(40, -70, 340, 16, H(0x5c6bc0));
  p.RR(-130, 30, 110, 60, 26, H(0xfff8e1));
  p.R(-200, -130, 24, 40, H(0x6d4c41));
  p.R(200, -130, 24, 40, H(0x6d4c41));
}
void Lamp(Pen& p) {
  p.RR(0, -165, 130, 26, 12, H(0x6d4c41));
  p.R(0, -20, 16, 270, H(0x8d6e63));
  p.P({{-90, 70}, {90, 70}, {55, 170}, {-55, 170}}, H(0xffcc80));
  p.C(0, 60, 60, H(0xfff59d, 0.35f));
}

// --- kitchen -----------------------------------------------------------------------------------

void Cupboard(Pen& p) {
  p.RR(0, 0, 450, 230, 16, H(0x4db6ac));
  // Each handle is moved 70 towards the middle, so the two sit at x = -42 and 42, beside the gap
  // where the doors meet.
  for (float x : {-112.0f, 112.0f}) {
    p.RR(x, 0, 200, 190, 12, H(0x80cbc4));
    p.RR(x + (x < 0 ? 70 : -70), 0, 14, 50, 7, H(0xffffff));
  }
}
void Fridge(Pen& p) {
  p.RR(0, 0, 270, 550, 36, H(0xeceff1));
  p.R(0, 90, 270, 8, H(0xb0bec5));
  p.RR(-100, 170, 16, 110, 8, H(0x90a4ae));
  p.RR(-100, -10, 16, 110, 8, H(0x90a4ae));
  p.C(40, 200, 18, H(0xef5350));
  p.C(70, 150, 14, H(0x66bb6a));
  p.RR(40, -240, 120, 20, 8, H(0xb0bec5));
}
void Stove(Pen& p) {
  p.RR(0, -30, 310, 300, 16, H(0xffffff));
  p.RR(0, -70, 240, 160, 14, H(0x37474f));
  p.RR(0, -70, 200, 120, 10, H(0xff8a65, 0.5f));
  p.R(0, 125, 310, 12, H(0x90a4ae));
  for (float x : {-80.0f, 0.0f, 80.0f}) p.C(x, 70, 14, H(0x546e7a));
  // A pot on top.
  p.RR(0, 165, 150, 50, 10, H(0xe57373));
  p.R(0, 140, 170, 10, H(0xc62828));
}
void ClockPic(Pen& p) {
  p.C(0, 0, 96, H(0xff7043));
  p.C(0, 0, 78, H(0xffffff));
  // Twelve marks, 30 degrees apart on a radius of 62, inside the white face of 78. Mark 0 is at
  // the right and mark 3 at the top, since angles run anticlockwise with y up.
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    p.C(std::cos(a) * 62, std::sin(a) * 62, 5, H(0x455a64));
  }
  p.L(0, 0, 0, 52, 9, H(0x263238));
  p.L(0, 0, 36, -12, 9, H(0x263238));
  // Drawn after the hands to cover the spot where they meet.
  p.C(0, 0, 9, H(0xff7043));
}

// --- garden ------------------------------------------------------------------------------------

void Fence(Pen& p) {
  p.R(0, 30, 1000, 22, H(0xffffff));
  p.R(0, -40, 1000, 22, H(0xffffff));
  // The body of a picket ends at y = -10 + 75 = 65, exactly where its triangular tip begins. The
  // thin grey strip shades the right side.
  for (float x = -470; x <= 470; x += 70) {
    p.R(x, -10, 44, 150, H(0xfafafa));
    p.P({{x - 22, 65}, {x + 22, 65}, {x, 95}}, H(0xfafafa));
    p.R(x + 16, -10, 8, 150, H(0xe0e0e0));
  }
}
void Tree(Pen& p) {
  p.RR(0, -190, 70, 260, 20, H(0x8d6e63));
  p.C(0, 90, 170, H(0x43a047));
  p.C(-110, 20, 110, H(0x4caf50));
  p.C(110, 20, 110, H(0x4caf50));
  p.C(0, 190, 110, H(0x66bb6a));
  for (auto [x, y] : {std::pair{-70.0f, 80.0f},
                      {60.0f, 140.0f},
                      {100.0f, 20.0f},
                      {-20.0f, 10.0f},
                      {-120.0f, 0.0f}})
    p.C(x, y, 18, H(0xef5350));
}
void Flowers(Pen& p) {
  p.RR(0, -50, 370, 70, 20, H(0x8d6e63));
  const unsigned colors[] = {0xec407a, 0xffca28, 0xab47bc, 0xff7043, 0x42a5f5};
  // Runs once per entry of `colors`, so the two counts must stay equal. Heights alternate between
  // 30 and 50. Within a flower the stem comes first, then five petals 72 degrees apart, then the
  // centre, which covers their inner ends.
  for (int i = 0; i < 5; ++i) {
    const float x = -150 + i * 75.0f;
    const float y = 30 + (i % 2) * 20.0f;
    p.L(x, -20, x, y, 8, H(0x388e3c));
    for (int k = 0; k < 5; ++k) {
      const float a = k * 2 * kPi / 5;
      p.C(x + std::cos(a) * 22, y + std::sin(a) * 22, 17, H(colors[i]));
    }
    p.C(x, y, 12, H(0xfff59d));
  }
}
void Birdhouse(Pen& p) {
  p.R(0, -90, 22, 120, H(0x8d6e63));
  p.RR(0, 20, 150, 140, 10, H(0xffb74d));
  p.P({{-95, 80}, {95, 80}, {0, 145}}, H(0xe53935));
  p.C(0, 30, 28, H(0x5d4037));
  p.R(0, -25, 40, 8, H(0x5d4037));
  p.C(50, 115, 16, H(0x42a5f5));
  p.P({{62, 118}, {80, 112}, {62, 108}}, H(0xffa000));
}

// --- living room -------------------------------------------------------------------------------

void Painting(Pen& p) {
  p.RR(0, 0, 330, 230, 10, H(0xffb300));
  p.R(0, 0, 290, 190, H(0xb3e5fc));
  // The hills are given corners on the edges of the 290 by 190 picture (x = ±145, y = -95),
  // because nothing would cut off a shape that ran over the frame.
  p.P({{-145, -95}, {-40, 40}, {60, -95}}, H(0x66bb6a));
  p.P({{-10, -95}, {80, 20}, {145, -95}}, H(0x43a047));
  p.C(90, 55, 26, H(0xfff176));
}
void Tv(Pen& p) {
  p.RR(0, 20, 330, 210, 18, H(0x263238));
  p.RR(0, 20, 300, 180, 10, H(0x4fc3f7));
  // The glare starts in the screen's upper left corner: a screen 300 by 180 centred at y = 20
  // reaches x = -150 and y = 110.
  p.P({{-150, 110}, {-60, 110}, {-150, 20}}, H(0xffffff, 0.25f));
  p.R(0, -100, 20, 40, H(0x37474f));
  p.RR(0, -120, 160, 18, 9, H(0x37474f));
}
void Sofa(Pen& p) {
  p.RR(0, 30, 400, 150, 40, H(0xe57373));
  p.RR(-200, -30, 70, 170, 30, H(0xef5350));
  p.RR(200, -30, 70, 170, 30, H(0xef5350));
  p.RR(-85, -50, 190, 80, 20, H(0xef9a9a));
  p.RR(85, -50, 190, 80, 20, H(0xef9a9a));
  p.R(-170, -125, 20, 30, H(0x5d4037));
  p.R(170, -125, 20, 30, H(0x5d4037));
  p.RR(-110, 40, 80, 70, 20, H(0xfff59d));
}
void Plant(Pen& p) {
  p.P({{-60, -60}, {60, -60}, {45, -175}, {-45, -175}}, H(0xff8a65));
  p.R(0, -62, 130, 18, H(0xf4511e));
  // The third value is the tilt in degrees, with opposite signs on the two sides so the leaves fan
  // outwards. `RR` cannot tilt, hence the direct call on the list.
  for (auto [x, y, r] : {std::tuple{0.0f, 60.0f, -0.0f},
                         {-50.0f, 20.0f, 40.0f},
                         {50.0f, 20.0f, -40.0f},
                         {-30.0f, 110.0f, 20.0f},
                         {30.0f, 120.0f, -20.0f}})
    p.l.AddRoundedRect({x, y}, {60, 150}, 30, r, H(0x43a047));
  p.L(0, -60, 0, 120, 8, H(0x2e7d32));
}
void Rug(Pen& p) {
  p.RR(0, 0, 630, 130, 60, H(0x7e57c2));
  p.RR(0, 0, 560, 90, 45, H(0x9575cd));
  for (float x = -200; x <= 200; x += 100) p.C(x, 0, 18, H(0xfff59d));
}

// --- bathroom ----------------------------------------------------------------------------------

void Mirror(Pen& p) {
  p.RR(0, 0, 250, 290, 120, H(0xffca28));
  p.RR(0, 0, 210, 250, 100, H(0xe1f5fe));
  p.L(-50, 60, 10, 110, 14, H(0xffffff, 0.8f));
  p.L(-60, 20, 30, 100, 10, H(0xffffff, 0.6f));
}
void Towels(Pen& p) {
  p.RR(0, 80, 290, 20, 10, H(0x90a4ae));
  p.RR(-80, -10, 110, 180, 14, H(0xf48fb1));
  p.R(-80, -70, 110, 14, H(0xec407a));
  p.RR(60, 0, 120, 150, 14, H(0x81d4fa));
  p.R(60, -50, 120, 14, H(0x29b6f6));
}
void Bathtub(Pen& p) {
  p.RR(0, -20, 480, 170, 70, H(0xffffff));
  p.R(0, 60, 480, 20, H(0xeceff1));
  // The foam comes after the tub and its rim, so the bubbles rise in front of the edge.
  for (auto [x, y, r] : {std::tuple{-120.0f, 80.0f, 34.0f},
                         {-60.0f, 95.0f, 26.0f},
                         {40.0f, 85.0f, 30.0f},
                         {110.0f, 100.0f, 22.0f}})
    p.C(x, y, r, H(0xe1f5fe));
  p.R(-220, 50, 14, 110, H(0x90a4ae));
  p.RR(-195, 110, 60, 14, 7, H(0x90a4ae));
  p.R(-170, -125, 26, 30, H(0xffca28));
  p.R(170, -125, 26, 30, H(0xffca28));
}
void Sink(Pen& p) {
  p.RR(0, -90, 90, 200, 20, H(0xffffff));
  p.RR(0, 40, 260, 70, 30, H(0xffffff));
  p.RR(0, 55, 200, 30, 15, H(0xb3e5fc));
  p.R(0, 110, 16, 50, H(0x90a4ae));
  p.RR(-20, 130, 60, 14, 7, H(0x90a4ae));
  p.RR(60, 100, 40, 60, 10, H(0xce93d8));
}
void Duck(Pen& p) {
  p.C(-10, -20, 50, H(0xffeb3b));
  p.C(30, 25, 30, H(0xffeb3b));
  p.P({{52, 30}, {72, 22}, {52, 14}}, H(0xff9800));
  p.C(38, 32, 6, H(0x263238));
  p.P({{-60, -10}, {-30, 10}, {-40, -40}}, H(0xfdd835));
}

// --- study -------------------------------------------------------------------------------------

void Bookshelf(Pen& p) {
  p.RR(0, 0, 350, 610, 14, H(0x795548));
  const unsigned books[] = {0xe53935, 0x1e88e5, 0xfdd835, 0x43a047, 0x8e24aa, 0xfb8c00, 0x00897b};
  // Shelf centres run 210, 70, -70, -210. A board is centred 60 lower and is 14 thick, so its top
  // is at y - 53, which is where the books stand.
  for (int shelf = 0; shelf < 4; ++shelf) {
    const float y = 210 - shelf * 140.0f;
    p.R(0, y - 60, 310, 14, H(0x5d4037));
    float x = -145;
    for (int b = 0; b < 6; ++b) {
      // The remainders vary the books without random numbers, so the picture is the same each time
      // it is drawn. Widths are 32, 40 or 48 and each occurs twice among six books, so a row takes
      // 240 plus 6 × 4 = 264 and ends at x = 119, within the 310-wide board.
      const float w = 32 + ((b + shelf) % 3) * 8.0f;
      const float h = 90 + ((b * 7 + shelf) % 4) * 8.0f;
      p.R(x + w / 2, y - 53 + h / 2, w - 4, h, H(books[(b + shelf * 2) % 7]));
      x += w + 4;
    }
  }
}
void Window2(Pen& p) {
  p.RR(0, 0, 310, 290, 150, H(0xffffff));
  p.RR(0, -5, 270, 250, 130, H(0x1a237e));
  p.C(60, 50, 34, H(0xfff9c4));
  // Cuts the pale disc into a crescent by covering it with a shifted circle in the sky colour.
  // Changing the sky means changing this colour as well, or the cover becomes visible.
  p.C(76, 60, 30, H(0x1a237e));
  for (auto [x, y] : {std::pair{-70.0f, 60.0f}, {-20.0f, -40.0f}, {30.0f, 90.0f}, {80.0f, -60.0f}})
    p.C(x, y, 6, H(0xffffff));
  p.R(0, -5, 12, 250, H(0xffffff));
}
void Desk(Pen& p) {
  p.RR(0, 40, 390, 30, 10, H(0xa1887f));
  p.R(-170, -60, 24, 180, H(0x8d6e63));
  p.RR(110, -40, 150, 140, 10, H(0x8d6e63));
  p.RR(110, -20, 110, 30, 8, H(0xa1887f));
  p.RR(110, -75, 110, 30, 8, H(0xa1887f));
  // A lamp and a book on top.
  p.L(-110, 55, -80, 120, 8, H(0x455a64));
  p.P({{-100, 110}, {-40, 140}, {-60, 95}}, H(0x26a69a));
  p.RR(20, 70, 110, 24, 6, H(0xe53935));
}
void Globe(Pen& p) {
  p.RR(0, -85, 90, 18, 9, H(0x6d4c41));
  p.R(0, -60, 12, 40, H(0x8d6e63));
  p.C(0, 20, 70, H(0x42a5f5));
  p.C(-20, 40, 26, H(0x66bb6a));
  p.C(25, -5, 20, H(0x66bb6a));
  // Shares the centre of the sphere and lies just outside its radius of 70, so the two must move
  // together.
  p.Ring(0, 20, 78, 8, H(0xffb300));
}
void Armchair(Pen& p) {
  p.RR(0, 40, 240, 170, 50, H(0x26a69a));
  p.RR(-130, -30, 60, 150, 26, H(0x00897b));
  p.RR(130, -30, 60, 150, 26, H(0x00897b));
  p.RR(0, -50, 210, 70, 20, H(0x4db6ac));
  p.R(-120, -118, 18, 30, H(0x5d4037));
  p.R(120, -118, 18, 30, H(0x5d4037));
}

// --- playroom ----------------------------------------------------------------------------------

void Poster(Pen& p) {
  p.RR(0, 0, 290, 210, 10, H(0xffffff));
  p.R(0, 0, 260, 180, H(0x81d4fa));
  p.P({{-20, 60}, {40, 0}, {-20, -60}, {-80, 0}}, H(0xff7043));
  p.Line({{-20, -60}, {0, -90}, {30, -70}}, 5, H(0x455a64));
  for (auto [x, y] : {std::pair{70.0f, 50.0f}, {100.0f, -30.0f}}) p.C(x, y, 14, H(0xfff176));
}
void Shelf(Pen& p) {
  p.R(0, -60, 370, 18, H(0x8d6e63));
  p.C(-120, 0, 50, H(0xe53935));
  p.C(-120, 0, 18, H(0xffffff));
  p.RR(0, -5, 90, 90, 12, H(0x42a5f5));
  p.P({{90, -50}, {170, -50}, {130, 40}}, H(0xfdd835));
  p.RR(-30, 50, 40, 40, 6, H(0x66bb6a));
}
void Toybox(Pen& p) {
  p.RR(0, -30, 310, 180, 14, H(0x42a5f5));
  p.RR(0, 70, 330, 40, 12, H(0x1e88e5));
  p.C(0, -30, 36, H(0xfdd835));
  p.C(-90, 105, 30, H(0xe53935));
  p.RR(80, 100, 50, 50, 8, H(0x66bb6a));
}
void Horse(Pen& p) {
  // The rocker is drawn first so the legs stand on top of it, and the body then hides the upper
  // ends of the legs.
  p.Line({{-150, -120}, {-80, -140}, {0, -145}, {80, -140}, {150, -120}}, 18, H(0x8d6e63));
  p.L(-70, -130, -60, -30, 16, H(0xa1887f));
  p.L(70, -130, 60, -30, 16, H(0xa1887f));
  p.RR(0, -10, 200, 90, 40, H(0xffb74d));
  // Tilted by -25 degrees to lean right, towards the head at x = 130.
  p.l.AddRoundedRect({100, 60}, {70, 140}, 30, -25, H(0xffb74d));
  p.RR(130, 110, 90, 60, 26, H(0xffb74d));
  p.C(140, 120, 7, H(0x263238));
  p.Line({{80, 120}, {60, 70}, {70, 20}}, 16, H(0xe53935));
  p.Line({{-95, 10}, {-130, -20}, {-120, -60}}, 14, H(0xe53935));
  p.RR(-10, 40, 60, 20, 8, H(0x7e57c2));
}
void Blocks(Pen& p) {
  p.RR(-70, -30, 80, 80, 8, H(0xe53935));
  p.RR(20, -30, 80, 80, 8, H(0x42a5f5));
  p.RR(-25, 45, 80, 70, 8, H(0xfdd835));
  p.P({{70, -70}, {125, -70}, {97, -10}}, H(0x66bb6a));
}
void Teddy(Pen& p) {
  p.C(0, -40, 60, H(0xa1887f));
  p.C(0, 40, 45, H(0xa1887f));
  p.C(-35, 75, 18, H(0x8d6e63));
  p.C(35, 75, 18, H(0x8d6e63));
  p.C(0, 30, 18, H(0xd7ccc8));
  p.C(-15, 50, 5, H(0x263238));
  p.C(15, 50, 5, H(0x263238));
  p.C(-50, -80, 20, H(0x8d6e63));
  p.C(50, -80, 20, H(0x8d6e63));
  p.C(0, -40, 30, H(0xd7ccc8));
  p.P({{-14, 2}, {14, 2}, {0, -8}}, H(0xe53935));
}

// --- music room --------------------------------------------------------------------------------

void Discoball(Pen& p) {
  p.L(0, 120, 0, 50, 6, H(0xb0bec5));
  p.C(0, -10, 75, H(0xcfd8dc));
  // The bars shorten by 18 for every 20 away from the middle, from 150 down to 96, which roughly
  // follows the round outline without working out the chords. The second loop repeats the pattern
  // upright.
  for (int i = -3; i <= 3; ++i) p.R(0, -10 + i * 20.0f, 150 - std::abs(i) * 18.0f, 4, H(0x90a4ae));
  for (int i = -3; i <= 3; ++i) p.R(i * 20.0f, -10, 4, 150 - std::abs(i) * 18.0f, H(0x90a4ae));
  p.C(-25, 20, 12, H(0xffffff));
  p.C(30, -40, 7, H(0xfff59d));
}
void Records(Pen& p) {
  p.R(0, -80, 330, 16, H(0x8d6e63));
  p.R(0, 40, 330, 16, H(0x8d6e63));
  const unsigned sleeves[] = {0xe53935, 0xfdd835, 0x42a5f5, 0x66bb6a, 0xab47bc};
  // The sleeves span y = -72 to 32, which exactly fills the space between the two boards. Moving
  // either board means changing this height or centre.
  for (int i = 0; i < 5; ++i) p.R(-130 + i * 34.0f, -20, 28, 104, H(sleeves[i]));
  p.C(90, -20, 52, H(0x212121));
  p.C(90, -20, 16, H(0xff7043));
  p.C(-60, 95, 38, H(0x212121));
  p.C(-60, 95, 12, H(0x42a5f5));
}
void Speaker(Pen& p) {
  p.RR(0, 0, 210, 330, 20, H(0x37474f));
  p.C(0, 70, 56, H(0x263238));
  p.C(0, 70, 24, H(0x607d8b));
  p.C(0, -70, 74, H(0x263238));
  p.C(0, -70, 32, H(0x607d8b));
}
void Piano(Pen& p) {
  p.RR(0, 40, 450, 260, 20, H(0x212121));
  p.R(0, -40, 400, 70, H(0xffffff));
  for (float x = -180; x <= 180; x += 40) p.R(x, -40, 3, 70, H(0x9e9e9e));
  // Leaves out every third black key. x + 160 runs 0, 40, 80, 120 and so on, and a remainder of 80
  // is skipped, so x = -80, 40 and 160 stay empty and the rest stand in pairs.
  for (float x = -160; x <= 170; x += 40)
    if (static_cast<int>(x + 160) % 120 != 80) p.R(x, -25, 20, 40, H(0x212121));
  p.R(-180, -130, 24, 110, H(0x212121));
  p.R(180, -130, 24, 110, H(0x212121));
  p.RR(0, 130, 200, 30, 8, H(0xfff8e1));
  p.C(130, 110, 14, H(0xffca28));
}
void Drums(Pen& p) {
  p.C(0, -40, 100, H(0xe53935));
  p.C(0, -40, 78, H(0xfafafa));
  p.RR(-120, 40, 110, 70, 20, H(0x1e88e5));
  p.RR(120, 40, 110, 70, 20, H(0x1e88e5));
  p.L(-150, 140, -70, 120, 8, H(0xffca28));
  p.C(-150, 140, 36, H(0xffca28));
  p.L(110, 80, 150, 130, 6, H(0x8d6e63));
  p.L(130, 80, 160, 120, 6, H(0x8d6e63));
}
void Guitar(Pen& p) {
  // The neck is tilted by 20 degrees, and the head at (110, 50) lies 65 right and 25 up from the
  // neck's centre, an angle of about 21 degrees, so it continues the same line. Moving one without
  // the other breaks the guitar.
  p.l.AddRoundedRect({45, 25}, {160, 22}, 8, 20, H(0x6d4c41));
  p.C(-40, -20, 50, H(0xff8f00));
  p.C(0, -5, 38, H(0xff8f00));
  p.C(-30, -15, 14, H(0x3e2723));
  p.l.AddRoundedRect({110, 50}, {40, 30}, 8, 20, H(0x3e2723));
}

// --- others ------------------------------------------------------------------------------------

void Teleporter(Pen& p) {
  p.RR(0, -160, 220, 40, 20, H(0x5e35b1));
  // Three translucent layers around the same centre, each smaller and more opaque than the one
  // before, build a glow that is brightest in the middle.
  p.RR(0, 10, 180, 320, 90, H(0x7c4dff, 0.35f));
  p.RR(0, 10, 140, 280, 70, H(0xb388ff, 0.45f));
  p.RR(0, 10, 90, 230, 45, H(0xffffff, 0.55f));
  for (auto [x, y] : {std::pair{-60.0f, 120.0f}, {50.0f, 60.0f}, {-30.0f, -40.0f}, {60.0f, -90.0f}})
    p.C(x, y, 10, H(0xffffff));
}
void HandPoint(Pen& p) {
  p.RR(0, -20, 70, 80, 24, H(0xffe0b2));
  p.RR(-10, 40, 26, 90, 13, H(0xffe0b2));
  // A faint ring with the same centre and radius as the fingertip's rounding would suggest is
  // placed midway up the finger, at y = 40.
  p.Ring(-10, 40, 13, 3, H(0x8d6e63, 0.4f));
  p.RR(0, -45, 80, 26, 10, H(0x42a5f5));
}

}  // namespace

// Makes the pictures known to the library; a name must be registered here before content can show
// it from this set.
void RegisterRoomPictures(PictureLibrary& lib) {
  struct Room {
    const char* name;
    void (*draw)(Pen&);
  };
  for (const Room& room :
       {Room{"room_bedroom", Bedroom}, Room{"room_kitchen", Kitchen}, Room{"room_garden", Garden},
        Room{"room_living", Living}, Room{"room_bathroom", Bathroom}, Room{"room_study", Study},
        Room{"room_playroom", Playroom}, Room{"room_music", Music}})
    Register(lib, room.name, kW, kH, room.draw);

  struct Piece {
    const char* key;
    float w, h;
    void (*draw)(Pen&);
  };
  // The size is the canvas the function was drawn for, not a display size. Doubling a width here
  // without redrawing the shape would leave it filling half of its box.
  const Piece items[] = {
      {"window", 320, 320, Window},
      {"bed", 480, 300, Bed},
      {"lamp", 200, 360, Lamp},
      {"cupboard", 460, 240, Cupboard},
      {"fridge", 280, 560, Fridge},
      {"stove", 320, 360, Stove},
      {"clock", 200, 200, ClockPic},
      {"fence", 1000, 200, Fence},
      {"tree", 420, 620, Tree},
      {"flowers", 380, 180, Flowers},
      {"birdhouse", 200, 300, Birdhouse},
      {"painting", 340, 240, Painting},
      {"tv", 340, 260, Tv},
      {"sofa", 460, 280, Sofa},
      {"plant", 200, 360, Plant},
      {"rug", 640, 140, Rug},
      {"mirror", 260, 300, Mirror},
      {"towels", 300, 220, Towels},
      {"bathtub", 500, 280, Bathtub},
      {"sink", 280, 380, Sink},
      {"duck", 140, 120, Duck},
      {"bookshelf", 360, 620, Bookshelf},
      {"window2", 320, 300, Window2},
      {"desk", 400, 280, Desk},
      {"globe", 160, 200, Globe},
      {"armchair", 320, 280, Armchair},
      {"poster", 300, 220, Poster},
      {"shelf", 380, 200, Shelf},
      {"toybox", 320, 240, Toybox},
      {"horse", 320, 300, Horse},
      {"blocks", 260, 140, Blocks},
      {"teddy", 180, 200, Teddy},
      {"discoball", 180, 240, Discoball},
      {"records", 340, 240, Records},
      {"speaker", 220, 340, Speaker},
      {"piano", 460, 340, Piano},
      {"drums", 340, 300, Drums},
      {"guitar", 200, 170, Guitar},
  };
  for (const Piece& item : items) Item(lib, item.key, item.w, item.h, item.draw);
  // These two go through `Register`, so unlike the items they have no ruined look.
  Register(lib, "teleporter", 230, 380, Teleporter);
  Register(lib, "hand_point", 140, 140, HandPoint);
}

}  // namespace pq
