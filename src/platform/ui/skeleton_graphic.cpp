#include "platform/ui/skeleton_graphic.h"

#include "platform/engine/content.h"
#include "platform/ui/draw_list.h"

#include <algorithm>

namespace pq {

void SkeletonGraphic::DrawUi(DrawList& list, const Rect& rect, Color tint) const {
  if (rect.height <= 0.0f || rect.width <= 0.0f) return;
  FigureLook look = Look();
  look.tint = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  if (look.tint.a <= 0.0f) return;
  DrawList local;
  PaintFigure(local, look, Pose());
  // A figure is about half as wide as it is tall (more with its arms up).
  const float size = std::min(rect.height, rect.width * 1.6f);
  const Vec2 feet{rect.x + rect.width * 0.5f, rect.y};
  const float sx = flipX ? -size : size;
  for (DrawVertex& v : local.vertices)
    v.position = feet + Vec2{v.position.x * sx, v.position.y * size};
  list.AddTriangles(local.vertices, local.indices);
}

void SkeletonGraphic::Bind(FieldReader& fields) {
  BindGraphic(fields);
  BindSkeleton(fields);
}

}  // namespace pq
