/*
 * Gives each team colour a fixed symbol and paint, and builds the badge that carries them.
 * PaintColorBadge is the way in for objects: it asks MarkOf for the symbol, TeamColor for the fill
 * and MarkShape for the geometry, then writes the result into the object's SpriteShape. No state
 * is kept here, so painting again with another colour just replaces the badge.
 */
#include "draw/color_marks.h"

#include "platform/engine/game_object.h"

#include <cmath>
#include <vector>

namespace pq {

ColorMark MarkOf(ColorType color) {
  switch (color) {
    case ColorType::Green:
      return ColorMark::Triangle;
    case ColorType::Red:
      return ColorMark::Square;
    case ColorType::Yellow:
      return ColorMark::Star;
    case ColorType::White:
      return ColorMark::Diamond;
    case ColorType::Blue:
    case ColorType::None:
      break;
  }
  // Blue and None both end here, so None cannot be told from blue by symbol, only by its grey
  // paint.
  return ColorMark::Circle;
}

Color TeamColor(ColorType color) {
  switch (color) {
    case ColorType::Blue:
      return Color::Hex(0x2f80ed);
    case ColorType::Green:
      return Color::Hex(0x2fbf5f);
    case ColorType::Red:
      return Color::Hex(0xeb4d4d);
    case ColorType::Yellow:
      return Color::Hex(0xf7c531);
    case ColorType::White:
      return Color::Hex(0xf4f6fa);
    case ColorType::None:
      break;
  }
  return Color::Hex(0x9aa3b5);
}

// Each figure is scaled from `size` by its own factor; the polygons are laid out around the origin
// and `offset` shifts the whole shape.
ShapeSpec MarkShape(ColorMark mark, float size, Color fill, Vec2 offset) {
  ShapeSpec s;
  s.color = fill;
  s.offset = offset;
  const float r = size * 0.5f;
  switch (mark) {
    case ColorMark::Circle:
      s.shape = ShapeKind::Circle;
      s.size = {size * 0.9f, size * 0.9f};
      break;
    case ColorMark::Square:
      s.shape = ShapeKind::RoundedBox;
      s.size = {size * 0.8f, size * 0.8f};
      s.cornerRadius = size * 0.08f;
      break;
    case ColorMark::Triangle:
      s.shape = ShapeKind::Polygon;
      s.points = {{0.0f, r}, {-r * 0.95f, -r * 0.75f}, {r * 0.95f, -r * 0.75f}};
      break;
    case ColorMark::Diamond:
      s.shape = ShapeKind::Polygon;
      s.points = {{0.0f, r}, {-r * 0.72f, 0.0f}, {0.0f, -r}, {r * 0.72f, 0.0f}};
      break;
    case ColorMark::Star: {
      s.shape = ShapeKind::Polygon;
      // Ten corners, 36 degrees apart, alternate between the tips at r and the notches at 0.45 r.
      // The first is a tip at 90 degrees, straight up; the next is a notch at 126.
      for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;
        const float d = (i % 2 == 0) ? r : r * 0.45f;
        s.points.push_back({d * std::cos(a), d * std::sin(a)});
      }
      break;
    }
  }
  return s;
}

void PaintColorBadge(GameObject& object, ColorType color, float size, int sortingOrder) {
  SpriteShape* sprite = object.GetComponent<SpriteShape>();
  if (!sprite) sprite = object.AddComponent<SpriteShape>();
  sprite->sortingOrder = sortingOrder;
  sprite->main.shape = ShapeKind::Circle;
  sprite->main.size = {size, size};
  sprite->main.color = Color::Hex(0x1c2233, 0.85f);
  // Old parts go first, otherwise a second call would stack a new rim and symbol on the former
  // ones.
  sprite->parts.clear();
  ShapeSpec rim;
  rim.shape = ShapeKind::Ring;
  rim.size = {size, size};
  rim.width = size * 0.08f;
  rim.color = Color::Hex(0xffffff, 0.9f);
  sprite->parts.push_back(rim);
  // The symbol comes after the rim and is kept well inside it: a badge of size 0.5 gets a rim 0.04
  // wide and a symbol of size 0.31.
  sprite->parts.push_back(MarkShape(MarkOf(color), size * 0.62f, TeamColor(color)));
}

}  // namespace pq
