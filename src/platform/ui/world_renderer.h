#pragma once

#include "platform/engine/component.h"
#include "platform/ui/draw_list.h"

namespace pq {

/// A component that draws itself in the world (through the main camera). The world pass
/// draws every active, enabled one of the open and the long-lived scene, lowest
/// `sortingOrder` first (ties: lower world z first, then hierarchy order).
class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;
  /// Adds this frame's triangles in world units. Must not change the scene.
  virtual void DrawWorld(DrawList& list) = 0;
};

}  // namespace pq
