#pragma once

#include "platform/engine/component.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

namespace pq {

/// A component that draws itself in the world (through the main camera). The world pass
/// draws every active, enabled one of the open and the long-lived scene, lowest
/// `sortingOrder` first (ties: lower world z first, then hierarchy order). A canvas drawn
/// through a camera takes part in the same order (behind renderers of equal order).
class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;
  /// Adds this frame's triangles in world units. Must not change the scene.
  virtual void DrawWorld(DrawList& list) = 0;
  /// The world rectangle this renderer covers, when it knows it (used to find where to tap
  /// an object). False when unknown.
  virtual bool WorldBounds(Rect& /*out*/) const { return false; }
};

}  // namespace pq
