#pragma once

#include "platform/engine/math.h"
#include "platform/ui/skeleton_state.h"
#include "platform/ui/world_renderer.h"

namespace pq {

/// A skeletal figure in the world: the animation state of `SkeletonState`, drawn as a
/// stylised figure standing on its object (feet at the object's position plus `offset`),
/// `height` world units tall before the object's scale, posed by the animation playing.
///
/// Content fields: those of `SkeletonState`, plus "color" (tint), "height", "offset",
/// "sortingOrder".
class SkeletonAnimation : public WorldRenderer, public SkeletonState {
 public:
  float height = 1.6f;
  Vec2 offset;

  void SetColor(Color tint) { _tint = tint; }
  Color GetColor() const { return _tint; }

  void Awake() override { PlayStartAnimation(); }
  void Update() override { AdvanceFrame(); }
  void DrawWorld(DrawList& list) override;
  void Bind(FieldReader& fields) override;

 protected:
  const Component* Owner() const override { return this; }

 private:
  Color _tint{1, 1, 1, 1};
};

}  // namespace pq
