/*
 * Works out the cover's opacity from the real time since the last scene unload, so nothing has to
 * be updated per frame.
 */
#include "platform/ui/scene_fade.h"

#include "platform/engine/runtime.h"

#include <algorithm>

namespace pq {

float SceneFade::Alpha() const {
  if (!_changed) return 0.0f;
  const double t = (_runtime.time.realtimeSinceStartup - _changedAt) / kSeconds;
  return static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
}

void SceneFade::OnSceneUnloading(Scene& /*scene*/) {
  _changed = true;
  _changedAt = _runtime.time.realtimeSinceStartup;
}

}  // namespace pq
