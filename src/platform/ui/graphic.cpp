/*
 * Reads the fields graphics share; "alpha" comes after "color", so it wins.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/content.h"

namespace pq {

void Graphic::BindGraphic(FieldReader& f) {
  f.Read("color", color);
  if (f.Has("alpha")) f.Read("alpha", color.a);
  f.Read("raycastTarget", raycastTarget);
}

}  // namespace pq
