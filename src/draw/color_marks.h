#pragma once

#include "core/enums.h"
#include "platform/engine/math.h"
#include "platform/ui/sprite_shape.h"

namespace pq {

class GameObject;

/// Every team colour of Draw mode has its own symbol, so the game plays without telling the
/// colours apart: blue a circle, green a triangle, red a square, yellow a star, white a
/// diamond. Aliens, astronauts, lines and bullets all carry the symbol of their colour.
enum class ColorMark { Circle, Triangle, Square, Star, Diamond };

/// The symbol of a colour (None gets the circle).
ColorMark MarkOf(ColorType color);
/// The colour a team colour is drawn in.
Color TeamColor(ColorType color);

/// The symbol as a shape `size` units across, filled with `fill`, centred on `offset`.
ShapeSpec MarkShape(ColorMark mark, float size, Color fill, Vec2 offset = {});

/// Gives the object's picture the colour's symbol: a dark badge with the symbol in the team
/// colour on it, `size` units across. Adds a `SpriteShape` when the object has none.
void PaintColorBadge(GameObject& object, ColorType color, float size, int sortingOrder);

}  // namespace pq
