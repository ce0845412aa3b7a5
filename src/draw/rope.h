#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pq {

/// A rope segment (a shape on the physics layer "Rope"); its parent is what it holds up. A tap
/// on any rope cuts every rope of the same name: each destroys its parent, and what hung from
/// it falls.
///
/// A tap that rebuilds the level (a tap after the first line) still cuts the rope of the fresh
/// level under the finger, one frame later.
///
/// Content: {"type": "Rope"}
class Rope final : public Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// Cuts this rope when the shape under the screen point `screen` is a rope of its name.
  void CutIfTapped(Vec2 screen);

  /// Made during a press (the level was rebuilt by it): the press is looked at on the first frame.
  bool _pressAtBirth = false;
  Vec2 _birthPress;
};

}  // namespace pq
