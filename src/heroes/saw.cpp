/*
 * Turns the child "Blade" a little each frame by a configurable speed scaled with frame time, and
 * does nothing when that child is missing.
 */
#include "heroes/saw.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"

namespace pq {

void Saw::Bind(FieldReader& fields) { fields.Read("degreesPerSecond", degreesPerSecond); }

void Saw::Awake() { _blade = Handle<GameObject>(gameObject()->Find("Blade")); }

void Saw::Update() {
  GameObject* blade = _blade.Get();
  if (!blade) return;
  float angle =
      blade->transform.localRotation + degreesPerSecond * Runtime::Current().time.deltaTime;
  // Whole turns are dropped and the sign is kept, so 365 becomes 5 and -725 becomes -5.
  if (angle > 360.0f || angle < -360.0f)
    angle -= 360.0f * static_cast<float>(static_cast<int>(angle / 360.0f));
  blade->transform.localRotation = angle;
}

}  // namespace pq
