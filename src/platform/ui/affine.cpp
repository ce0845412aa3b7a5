#include "platform/ui/affine.h"

#include "platform/engine/game_object.h"

namespace pq {

Affine2D Affine2D::OfObject(const GameObject& object) {
  // Three points pin down the map; one walk up the parents each.
  Vec2 o = object.TransformPoint({0, 0});
  Vec2 x = object.TransformPoint({1, 0}) - o;
  Vec2 y = object.TransformPoint({0, 1}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

}  // namespace pq
