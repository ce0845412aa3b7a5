#pragma once

namespace pq {

class Scene;

/// Process-wide state of one subsystem, owned by the runtime and created on first use with
/// `Runtime::Service<T>()`. The frame hooks run in the order the services were created.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
  /// Start of a frame, before input is read by anyone.
  virtual void BeginFrame() {}
  /// After routines, once per frame: tweens, animations.
  virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  /// After deferred destroys and before a scene change.
  virtual void EndFrame() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// The scene is about to be destroyed (its objects still exist).
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

/// Per-scene state of one subsystem (the physics world, for one), owned by its scene and
/// created on first use with `Scene::System<T>()`.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One fixed step, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  /// After routines, once per frame.
  virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
};

}  // namespace pq
