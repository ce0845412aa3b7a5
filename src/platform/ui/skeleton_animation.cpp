/*
 * Paints the posed figure into a scratch list, scales it by height, mirrors it if asked and
 * carries it through the object's transform into the shared list.
 */
#include "platform/ui/skeleton_animation.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/ui/draw_list.h"

namespace pq {

void SkeletonAnimation::DrawWorld(DrawList& list) {
  GameObject* o = gameObject();
  if (!o || height <= 0.0f) return;
  FigureLook look = Look();
  look.tint = _tint;
  DrawList local;
  PaintFigure(local, look, Pose());
  const float sx = flipX ? -height : height;
  // The offset is added before TransformPoint, so the object's transform acts on it too, while
  // flipX mirrors the figure but not the offset.
  for (DrawVertex& v : local.vertices)
    v.position = o->TransformPoint(offset + Vec2{v.position.x * sx, v.position.y * height});
  list.AddTriangles(local.vertices, local.indices);
}

void SkeletonAnimation::Bind(FieldReader& fields) {
  BindSkeleton(fields);
  fields.Read("color", _tint);
  fields.Read("height", height);
  fields.Read("offset", offset);
  fields.Read("sortingOrder", sortingOrder);
}

}  // namespace pq
