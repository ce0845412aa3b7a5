/*
 * Draws a wall as one filled rectangle for each enabled box collider on its object, with a
 * coloured band along the top and a faint dark strip along the bottom, and reports the area those
 * boxes cover. Drawing and measuring both go through ForEachBox, which turns a collider into a
 * world-space centre, size and angle, so the two agree on where the wall is. Nothing is cached
 * between calls, so a moved or resized wall shows on the next draw.
 */
#include "heroes/wall_painter.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/physics/shape_colliders_2d.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

struct WorldBox {
  Vec2 center;
  Vec2 size;
  float rotation = 0.0f;
};

template <class Fn>
void ForEachBox(const GameObject& object, Fn&& fn) {
  Vec3 scale = object.LossyScale();
  for (const BoxCollider2D* box : object.GetComponents<BoxCollider2D>()) {
    if (!box->enabled()) continue;
    WorldBox w;
    w.center = object.TransformPoint(box->offset());
    // The absolute scale keeps sizes positive on a mirrored wall: a box 2 wide under an x scale of
    // -3 comes out 6 wide.
    w.size = {box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)};
    w.rotation = object.Rotation() + box->angle();
    fn(w);
  }
}

Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void WallPainter::Bind(FieldReader& fields) {
  fields.Read("color", color);
  fields.Read("edgeColor", edgeColor);
  fields.Read("edgeWidth", edgeWidth);
  fields.Read("sortingOrder", sortingOrder);
  if (edgeWidth < 0.0f) fields.Fail("edgeWidth", "must not be negative");
}

void WallPainter::DrawWorld(DrawList& list) {
  ForEachBox(*gameObject(), [&](const WorldBox& w) {
    list.AddRect(w.center, w.size, w.rotation, color);
    // The band takes at most half the box: with a height of 0.1 and an edgeWidth of 0.07, edge
    // becomes 0.05.
    float edge = std::min(edgeWidth, w.size.y * 0.5f);
    if (edge <= 0.0f) return;
    Vec2 top = w.center + Rotate({0.0f, w.size.y * 0.5f - edge * 0.5f}, w.rotation);
    list.AddRect(top, {w.size.x, edge}, w.rotation, edgeColor);
    // The strip is half as thick as the band and flush with the bottom: for height 1 and edge 0.07
    // it is 0.035 thick, centred at -0.4825.
    Vec2 shade = w.center + Rotate({0.0f, -w.size.y * 0.5f + edge * 0.25f}, w.rotation);
    list.AddRect(shade, {w.size.x, edge * 0.5f}, w.rotation, Color{0.0f, 0.0f, 0.0f, 0.25f});
  });
}

bool WallPainter::WorldBounds(Rect& out) const {
  bool any = false;
  Vec2 lo, hi;
  ForEachBox(*gameObject(), [&](const WorldBox& w) {
    Vec2 half = w.size * 0.5f;
    for (Vec2 corner :
         {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}) {
      Vec2 p = w.center + Rotate(corner, w.rotation);
      if (!any) lo = hi = p;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      any = true;
    }
  });
  // With no enabled box, out keeps the caller's value and the result is false.
  if (any) out = Rect::FromMinMax(lo, hi);
  return any;
}

}  // namespace pq
