#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/skeleton_state.h"

namespace pq {

/// A skeletal figure in the interface: the animation state of `SkeletonState`, drawn inside
/// its node's rectangle, feet on the middle of the bottom edge and as tall as the rectangle
/// (narrow rectangles shrink it to fit their width). `color` tints it.
///
/// Content fields: those of `SkeletonState`, plus "color", "alpha", "raycastTarget".
class SkeletonGraphic : public Graphic, public SkeletonState {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  void Awake() override { PlayStartAnimation(); }
  void Update() override { AdvanceFrame(); }
  void DrawUi(DrawList& list, const Rect& rect, Color tint) const override;
  void Bind(FieldReader& fields) override;

 protected:
  const Component* Owner() const override { return this; }
};

}  // namespace pq
