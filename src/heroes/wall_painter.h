#pragma once

#include "platform/engine/math.h"
#include "platform/ui/world_renderer.h"

namespace pq {

/// Draws a wall from its own box shapes: dark slate with a lighter top edge of a fixed
/// thickness, whatever the wall's scale, so one wall prefab serves every size.
///
/// Content: {"type": "WallPainter", "color": "#39424e", "edgeColor": "#8394ab",
///           "edgeWidth": 0.07, "sortingOrder": 0}
class WallPainter final : public WorldRenderer {
 public:
  Color color = Color::Hex(0x39424e);
  Color edgeColor = Color::Hex(0x8394ab);
  /// World units.
  float edgeWidth = 0.07f;

  void Bind(FieldReader& fields) override;
  void DrawWorld(DrawList& list) override;
  bool WorldBounds(Rect& out) const override;
};

}  // namespace pq
