#pragma once

#include "platform/engine/service.h"

namespace pq {

class Runtime;
class Scene;

/// The black cover a scene change fades out of: when a scene makes way for the next, the
/// picture goes black and the new scene comes up from it over `kSeconds` of real time. It is
/// only drawn: the new scene runs from its first frame as it would without it.
///
/// The window turns it on (`runtime.Service<SceneFade>()`); pictures drawn without it show no
/// cover.
class SceneFade final : public RuntimeService {
 public:
  static constexpr double kSeconds = 0.35;

  explicit SceneFade(Runtime& runtime) : _runtime(runtime) {}
  /// The cover's opacity now: 1 right after a change, 0 once it has faded (and before any).
  float Alpha() const;

  void OnSceneUnloading(Scene& scene) override;

 private:
  Runtime& _runtime;
  bool _changed = false;
  double _changedAt = 0.0;
};

}  // namespace pq
