/*
 * Draws small cartoon figures from simple shapes, with no stored artwork. An animation name gives
 * a pose style, the style and a time give a pose, and PaintFigure combines that pose with a look.
 * It settles the colours first, then draws the parts through a Rig, which moves each part by the
 * pose and tints it before adding it to the draw list. Parts are added from back to front, so the
 * order of the drawing calls decides what covers what.
 */
#include "platform/ui/figure_painter.h"

#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace pq {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Hand-picked outfits for the first packs: a hat and band, then shirt, trousers and belt.
constexpr unsigned kPackColors[][5] = {
    {0xd83a3a, 0xffffff, 0xe85d5d, 0x2b2b3a, 0x1a1a1a},  // 1 red
    {0x2e9e4f, 0xf2d24b, 0x44b865, 0x5a3b1c, 0xf2d24b},  // 2 forest
    {0x1f2a44, 0xc9a227, 0x2d3e66, 0x1f2a44, 0xc9a227},  // 3 navy officer
    {0xf28c28, 0x3b2a1a, 0xf5a54a, 0x3b5ba5, 0x3b2a1a},  // 4 orange
    {0x7b3fa0, 0xf7c6ff, 0x9a5bc4, 0x2e1f3d, 0xf7c6ff},  // 5 violet
    {0x1b1b1b, 0xd81f26, 0x2a2a2a, 0x111111, 0xd81f26},  // 6 ninja
    {0xf5f5f5, 0x2d7dd2, 0xe6eef7, 0x2d7dd2, 0x8a8f99},  // 7 sailor
    {0xc9a227, 0x7a1f1f, 0xe0be4a, 0x7a1f1f, 0x5a3b1c},  // 8 golden
    {0x13a3a3, 0xffe066, 0x2ec4c4, 0x0b5e5e, 0xffe066},  // 9 teal
    {0x8b5a2b, 0x3e2a14, 0xa4703e, 0x4d6b2f, 0x3e2a14},  // 10 ranger
    {0xff6fb5, 0xffffff, 0xff93c8, 0x6b2d5c, 0xffffff},  // 11 candy
    {0x5b6470, 0xe8e8e8, 0x7b8592, 0x30353c, 0xe8e8e8},  // 12 steel
};
// Counted from the table, so adding a row also moves that pack number from computed colours to the
// hand-picked ones.
constexpr int kPackTable = static_cast<int>(sizeof(kPackColors) / sizeof(kPackColors[0]));

// Hue is a fraction of a full turn and wraps, so callers may pass h + 0.5 unchecked. The turn has
// six sectors; i picks one and f is the position inside it. For h 0.5, s 0.4, v 0.95: i is 3, f is
// 0, and the result is (0.57, 0.95, 0.95).
Color FromHsv(float h, float s, float v) {
  h = h - std::floor(h);
  float i = std::floor(h * 6.0f), f = h * 6.0f - i;
  float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  // A tiny negative hue can round to exactly 1 after wrapping, which gives i = 6; the modulo
  // brings it back to the first sector.
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Alpha is left alone, so a darkened back limb is as opaque as the front one.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr Color kSkin = Color::Hex(0xf2c29b);
constexpr Color kEye = Color::Hex(0x1e1e28);

/// Draws parts in figure units while applying the body's lean, lift and fall.
class Rig {
 public:
  // The list and the pose are held by reference and must outlive the rig.
  Rig(DrawList& out, const FigurePose& pose, Color tint) : _out(out), _pose(pose), _tint(tint) {}

  static constexpr float kHip = 0.42f;
  static constexpr float kShoulder = 0.72f;

  /// Parts drawn next belong to the upper body (they lean) or to the legs.
  void Upper(bool upper) { _upper = upper; }

  // Maps a point of the upright figure to its posed place. The order matters: the lean turns about
  // the hips while they are still at their upright height, then the lift is added, then the fall
  // turns everything about the origin at the feet. With lean 90 the shoulder (0, 0.72) moves to
  // (0.3, 0.42), which is forward.
  Vec2 P(Vec2 p) const {
    if (_upper) p = Turn(p - Vec2{0, kHip}, -_pose.lean) + Vec2{0, kHip};
    p.y += _pose.lift;
    p = Turn(p, 90.0f * _pose.fallen);
    // Turned about the feet, a fallen body would be centred on the ground line; this raises it to
    // lie on top. A point at (0, 1) ends at (-1, 0.16).
    p.y += 0.16f * _pose.fallen;
    return p;
  }
  // Must match the turns made in P, or boxes would keep their own direction while their centres
  // move with the body.
  float Angle() const { return (_upper ? -_pose.lean : 0.0f) + 90.0f * _pose.fallen; }

  void Circle(Vec2 c, float r, Color color) { _out.AddCircle(P(c), r, Mul(color, _tint), 20); }
  void Box(Vec2 c, Vec2 size, float radius, Color color, float turn = 0.0f) {
    _out.AddRoundedRect(P(c), size, radius, Angle() + turn, Mul(color, _tint));
  }
  void Poly(std::vector<Vec2> points, Color color) {
    for (Vec2& p : points) p = P(p);
    _out.AddConvexPolygon(points, Mul(color, _tint));
  }
  /// A limb from `from`, `degrees` from hanging down (positive: forward), with a round end.
  Vec2 Limb(Vec2 from, float degrees, float length, float width, Color color, Color end) {
    float a = degrees * kPi / 180.0f;
    // At 0 degrees the limb points down, at 90 towards +x and at 180 up. The end is worked out in
    // upright units and posed only when drawn, so the returned point can start another part.
    Vec2 to = from + Vec2{std::sin(a) * length, -std::cos(a) * length};
    _out.AddLine(P(from), P(to), width, Mul(color, _tint));
    _out.AddCircle(P(from), width * 0.5f, Mul(color, _tint), 10);
    // Slightly wider than the limb itself, so that a hand or foot stands out.
    _out.AddCircle(P(to), width * 0.62f, Mul(end, _tint), 12);
    return to;
  }

 private:
  static Vec2 Turn(Vec2 p, float degrees) {
    float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
  }

  DrawList& _out;
  const FigurePose& _pose;
  Color _tint;
  bool _upper = false;
};

// Colours chosen before drawing starts; without a head palette no hat is drawn.
struct Outfit {
  Color skin = kSkin;
  Color shirt;
  Color trousers;
  Color belt;
  std::optional<OutfitPalette> head;
};

// Draws every kind except the hammer. The rig's upper or lower setting stays in force until
// changed, so it is set again before each group of parts; a leg drawn while it is on would swing
// with the lean.
void PaintHumanoid(Rig& rig, const FigureLook& look, const FigurePose& pose, const Outfit& o) {
  const bool princess = look.kind == FigureKind::Princess;
  const bool goblin = look.kind == FigureKind::Goblin;
  const bool alien = look.kind == FigureKind::Alien;
  const bool astronaut = look.kind == FigureKind::Astronaut;
  const float headR = alien ? 0.19f : astronaut ? 0.17f : 0.14f;
  const Vec2 hip{0, Rig::kHip}, shoulder{0.0f, Rig::kShoulder};
  // The centre is less than one radius above the shoulders, so the head sinks a little into the
  // body and leaves no gap. With radius 0.14 it spans about 0.70 to 0.98.
  const Vec2 head{0.02f, Rig::kShoulder + headR * 0.85f};

  // Back limbs first, darker, so the figure reads in profile.
  rig.Upper(false);
  rig.Limb(hip, pose.legBack, 0.4f, 0.11f, Shade(o.trousers, 0.8f), Shade(o.belt, 0.8f));
  rig.Upper(true);
  rig.Limb(shoulder, pose.armBack, 0.3f, 0.08f, Shade(o.shirt, 0.8f), Shade(o.skin, 0.85f));
  if (astronaut) rig.Box({-0.16f, 0.6f}, {0.1f, 0.26f}, 0.03f, Color::Hex(0xb8c0cc));

  rig.Upper(false);
  rig.Limb(hip, pose.legFront, 0.4f, 0.11f, o.trousers, o.belt);
  rig.Upper(true);
  if (princess) {
    // The skirt comes after both legs and hides their upper part.
    rig.Poly({{-0.22f, 0.12f}, {0.22f, 0.12f}, {0.1f, 0.62f}, {-0.1f, 0.62f}}, o.shirt);
    rig.Box({0, 0.64f}, {0.24f, 0.2f}, 0.07f, o.shirt);
  } else {
    rig.Box({0, 0.58f}, {0.3f, 0.36f}, 0.08f, o.shirt);
    rig.Box({0, 0.44f}, {0.3f, 0.05f}, 0.0f, o.belt);
  }

  // Head.
  if (goblin) {
    rig.Poly({{-0.08f, head.y + 0.02f}, {-0.26f, head.y + 0.12f}, {-0.06f, head.y + 0.1f}}, o.skin);
  }
  rig.Circle(head, headR, astronaut ? Color::Hex(0xeef2f7) : o.skin);
  if (astronaut) rig.Circle(head + Vec2{0.04f, 0.0f}, headR * 0.72f, o.trousers);  // the visor
  if (alien) {
    // 160 degrees is nearly straight up, tipped slightly forward.
    rig.Limb(head + Vec2{0, headR * 0.9f}, 160.0f, 0.12f, 0.025f, o.skin, Color::Hex(0xffe066));
    rig.Circle(head + Vec2{0.07f, 0.02f}, 0.065f, Color::Hex(0xffffff));
    rig.Circle(head + Vec2{0.09f, 0.02f}, 0.032f, kEye);
  } else if (!astronaut) {
    rig.Circle(head + Vec2{0.07f, 0.02f}, 0.022f, kEye);
  }
  if (princess) {
    rig.Box(head + Vec2{-0.07f, -0.03f}, {0.12f, 0.28f}, 0.05f, Color::Hex(0xf5d04a));
    rig.Poly({head + Vec2{-0.09f, 0.11f}, head + Vec2{0.09f, 0.11f}, head + Vec2{0.1f, 0.22f},
              head + Vec2{0.0f, 0.16f}, head + Vec2{-0.1f, 0.22f}},
             Color::Hex(0xffd23f));
  } else if (look.kind == FigureKind::Hero && !o.head) {
    // Hair is drawn only when no hat takes its place.
    rig.Box(head + Vec2{-0.02f, 0.1f}, {0.28f, 0.08f}, 0.04f, Color::Hex(0x6b3e1f));
  }
  if (o.head) {
    // Hat sizes follow the head radius, so the same pack fits an alien's 0.19 head and a hero's
    // 0.14 one.
    rig.Box(head + Vec2{0.0f, headR * 0.75f}, {headR * 2.1f, 0.05f}, 0.02f, o.head->hatBand);
    rig.Box(head + Vec2{0.0f, headR * 0.75f + 0.08f}, {headR * 1.5f, 0.13f}, 0.04f, o.head->hat);
  }

  // Drawn last so that the front arm passes over the body and head.
  rig.Limb(shoulder, pose.armFront, 0.3f, 0.08f, o.shirt, o.skin);
}

void PaintHammer(Rig& rig, const FigureLook& look, const FigurePose& pose) {
  // A big mallet swinging about the end of its handle.
  const Color wood = look.mainColor.a > 0 ? look.mainColor : Color::Hex(0x8b5a2b);
  // Degrees from upright, positive towards +x: tool 0 gives 40, tilted forward, and tool 1 gives
  // -90, lying flat towards -x.
  const float swing = 40.0f - 130.0f * Clamp01(pose.tool);
  const float a = swing * kPi / 180.0f;
  const Vec2 grip{-0.3f, 0.1f};
  const Vec2 dir{std::sin(a), std::cos(a)};
  const Vec2 top = grip + dir * 0.7f;
  // The lower setting keeps the lean of an attack pose from bending the hammer; lift and fall
  // still apply.
  rig.Upper(false);
  // Limb measures from hanging down and swing from upright, hence 180 - swing, which ends at the
  // same point as top. The boxes take -swing because their angles run counter-clockwise.
  rig.Limb(grip, 180.0f - swing, 0.7f, 0.08f, wood, wood);
  rig.Box(top, {0.42f, 0.26f}, 0.05f, Color::Hex(0x8a8f99), -swing);
  rig.Box(top + dir * 0.02f, {0.44f, 0.06f}, 0.02f, Color::Hex(0xc9a227), -swing);
}

}  // namespace

OutfitPalette PackPalette(int pack) {
  // Packs count from 1 and rows from 0. Zero and negative numbers fall through to the computed
  // colours.
  if (pack >= 1 && pack <= kPackTable) {
    const unsigned* c = kPackColors[pack - 1];
    return {Color::Hex(c[0]), Color::Hex(c[1]), Color::Hex(c[2]), Color::Hex(c[3]),
            Color::Hex(c[4])};
  }
  // Past the table: spread the hues by the golden ratio so neighbours differ clearly.
  float h = 0.618034f * static_cast<float>(pack < 0 ? -pack : pack);
  // Band and belt take the opposite hue, half a turn away, to stand out from hat and shirt. Pack
  // 13 gives h of about 8.03, which wraps to 0.03, while pack 14 lands near 0.65.
  return {FromHsv(h, 0.75f, 0.85f), FromHsv(h + 0.5f, 0.4f, 0.95f), FromHsv(h, 0.55f, 0.9f),
          FromHsv(h + 0.08f, 0.6f, 0.35f), FromHsv(h + 0.5f, 0.5f, 0.6f)};
}

// Looks for words anywhere in the lower-cased name, and the first matching test wins, so their
// order is part of the result: a name with both "run" and "att" strides.
PoseStyle PoseStyleOf(const std::string& animation) {
  std::string n = animation;
  // Taking the character as unsigned matters, since tolower is undefined for negative values other
  // than EOF.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
  if (has("idle")) return PoseStyle::Idle;
  if (has("run") || has("walk")) return PoseStyle::Run;
  if (has("win") || has("victory")) return PoseStyle::Win;
  if (has("lose") || has("die") || has("dead")) return PoseStyle::Lose;
  if (has("att") || has("kill") || has("hit") || has("dapbua") || has("swing"))
    return PoseStyle::Attack;
  return PoseStyle::Idle;
}

FigurePose PoseAt(PoseStyle style, float time, float duration, bool loop) {
  // A duration of zero or less counts as finished: an animation played once shows its last pose, a
  // looping one its first.
  float u = duration > 0.0f ? time / duration : 1.0f;
  // At 2.5 seconds into a 2 second animation, looping gives u = 0.25 and playing once gives 1.
  u = loop ? u - std::floor(u) : Clamp01(u);
  const float wave = std::sin(2.0f * kPi * u);
  FigurePose p;
  switch (style) {
    case PoseStyle::Idle:
      // Adding 1 keeps the bob between 0 and 0.03, so the figure does not sink below its standing
      // height.
      p.lift = 0.015f * (1.0f + wave);
      p.armFront = 6.0f + 4.0f * wave;
      p.armBack = -6.0f - 4.0f * wave;
      p.legFront = 7.0f;
      p.legBack = -7.0f;
      break;
    case PoseStyle::Run:
      p.legFront = 35.0f * wave;
      p.legBack = -35.0f * wave;
      // Each arm swings against the leg on its own side.
      p.armFront = -40.0f * wave;
      p.armBack = 40.0f * wave;
      // The absolute value gives two bobs per cycle, one for each step.
      p.lift = 0.04f * std::fabs(wave);
      p.lean = 8.0f;
      break;
    case PoseStyle::Win: {
      // Half a sine wave is zero at both ends, so the jump starts and lands on the ground and
      // loops without a jerk.
      const float hop = std::sin(kPi * u);
      p.lift = 0.22f * hop * hop;
      p.armFront = 150.0f + 15.0f * wave;
      p.armBack = -150.0f - 15.0f * wave;
      p.legFront = 8.0f + 10.0f * hop;
      p.legBack = -8.0f - 10.0f * hop;
      break;
    }
    case PoseStyle::Lose: {
      // The fall takes the first 60 percent of the time and then holds. It starts fast and slows
      // down: at u = 0.3, fall is 0.5 and fallen is already 0.75.
      const float fall = Clamp01(u / 0.6f);
      p.fallen = 1.0f - (1.0f - fall) * (1.0f - fall);
      p.armFront = 70.0f * p.fallen;
      p.armBack = -70.0f * p.fallen;
      p.legFront = 7.0f + 15.0f * p.fallen;
      p.legBack = -7.0f;
      break;
    }
    case PoseStyle::Attack: {
      // Wind up over the first third, strike, then recover.
      const float strike = u < 0.35f ? 0.0f : Clamp01((u - 0.35f) / 0.2f);
      const float recover = u < 0.7f ? 0.0f : Clamp01((u - 0.7f) / 0.3f);
      const float windUp = Clamp01(u / 0.35f);
      // The arm rises to 150 degrees at u = 0.35, swings down to -50 by 0.55, waits there until
      // 0.7 and returns to 0 at the end.
      p.armFront = 150.0f * windUp - 200.0f * strike + 50.0f * recover;
      p.armBack = -20.0f;
      p.legFront = 18.0f;
      p.legBack = -12.0f;
      p.lean = 12.0f * strike * (1.0f - recover);
      // Fully struck from u = 0.55 to 0.7, then raised again along with the recovery.
      p.tool = strike * (1.0f - recover);
      break;
    }
  }
  return p;
}

// Colours are settled in layers, later ones winning: the kind's defaults, then the main colour,
// then the outfit packs. The hammer returns early because it uses no outfit.
void PaintFigure(DrawList& out, const FigureLook& look, const FigurePose& pose) {
  Rig rig(out, pose, look.tint);
  if (look.kind == FigureKind::Hammer) {
    PaintHammer(rig, look, pose);
    return;
  }
  Outfit o;
  const bool custom = look.mainColor.a > 0.0f;
  switch (look.kind) {
    case FigureKind::Hero:
      o.shirt = Color::Hex(0x2f6fdf);
      o.trousers = Color::Hex(0x1d3f8a);
      o.belt = Color::Hex(0x3b2a1a);
      break;
    case FigureKind::Princess:
      o.shirt = Color::Hex(0xf06aa8);
      o.trousers = Color::Hex(0xf5a3c7);
      o.belt = Color::Hex(0xffd23f);
      break;
    case FigureKind::Goblin:
      o.skin = Color::Hex(0x5cb85c);
      o.shirt = Color::Hex(0x7a5230);
      o.trousers = Color::Hex(0x5a3b1c);
      o.belt = Color::Hex(0x3e2a14);
      break;
    case FigureKind::Alien:
      o.skin = custom ? look.mainColor : Color::Hex(0x8e5bd6);
      // Clothes are shades of the skin, so one team colour recolours the whole alien.
      o.shirt = Shade(o.skin, 0.8f);
      o.trousers = Shade(o.skin, 0.65f);
      o.belt = Shade(o.skin, 0.5f);
      break;
    case FigureKind::Astronaut:
      o.shirt = Color::Hex(0xeef2f7);
      // An astronaut's team colour shows on the visor, which the legs' colour carries.
      o.trousers = custom ? look.mainColor : Color::Hex(0x4aa3ff);
      o.belt = Color::Hex(0xb8c0cc);
      break;
    case FigureKind::Hammer:
      break;
  }
  if (custom && (look.kind == FigureKind::Hero || look.kind == FigureKind::Princess ||
                 look.kind == FigureKind::Goblin))
    o.shirt = look.mainColor;
  // A body pack replaces the shirt even when a main colour was given; its hat colours are not used
  // here.
  if (look.bodyPack) {
    OutfitPalette p = PackPalette(*look.bodyPack);
    o.shirt = p.shirt;
    // The trousers colour also paints the visor, so an astronaut keeps it and its team stays
    // recognisable.
    if (look.kind != FigureKind::Astronaut) o.trousers = p.trousers;
    o.belt = p.belt;
  }
  // Only the hat and band of this palette are drawn, so head and body can wear different packs.
  if (look.headPack) o.head = PackPalette(*look.headPack);
  PaintHumanoid(rig, look, pose, o);
}

}  // namespace pq
