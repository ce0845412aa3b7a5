#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

/// Turns a saw's blade so the player sees at once that it cuts. The saw's rule is the
/// object's tag "Saw", read by whatever it touches; this only spins the drawing in the child
/// "Blade" (a picture without a shape: the saw's round shape needs no turning).
///
/// Content: {"type": "Saw", "degreesPerSecond": -360}
class Saw final : public Component {
 public:
  float degreesPerSecond = -360.0f;

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Update() override;

 private:
  Handle<GameObject> _blade;
};

}  // namespace pq
