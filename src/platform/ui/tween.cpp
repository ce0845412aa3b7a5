#include "platform/ui/tween.h"

#include "platform/ui/tween_engine.h"

// clang-format off
#include <cstdint>  // tweeny uses the fixed-width integers without including this itself
#include <tweeny/tweeny.h>
// clang-format on

namespace pq {

float EaseValue(Ease ease, float t) {
  // The ends are exact, so a finished tween lands on its end value to the last bit.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return E::linearEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
      return E::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuint:
      return E::quinticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuart:
      return E::quarticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutSine:
      return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
  }
  return t;
}

}  // namespace pq
