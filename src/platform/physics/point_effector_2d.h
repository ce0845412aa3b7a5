#pragma once

#include "platform/engine/component.h"

namespace pq {

class PhysicsWorld;

/// A radial force field around its object (an explosion's blast): each physics step, every
/// dynamic body with a solid shape within `radius` is pushed away from the centre with a force
/// of `forceMagnitude` plus a random amount in ±`forceVariation` (drawn per body and step from
/// the runtime's generator). A negative magnitude pulls. Disable the component to stop it.
class PointEffector2D final : public Component {
 public:
  float forceMagnitude = 0.0f;
  float forceVariation = 0.0f;
  float radius = 1.0f;
  /// The layers whose shapes feel the field.
  int layerMask = -1;

  /// Content: "forceMagnitude", "forceVariation", "radius" (above 0), "layers": [names].
  ~PointEffector2D() override;
  void Bind(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
};

}  // namespace pq
