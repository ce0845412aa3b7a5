#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_2d.h"

#include <array>
#include <optional>

namespace pq {

class GameObject;

/// A pin: the one thing the player touches in a Heroes level. A tap on it pulls it: it
/// slides out along its own direction at `speed` and stops between 9 and 10 units from where
/// it rested, letting what it held fall or flow. It cannot be pulled while another pin's tap
/// area lies across its exit; a press elsewhere while it slides holds it where it is until it
/// is tapped again. A pulled pin never comes back.
///
/// The object (its name unique in the level: taps are matched by name) carries this, a
/// kinematic body and its tap area, a shape on layer "Drag" (on the pin object or on a child
/// of the same name); a child shape tagged "Pin" on layer "Static" is the bar that blocks;
/// child "Path" holds the markers "From" and "To" (the pull direction, "To" lying beyond the
/// leading end) and child "Box" holds "Edge", just past the leading end outside the tap area,
/// where the exit probe starts.
///
/// Content: {"type": "PinLongNew", "speed": 10, "WPradius": 1}
class PinLongNew final : public Component {
 public:
  /// Slide length: the end point lies this far from the rest position.
  static constexpr float kSlideLength = 10.0f;
  /// The exit probe looks this far ahead of the leading end.
  static constexpr float kExitProbeLength = 0.2f;

  Handle<GameObject> _to;
  Handle<GameObject> _from;
  Handle<GameObject> _edge;
  /// [0] the rest position, [1] the end of the slide.
  std::array<Vec3, 2> waypoints{};
  /// The pin has been pulled.
  bool isMoving = false;
  /// The latest press on layer "Drag", kept across frames.
  std::optional<RaycastHit2D> hit;
  /// The latest exit probe.
  std::optional<RaycastHit2D> _hitEdge;
  /// The waypoint it is heading to.
  int current = 0;
  /// Arrival radius.
  float WPradius = 1.0f;
  /// World units per second; 0 once it has stopped.
  float speed = 10.0f;

  /// Pulled and come to rest at the end of its slide.
  bool IsStopped() const { return isMoving && speed == 0.0f; }
  /// The direction of the slide (unit length; zero for a pin whose markers coincide).
  Vec2 PullDirection() const;

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Update() override;

 private:
  void MoveStep();
};

}  // namespace pq
