// The game's built-in drawings. Each draws in the unit box (-0.5 to 0.5, y up).
#include <cmath>
#include <vector>

#include "platform/ui/picture_library.h"

namespace pq {
namespace {

constexpr float kPi = 3.14159265358979f;
const Color kWhite{1, 1, 1, 1};

Color Hex(unsigned rgb, float alpha = 1.0f) { return Color::Hex(rgb, alpha); }

/// Fills a shape that every ray from `center` crosses once (stars, hearts).
void Fan(DrawList& l, Vec2 center, const std::vector<Vec2>& outline, Color color) {
  // Indices count from the vertices already in the list, so shapes can be appended one after
  // another. The modulo closes the outline: with 10 points, the last triangle joins point 9 to
  // point 0.
  int base = static_cast<int>(l.vertices.size());
  l.vertices.push_back({center, color});
  for (Vec2 p : outline) l.vertices.push_back({p, color});
  int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) l.indices.insert(l.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
}

// r holds the two half-axes, not the full width and height that AddRect takes.
void Ellipse(DrawList& l, Vec2 c, Vec2 r, Color color, int segments = 32) {
  std::vector<Vec2> pts;
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * i / segments;
    pts.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
  }
  l.AddConvexPolygon(pts, color);
}

// Even points lie on the outer radius and odd ones on the inner, half a turn divided by tips
// apart: 5 tips give 10 points 36 degrees apart. Starting at 90 degrees puts the first tip
// straight up when rotationDeg is 0. The outline is concave between tips, so it needs Fan to fill
// it.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips, float rotationDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < tips * 2; ++i) {
    float a = (90.0f + rotationDeg) * kDegToRad + kPi * i / tips;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

/// A thick arc from angle a0 to a1 (degrees, counter-clockwise).
void Arc(DrawList& l, Vec2 c, float radius, float width, float a0, float a1, Color color) {
  // One step per 8 degrees, with a minimum of four so short arcs still look curved: 180 degrees
  // gives 22 steps, and 20 degrees would give 2 but gets 4. The width is centred on the radius, so
  // the arc reaches radius + width / 2, which callers must fit into the unit box.
  int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 8.0f));
  float ri = radius - width * 0.5f, ro = radius + width * 0.5f;
  int base = static_cast<int>(l.vertices.size());
  // The end angle is included, so there is one more pair of points than steps. The strip stays
  // open and is not joined back to its start.
  for (int i = 0; i <= steps; ++i) {
    float a = (a0 + (a1 - a0) * i / steps) * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    l.vertices.push_back({c + d * ri, color});
    l.vertices.push_back({c + d * ro, color});
  }
  // Vertices come in pairs, inner then outer, so step i starts at base + 2 * i. Its four corners p
  // to p + 3 make two triangles that share the edge from p to p + 3.
  for (int i = 0; i < steps; ++i) {
    int p = base + 2 * i;
    l.indices.insert(l.indices.end(), {p, p + 1, p + 3, p, p + 3, p + 2});
  }
}

/// A disc whose colour fades to transparent at its edge.
void Glow(DrawList& l, Vec2 c, float radius, Color color, int segments = 32) {
  // The fade comes from vertex colours alone: the centre has the full colour and the rim the same
  // colour at alpha 0, blended across each triangle.
  int base = static_cast<int>(l.vertices.size());
  l.vertices.push_back({c, color});
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * i / segments;
    l.vertices.push_back({c + Vec2{std::cos(a), std::sin(a)} * radius, color.WithAlpha(0.0f)});
  }
  for (int i = 0; i < segments; ++i)
    l.indices.insert(l.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % segments});
}

// The curve is 32 units wide and runs from y = -17 to about 12. Adding 2 roughly centres it, and
// dividing by 34 keeps it within size: 0.92 gives a width of 32 / 34 * 0.92, about 0.87. The notch
// at the top (t = 0, y = 5) makes the outline concave, hence Fan.
void Heart(DrawList& l, Vec2 c, float size, Color color) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 48; ++i) {
    float t = 2.0f * kPi * i / 48;
    float x = 16.0f * std::pow(std::sin(t), 3.0f);
    float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back({c.x + x / 34.0f * size, c.y + (y + 2.0f) / 34.0f * size});
  }
  Fan(l, c, pts, color);
}

// Every measure is a share of r, so a coin scales as a whole. Later layers cover earlier ones. The
// highlight spans 0.69 r to 0.77 r, which keeps it on the bright band between the discs of 0.62 r
// and 0.84 r.
void Coin(DrawList& l, Vec2 c, float r) {
  l.AddCircle(c, r, Hex(0xd98e04), 40);
  l.AddCircle(c, r * 0.84f, Hex(0xffc83d), 40);
  l.AddCircle(c, r * 0.62f, Hex(0xf5a623), 40);
  l.AddRoundedRect(c, {r * 0.22f, r * 0.72f}, r * 0.1f, 0.0f, Hex(0xffe07a));
  Arc(l, c, r * 0.73f, r * 0.08f, 100.0f, 170.0f, Hex(0xffffff, 0.6f));
}

// The face has a fixed place and size, so callers fit ears, hair or headgear around a disc of
// radius 0.36 at (0, -0.02). Whatever belongs behind the head must be drawn before this call, and
// whatever lies on it afterwards. The mouth arc runs from 200 to 340 degrees through 270, the
// lowest point, which makes it a smile.
void Face(DrawList& l, Color skin, Color dark) {
  l.AddCircle({0, -0.02f}, 0.36f, skin, 40);
  l.AddCircle({-0.13f, 0.03f}, 0.075f, kWhite, 20);
  l.AddCircle({0.13f, 0.03f}, 0.075f, kWhite, 20);
  l.AddCircle({-0.12f, 0.02f}, 0.04f, dark, 16);
  l.AddCircle({0.14f, 0.02f}, 0.04f, dark, 16);
  Arc(l, {0, -0.08f}, 0.13f, 0.035f, 200.0f, 340.0f, dark);
}

void DrawDice(DrawList& l) {
  // The translucent shadow goes first, shifted right and down, so the body covers all but its
  // edge.
  l.AddRoundedRect({0.02f, -0.03f}, {0.86f, 0.86f}, 0.16f, 0.0f, Hex(0x000000, 0.2f));
  l.AddRoundedRect({0, 0}, {0.86f, 0.86f}, 0.16f, 0.0f, Hex(0xe8e8f0));
  l.AddRoundedRect({0, 0.02f}, {0.8f, 0.8f}, 0.14f, 0.0f, kWhite);
  // The pips are centred on y = 0.02 like the white face, not on 0. The middle one has x written
  // as exactly 0, so the comparison below safely picks it out for red.
  const Vec2 pips[5] = {{-0.2f, 0.22f}, {0.2f, 0.22f}, {0, 0.02f}, {-0.2f, -0.18f}, {0.2f, -0.18f}};
  for (Vec2 p : pips) l.AddCircle(p, 0.075f, p.x == 0 ? Hex(0xe53950) : Hex(0x2d3142), 20);
}

void DrawHammer(DrawList& l) {
  // The handle leans to the right; the head sits across its top end.
  l.AddRoundedRect({-0.08f, -0.08f}, {0.13f, 0.76f}, 0.05f, -40.0f, Hex(0x8d5524));
  l.AddRect({-0.07f, -0.09f}, {0.04f, 0.7f}, -40.0f, Hex(0xb07036));
  // The head is wide where the handle is tall, so the same -40 degree turn keeps them at right
  // angles. Changing the lean means changing the angle in all four calls.
  l.AddRoundedRect({0.16f, 0.2f}, {0.62f, 0.26f}, 0.05f, -40.0f, Hex(0x6b7280));
  l.AddRoundedRect({0.17f, 0.22f}, {0.56f, 0.1f}, 0.04f, -40.0f, Hex(0x9ca3af));
}

// The first two polygons meet along y = 0.12 and form the whole outline. The other three lie
// inside it as facets and shine, so they must come later.
void DrawJewel(DrawList& l) {
  l.AddConvexPolygon({{-0.42f, 0.12f}, {-0.22f, 0.36f}, {0.22f, 0.36f}, {0.42f, 0.12f}}, Hex(0x4fc3f7));
  l.AddConvexPolygon({{-0.42f, 0.12f}, {0.42f, 0.12f}, {0, -0.42f}}, Hex(0x0288d1));
  l.AddConvexPolygon({{-0.14f, 0.12f}, {0.14f, 0.12f}, {0, -0.42f}}, Hex(0x29b6f6));
  l.AddConvexPolygon({{-0.22f, 0.36f}, {-0.08f, 0.12f}, {-0.3f, 0.12f}}, Hex(0xb3e5fc));
  l.AddConvexPolygon({{-0.05f, 0.33f}, {0.12f, 0.33f}, {0.03f, 0.2f}}, Hex(0xffffff, 0.8f));
}

// The arc ends at y = 0.08 and the body reaches up to -0.16 + 0.25 = 0.09, so the body, drawn
// later, covers the joint.
void DrawLock(DrawList& l) {
  Arc(l, {0, 0.08f}, 0.2f, 0.09f, 0.0f, 180.0f, Hex(0x9ca3af));
  l.AddRect({-0.2f, 0.02f}, {0.09f, 0.14f}, 0.0f, Hex(0x9ca3af));
  l.AddRect({0.2f, 0.02f}, {0.09f, 0.14f}, 0.0f, Hex(0x9ca3af));
  l.AddRoundedRect({0, -0.16f}, {0.64f, 0.5f}, 0.08f, 0.0f, Hex(0xf5a623));
  l.AddRoundedRect({0, -0.12f}, {0.58f, 0.38f}, 0.06f, 0.0f, Hex(0xffc83d));
  l.AddCircle({0, -0.1f}, 0.07f, Hex(0x5b3a00), 16);
  l.AddRect({0, -0.2f}, {0.05f, 0.14f}, 0.0f, Hex(0x5b3a00));
}

// The lid reaches down to y = -0.04 and the box up to 0.05. Drawing the box second hides the
// bottom of the lid's rounded corners.
void DrawChest(DrawList& l) {
  l.AddRoundedRect({0, 0.12f}, {0.86f, 0.32f}, 0.12f, 0.0f, Hex(0x8d5524));
  l.AddRect({0, -0.16f}, {0.86f, 0.42f}, 0.0f, Hex(0xa0652e));
  l.AddRect({0, -0.02f}, {0.86f, 0.05f}, 0.0f, Hex(0x5d3a1a));
  for (float x : {-0.3f, 0.3f}) l.AddRect({x, -0.02f}, {0.09f, 0.72f}, 0.0f, Hex(0xffc83d));
  l.AddRoundedRect({0, -0.04f}, {0.16f, 0.2f}, 0.03f, 0.0f, Hex(0xffc83d));
  l.AddCircle({0, -0.06f}, 0.03f, Hex(0x5d3a1a), 12);
}

void DrawSword(DrawList& l) {
  l.AddConvexPolygon({{-0.06f, -0.1f}, {0.06f, -0.1f}, {0.06f, 0.36f}, {0, 0.46f}, {-0.06f, 0.36f}}, Hex(0xcfd8dc));
  // This repeats the right half of the blade in a lighter colour, so a change to the tip or the
  // right edge must be made in both polygons.
  l.AddConvexPolygon({{0, -0.1f}, {0.06f, -0.1f}, {0.06f, 0.36f}, {0, 0.46f}}, Hex(0xeceff1));
  l.AddRoundedRect({0, -0.13f}, {0.38f, 0.07f}, 0.03f, 0.0f, Hex(0xf5a623));
  l.AddRect({0, -0.28f}, {0.07f, 0.24f}, 0.0f, Hex(0x8d5524));
  l.AddCircle({0, -0.42f}, 0.06f, Hex(0xf5a623), 16);
}

void DrawGift(DrawList& l) {
  l.AddRect({0, -0.14f}, {0.7f, 0.5f}, 0.0f, Hex(0xe53950));
  l.AddRect({0, 0.16f}, {0.8f, 0.16f}, 0.0f, Hex(0xff5c6f));
  l.AddRect({0, -0.06f}, {0.12f, 0.76f}, 0.0f, Hex(0xffc83d));
  // Both loops of the bow start at (0, 0.24), the top edge of the lid (0.16 + 0.08).
  l.AddConvexPolygon({{0, 0.24f}, {-0.26f, 0.42f}, {-0.3f, 0.28f}}, Hex(0xffc83d));
  l.AddConvexPolygon({{0, 0.24f}, {0.3f, 0.28f}, {0.26f, 0.42f}}, Hex(0xffc83d));
}

// Each Fan centre repeats the centre given to StarPoints, because the fill relies on seeing the
// whole outline from there. The smaller star is shifted up and left to look like a reflection.
void DrawStar(DrawList& l, Color fill, Color shine) {
  Fan(l, {0, -0.02f}, StarPoints({0, -0.02f}, 0.48f, 0.21f, 5, 0.0f), fill);
  Fan(l, {-0.04f, 0.04f}, StarPoints({-0.04f, 0.04f}, 0.22f, 0.1f, 5, 0.0f), shine);
}

void DrawTrophy(DrawList& l) {
  l.AddConvexPolygon({{-0.3f, 0.4f}, {0.3f, 0.4f}, {0.2f, 0.0f}, {0.06f, -0.1f}, {-0.06f, -0.1f}, {-0.2f, 0.0f}}, Hex(0xffc83d));
  Arc(l, {-0.3f, 0.22f}, 0.12f, 0.06f, 90.0f, 270.0f, Hex(0xf5a623));
  // Starting at -90 takes the arc through 0, so it bulges right. The left handle goes from 90 to
  // 270 through 180 and bulges left.
  Arc(l, {0.3f, 0.22f}, 0.12f, 0.06f, -90.0f, 90.0f, Hex(0xf5a623));
  l.AddRect({0, -0.2f}, {0.1f, 0.2f}, 0.0f, Hex(0xf5a623));
  l.AddRoundedRect({0, -0.36f}, {0.44f, 0.14f}, 0.04f, 0.0f, Hex(0x8d5524));
  l.AddConvexPolygon({{-0.16f, 0.36f}, {-0.08f, 0.36f}, {-0.1f, 0.08f}}, Hex(0xffffff, 0.6f));
}

void DrawWheel(DrawList& l) {
  const unsigned colours[8] = {0xe53950, 0xffc83d, 0x4caf50, 0x29b6f6, 0xab47bc, 0xff7043, 0x26c6da, 0xfdd835};
  l.AddCircle({0, 0}, 0.5f, Hex(0x6d3b0e), 64);
  for (int i = 0; i < 8; ++i) {
    std::vector<Vec2> wedge{{0, 0}};
    for (int k = 0; k <= 8; ++k) {
      // The 67.5 puts the middle of wedge 0 at the top: it runs from 67.5 to 112.5 degrees, and
      // later wedges follow counter-clockwise. Code that turns the wheel to a given wedge depends
      // on this layout.
      float a = (45.0f * i + 45.0f * k / 8.0f + 67.5f) * kDegToRad;
      wedge.push_back({std::cos(a) * 0.44f, std::sin(a) * 0.44f});
    }
    l.AddConvexPolygon(wedge, Hex(colours[i]));
  }
  // The dots sit 22.5 degrees apart at radius 0.47, midway across the rim left visible between the
  // wedges (0.44) and the outer edge (0.5).
  for (int i = 0; i < 16; ++i) {
    float a = 2.0f * kPi * i / 16;
    l.AddCircle({std::cos(a) * 0.47f, std::sin(a) * 0.47f}, 0.018f, Hex(0xfff3c4), 8);
  }
  // The hub comes last to cover the point where the wedges meet.
  l.AddCircle({0, 0}, 0.08f, Hex(0xffc83d), 24);
  l.AddCircle({0, 0}, 0.04f, Hex(0xd98e04), 16);
}

void DrawSpinner(DrawList& l) {
  for (int i = 0; i < 10; ++i) {
    // Dot 0 is at the top and the rest follow clockwise, 36 degrees apart. Radius falls from 0.09
    // to 0.045 and alpha from 1 to 0.19, so more dots would need smaller steps to stay above zero.
    float a = kPi * 0.5f - 2.0f * kPi * i / 10;
    l.AddCircle({std::cos(a) * 0.36f, std::sin(a) * 0.36f}, 0.09f - 0.005f * i, Hex(0xffffff, 1.0f - 0.09f * i), 16);
  }
}

void DrawBubble(DrawList& l) {
  l.AddRoundedRect({0, 0.08f}, {0.96f, 0.76f}, 0.2f, 0.0f, kWhite);
  // The tail starts at y = -0.28, slightly above the body's lower edge at -0.30, so no gap shows.
  l.AddConvexPolygon({{-0.2f, -0.28f}, {0.02f, -0.28f}, {-0.26f, -0.48f}}, kWhite);
}

void DrawClock(DrawList& l) {
  l.AddCircle({0, 0}, 0.46f, Hex(0x29b6f6), 40);
  l.AddCircle({0, 0}, 0.38f, kWhite, 40);
  // The longer hand points up and the shorter one right, for three o'clock.
  l.AddLine({0, 0}, {0, 0.26f}, 0.06f, Hex(0x2d3142));
  l.AddLine({0, 0}, {0.18f, 0}, 0.06f, Hex(0x2d3142));
  l.AddCircle({0, 0}, 0.05f, Hex(0xe53950), 12);
}

void DrawCalendar(DrawList& l) {
  l.AddRoundedRect({0, -0.04f}, {0.84f, 0.8f}, 0.08f, 0.0f, kWhite);
  l.AddRoundedRect({0, 0.26f}, {0.84f, 0.2f}, 0.08f, 0.0f, Hex(0xe53950));
  // Squares off the header's lower corners: their rounding of 0.08 spans y from 0.16 to 0.24,
  // exactly this strip.
  l.AddRect({0, 0.2f}, {0.84f, 0.08f}, 0.0f, Hex(0xe53950));
  for (float x : {-0.22f, 0.22f}) l.AddRoundedRect({x, 0.38f}, {0.07f, 0.16f}, 0.03f, 0.0f, Hex(0x2d3142));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      l.AddRect({-0.22f + 0.22f * c, -0.02f - 0.2f * r}, {0.12f, 0.12f}, 0.0f, Hex(0x9ca3af));
}

// --- white symbols, tinted by their image -----------------------------------------------------

void DrawPlay(DrawList& l) { l.AddConvexPolygon({{-0.26f, 0.36f}, {-0.26f, -0.36f}, {0.38f, 0}}, kWhite); }

void DrawHome(DrawList& l) {
  l.AddConvexPolygon({{-0.44f, 0.02f}, {0, 0.42f}, {0.44f, 0.02f}}, kWhite);
  // The walls reach y = 0.03, just over the roof's base at 0.02, so the two join without a seam.
  l.AddRect({0, -0.18f}, {0.6f, 0.42f}, 0.0f, kWhite);
  l.AddRect({0.26f, 0.26f}, {0.1f, 0.2f}, 0.0f, kWhite);
}

// The arc covers 290 degrees and leaves a gap from 0 to 70. Its 70 degree end, near (0.10, 0.28),
// lies inside the arrowhead, whose tip points right into the gap.
void DrawReplay(DrawList& l) {
  Arc(l, {0, 0}, 0.3f, 0.12f, 70.0f, 360.0f, kWhite);
  l.AddConvexPolygon({{0.02f, 0.44f}, {0.02f, 0.12f}, {0.24f, 0.28f}}, kWhite);
}

void DrawSkip(DrawList& l) {
  l.AddConvexPolygon({{-0.42f, 0.3f}, {-0.42f, -0.3f}, {0.0f, 0}}, kWhite);
  // The second triangle starts 0.04 inside the first, and its tip at x = 0.36 touches the bar's
  // left edge (0.4 - 0.04).
  l.AddConvexPolygon({{-0.04f, 0.3f}, {-0.04f, -0.3f}, {0.36f, 0}}, kWhite);
  l.AddRect({0.4f, 0}, {0.08f, 0.6f}, 0.0f, kWhite);
}

void DrawClose(DrawList& l) {
  // A rounding of half the thickness gives each bar fully round ends.
  l.AddRoundedRect({0, 0}, {0.8f, 0.16f}, 0.08f, 45.0f, kWhite);
  l.AddRoundedRect({0, 0}, {0.8f, 0.16f}, 0.08f, -45.0f, kWhite);
}

void DrawCheck(DrawList& l) {
  l.AddPolyline({{-0.34f, 0.02f}, {-0.1f, -0.24f}, {0.36f, 0.3f}}, 0.16f, kWhite);
}

void DrawPlus(DrawList& l) {
  l.AddRoundedRect({0, 0}, {0.7f, 0.18f}, 0.08f, 0.0f, kWhite);
  l.AddRoundedRect({0, 0}, {0.18f, 0.7f}, 0.08f, 0.0f, kWhite);
}

// direction is 1 for right or -1 for left and mirrors the shape by its x values. The shaft mirrors
// only its centre, since its width must stay positive. For 1 it ends at x = -0.01, past the head's
// base at -0.06, so they overlap.
void DrawArrow(DrawList& l, float direction) {
  l.AddConvexPolygon({{0.34f * direction, 0}, {-0.06f * direction, 0.38f}, {-0.06f * direction, -0.38f}}, kWhite);
  l.AddRect({-0.18f * direction, 0}, {0.34f, 0.22f}, 0.0f, kWhite);
}

void DrawVideo(DrawList& l) {
  l.AddRoundedRect({-0.08f, 0}, {0.58f, 0.46f}, 0.08f, 0.0f, kWhite);
  l.AddConvexPolygon({{0.2f, 0}, {0.44f, 0.2f}, {0.44f, -0.2f}}, kWhite);
}

void DrawSettings(DrawList& l) {
  // Each bar passes through the centre and makes two teeth, so four bars 45 degrees apart give
  // eight. They reach 0.46 and stick out 0.12 beyond the disc.
  for (int i = 0; i < 4; ++i) l.AddRoundedRect({0, 0}, {0.2f, 0.92f}, 0.04f, 45.0f * i, kWhite);
  l.AddCircle({0, 0}, 0.34f, kWhite, 32);
  // Translucent black laid on top, not a hole: what is behind the picture does not show through.
  l.AddCircle({0, 0}, 0.13f, Hex(0x000000, 0.35f), 24);
}

void DrawSound(DrawList& l) {
  l.AddRect({-0.3f, 0}, {0.16f, 0.28f}, 0.0f, kWhite);
  l.AddConvexPolygon({{-0.24f, 0.14f}, {0.04f, 0.38f}, {0.04f, -0.38f}, {-0.24f, -0.14f}}, kWhite);
  // Both waves share a centre at the cone's wide edge, so they stay parallel. The outer one
  // reaches x = 0.04 + 0.34 + 0.03 = 0.41.
  Arc(l, {0.04f, 0}, 0.2f, 0.06f, -50.0f, 50.0f, kWhite);
  Arc(l, {0.04f, 0}, 0.34f, 0.06f, -50.0f, 50.0f, kWhite);
}

void DrawMusic(DrawList& l) {
  Ellipse(l, {-0.2f, -0.26f}, {0.13f, 0.1f}, kWhite);
  Ellipse(l, {0.26f, -0.18f}, {0.13f, 0.1f}, kWhite);
  // Each stem starts at the height of its note's centre and lines up with the note's right edge:
  // -0.2 + 0.13 = -0.1 + 0.03 = -0.07. The beam's upper corners match the stem tops at 0.38 and
  // 0.46, so these numbers must move together.
  l.AddRect({-0.1f, 0.06f}, {0.06f, 0.64f}, 0.0f, kWhite);
  l.AddRect({0.36f, 0.14f}, {0.06f, 0.64f}, 0.0f, kWhite);
  l.AddConvexPolygon({{-0.13f, 0.38f}, {0.39f, 0.46f}, {0.39f, 0.32f}, {-0.13f, 0.24f}}, kWhite);
}

// --- numbered families ------------------------------------------------------------------------

const unsigned kPalette[10] = {0x42a5f5, 0xef5350, 0x66bb6a, 0xffca28, 0xab47bc,
                               0xff7043, 0x26c6da, 0xec407a, 0x8d6e63, 0x78909c};

/// An outfit: a shirt in the pack's colour with a pattern that changes every ten packs.
void DrawPack(DrawList& l, int index) {
  // The trim is three palette places on, so it differs from the main colour. Pack 42 takes colour
  // 2 with trim 5. The index must not be negative, or the remainder would fall outside the
  // palette.
  Color main = Hex(kPalette[index % 10]);
  Color trim = Hex(kPalette[(index + 3) % 10]);
  l.AddConvexPolygon({{-0.46f, 0.18f}, {-0.24f, 0.38f}, {-0.16f, 0.2f}, {-0.3f, 0.04f}}, main);
  l.AddConvexPolygon({{0.46f, 0.18f}, {0.3f, 0.04f}, {0.16f, 0.2f}, {0.24f, 0.38f}}, main);
  l.AddConvexPolygon({{-0.26f, 0.36f}, {-0.1f, 0.4f}, {0.1f, 0.4f}, {0.26f, 0.36f}, {0.28f, -0.42f}, {-0.28f, -0.42f}}, main);
  // The lower half of a ring, hung from the neckline at y = 0.4, forms the collar.
  Arc(l, {0, 0.4f}, 0.1f, 0.05f, 180.0f, 360.0f, trim);
  // Packs 0 to 9 get a band, 10 to 19 a star, 20 to 29 a disc, and 30 starts again with the band.
  // Together with the colours, a look repeats after 30 packs.
  switch ((index / 10) % 3) {
    case 0: l.AddRect({0, -0.08f}, {0.56f, 0.1f}, 0.0f, trim); break;
    case 1: Fan(l, {0, -0.04f}, StarPoints({0, -0.04f}, 0.16f, 0.07f, 5, 0.0f), trim); break;
    default: l.AddCircle({0, -0.04f}, 0.12f, trim, 24); break;
  }
}

/// A pet's face: a cat, a dog or a bear in the pet's colour.
void DrawPet(DrawList& l, int index) {
  // The offset of 5 gives a pet a different colour from the pack of the same number. Pet 7 has
  // colour 2 and, as 7 % 3 is 1, a dog's ears.
  Color fur = Hex(kPalette[(index + 5) % 10]);
  Color inner = Hex(0xffe0d0);
  Color dark = Hex(0x2d3142);
  // Ears come before the head so that its disc covers their inner ends.
  switch (index % 3) {
    case 0:
      l.AddConvexPolygon({{-0.36f, 0.1f}, {-0.3f, 0.46f}, {-0.06f, 0.26f}}, fur);
      l.AddConvexPolygon({{0.36f, 0.1f}, {0.06f, 0.26f}, {0.3f, 0.46f}}, fur);
      break;
    case 1:
      Ellipse(l, {-0.34f, 0.06f}, {0.1f, 0.22f}, fur.WithAlpha(1.0f));
      Ellipse(l, {0.34f, 0.06f}, {0.1f, 0.22f}, fur);
      break;
    default:
      l.AddCircle({-0.26f, 0.28f}, 0.12f, fur, 20);
      l.AddCircle({0.26f, 0.28f}, 0.12f, fur, 20);
      break;
  }
  l.AddCircle({0, -0.04f}, 0.36f, fur, 40);
  Ellipse(l, {0, -0.16f}, {0.18f, 0.13f}, inner);
  l.AddCircle({-0.13f, 0.04f}, 0.05f, dark, 16);
  l.AddCircle({0.13f, 0.04f}, 0.05f, dark, 16);
  Ellipse(l, {0, -0.1f}, {0.05f, 0.035f}, dark, 16);
}

}  // namespace

// Register runs each draw function at once, so a picture's shapes are fixed here. Names registered
// later replace these, which lets game code override a built-in picture.
void RegisterBuiltInPictures(PictureLibrary& lib) {
  const Vec2 icon{128, 128};
  lib.Register("white", icon, [](DrawList& l) { l.AddRect({0, 0}, {1, 1}, 0.0f, kWhite); });
  lib.Register("circle", icon, [](DrawList& l) { l.AddCircle({0, 0}, 0.5f, kWhite, 48); });
  lib.Register("rounded", icon, [](DrawList& l) { l.AddRoundedRect({0, 0}, {1, 1}, 0.2f, 0.0f, kWhite); });
  lib.Register("ring", icon, [](DrawList& l) { l.AddRing({0, 0}, 0.45f, 0.1f, kWhite, 48); });
  lib.Register("glow", icon, [](DrawList& l) { Glow(l, {0, 0}, 0.5f, kWhite); });
  lib.Register("shadow", icon, [](DrawList& l) { Glow(l, {0, 0}, 0.5f, Hex(0x000000, 0.5f)); });

  lib.Register("coin", icon, [](DrawList& l) { Coin(l, {0, 0}, 0.46f); });
  lib.Register("big_coin", icon, [](DrawList& l) {
    Coin(l, {-0.14f, -0.12f}, 0.3f);
    Coin(l, {0.16f, -0.1f}, 0.3f);
    Coin(l, {0.0f, 0.16f}, 0.32f);
  });
  lib.Register("coins", icon, [](DrawList& l) {
    // Layers rise by 0.14 but are 0.16 high, so each overlaps the one below by 0.02. The top one
    // is centred at -0.3 + 0.42 = 0.12.
    for (int i = 0; i < 4; ++i) {
      l.AddRoundedRect({0, -0.3f + 0.14f * i}, {0.7f, 0.16f}, 0.08f, 0.0f, Hex(0xd98e04));
      l.AddRoundedRect({0, -0.29f + 0.14f * i}, {0.64f, 0.1f}, 0.05f, 0.0f, Hex(0xffc83d));
    }
    Coin(l, {0.18f, 0.22f}, 0.24f);
  });
  lib.Register("hammer", icon, DrawHammer);
  lib.Register("dice", icon, DrawDice);
  lib.Register("jewel", icon, DrawJewel);
  lib.Register("heart", icon, [](DrawList& l) {
    Heart(l, {0, -0.02f}, 0.92f, Hex(0xe53950));
    Ellipse(l, {-0.2f, 0.16f}, {0.08f, 0.05f}, Hex(0xffffff, 0.55f), 16);
  });
  // The smaller heart on the same centre leaves the larger one visible as a border.
  lib.Register("heart_empty", icon, [](DrawList& l) {
    Heart(l, {0, -0.02f}, 0.92f, Hex(0x5b6170));
    Heart(l, {0, -0.02f}, 0.7f, Hex(0x3a3f4b));
  });
  lib.Register("lock", icon, DrawLock);
  lib.Register("chest", icon, DrawChest);
  lib.Register("sword", icon, DrawSword);
  lib.Register("gift", icon, DrawGift);
  lib.Register("star", icon, [](DrawList& l) { DrawStar(l, Hex(0xffc83d), Hex(0xffe58a)); });
  lib.Register("star_empty", icon, [](DrawList& l) { DrawStar(l, Hex(0x5b6170), Hex(0x6b7280)); });
  lib.Register("trophy", icon, DrawTrophy);
  // The larger native size changes only the suggested display size; the drawing still uses the
  // unit box.
  lib.Register("wheel", {512, 512}, DrawWheel);
  lib.Register("spinner", icon, DrawSpinner);
  // This box is wider than high, so at native size shapes are stretched sideways by 1.25.
  lib.Register("bubble", {160, 128}, DrawBubble);
  lib.Register("clock", icon, DrawClock);
  lib.Register("calendar", icon, DrawCalendar);
  lib.Register("goblin", icon, [](DrawList& l) {
    l.AddConvexPolygon({{-0.3f, 0.08f}, {-0.5f, 0.26f}, {-0.26f, -0.06f}}, Hex(0x5fa83a));
    l.AddConvexPolygon({{0.3f, 0.08f}, {0.26f, -0.06f}, {0.5f, 0.26f}}, Hex(0x5fa83a));
    Face(l, Hex(0x7cc242), Hex(0x1b3a12));
  });
  lib.Register("princess", icon, [](DrawList& l) {
    // The hair disc is larger than the face (0.42 against 0.36) and goes first, so it shows around
    // the head.
    l.AddCircle({0, 0.02f}, 0.42f, Hex(0xf4b400), 40);
    Face(l, Hex(0xffd6c2), Hex(0x6d2a3b));
    l.AddConvexPolygon({{-0.2f, 0.3f}, {-0.22f, 0.48f}, {-0.1f, 0.38f}, {0, 0.5f}, {0.1f, 0.38f}, {0.22f, 0.48f}, {0.2f, 0.3f}}, Hex(0xff6fb5));
  });
  lib.Register("hero", icon, [](DrawList& l) {
    Face(l, Hex(0xffd6c2), Hex(0x1d3557));
    // The centre and radius repeat those of the disc in Face, so the band follows the head's edge,
    // from 0.30 to 0.42.
    Arc(l, {0, -0.02f}, 0.36f, 0.12f, 10.0f, 170.0f, Hex(0x1e88e5));
    l.AddRect({0, 0.3f}, {0.08f, 0.2f}, 0.0f, Hex(0xe53950));
  });

  lib.Register("play", icon, DrawPlay);
  lib.Register("home", icon, DrawHome);
  lib.Register("replay", icon, DrawReplay);
  lib.Register("skip", icon, DrawSkip);
  lib.Register("close", icon, DrawClose);
  lib.Register("check", icon, DrawCheck);
  lib.Register("plus", icon, DrawPlus);
  lib.Register("arrow_left", icon, [](DrawList& l) { DrawArrow(l, -1.0f); });
  lib.Register("arrow_right", icon, [](DrawList& l) { DrawArrow(l, 1.0f); });
  lib.Register("video", icon, DrawVideo);
  lib.Register("settings", icon, DrawSettings);
  lib.Register("sound", icon, DrawSound);
  lib.Register("music", icon, DrawMusic);

  // Families are only stored here; DrawPack runs with 3 when "pack_3" is first looked up.
  lib.RegisterFamily("pack_", {256, 256}, DrawPack);
  lib.RegisterFamily("pet_", {256, 256}, DrawPet);
}

}  // namespace pq
