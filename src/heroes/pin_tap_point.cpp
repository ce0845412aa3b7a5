/*
 * Looks for a world point on a pin's own "Drag" collider that no other collider on that layer
 * overlaps. It finds the collider in the pin's hierarchy and averages its outline corners into a
 * centre. A physics query tests that centre first, then points further out along the longer axis.
 */
#include "heroes/pin_tap_point.h"

#include "heroes/pin_long_new.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

#include <vector>

namespace pq {

std::optional<Vec2> PinTapPoint(PinLongNew& pin) {
  const std::string& name = pin.gameObject()->name;
  int drag = LayerMask::NameToLayer("Drag");
  Collider2D* area = nullptr;
  GameObject* owner = nullptr;
  pin.gameObject()->Walk([&](GameObject& o) {
    // Once an area is held, later objects are skipped, so the first match in walking order wins.
    if (area || o.name != name || o.layer != drag || !o.ActiveInHierarchy()) return;
    for (Collider2D* shape : o.GetComponents<Collider2D>())
      if (shape->enabled() && !shape->Outline().points.empty()) {
        area = shape;
        owner = &o;
        return;
      }
  });
  if (!area) return std::nullopt;
  std::vector<Vec2> corners;
  for (Vec2 p : area->Outline().points) corners.push_back(owner->TransformPoint(p));
  Vec2 centre;
  for (Vec2 p : corners) centre += p;
  centre = centre / static_cast<float>(corners.size());
  auto onlyThisPin = [&](Vec2 point) {
    std::vector<Collider2D*> under = Physics2D::OverlapPoint(point, LayerMask::GetMask({"Drag"}));
    // No hit at all also fails: the point must lie on this pin's collider and on no other.
    return under.size() == 1 && under.front() == area;
  };
  if (corners.size() < 4 || onlyThisPin(centre)) return centre;
  // Along the long axis of the (box) tap area, from the middle outwards.
  Vec2 a = (corners[0] + corners[1]) / 2.0f - centre;
  Vec2 b = (corners[1] + corners[2]) / 2.0f - centre;
  Vec2 axis = a.SqrLength() > b.SqrLength() ? a : b;
  constexpr int kSteps = 8;
  for (int i = 1; i < kSteps; ++i)
    for (float side : {1.0f, -1.0f}) {
      // With a half-length of 2 the offsets run 0.25, -0.25, 0.5, -0.5 up to 1.75 and -1.75, so
      // the very ends are not tried.
      Vec2 point = centre + axis * (side * static_cast<float>(i) / kSteps);
      if (onlyThisPin(point)) return point;
    }
  // A fully covered pin still yields its middle; an empty result means only that there is no area.
  return centre;
}

}  // namespace pq
