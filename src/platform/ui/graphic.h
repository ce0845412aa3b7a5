#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

namespace pq {

/// Something an interface node shows. The canvas pass asks each active, enabled graphic for
/// its triangles in the node's coordinates; derive from it to draw custom interface content.
class Graphic : public Component {
 public:
  Color color;
  /// Presses land on this graphic (and go to the button on it or above it). A graphic
  /// drawn above a button blocks the button where it covers it.
  bool raycastTarget = true;

  /// Adds the triangles for the node's rectangle `rect`; `tint` carries the opacity of
  /// canvas groups and animations and the shading of disabled buttons. Must not change the
  /// scene.
  virtual void DrawUi(DrawList& /*list*/, const Rect& /*rect*/, Color /*tint*/) const {}

 protected:
  /// Reads "color", "alpha" and "raycastTarget".
  void BindGraphic(FieldReader& fields);
};

}  // namespace pq
