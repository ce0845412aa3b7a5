#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace pq {

class GameObject;
class FieldReader;
struct Collision2D;
class Collider2D;

/// Behaviour attached to a game object. The engine calls the hooks below; none of them may
/// destroy objects immediately (use `Destroy`, which takes effect at the end of the frame).
///
/// Order: `Awake` when the object first becomes active (at creation for an active object),
/// `OnEnable`, then `Start` once before the first `Update`. An inactive object's components
/// get no per-frame calls.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  /// The registered type name ("" for components made in code without a registration).
  const std::string& TypeName() const { return _typeName; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, not being destroyed.
  bool IsActiveAndEnabled() const;
  bool IsBeingDestroyed() const { return _destroying; }

  // --- hooks -------------------------------------------------------------------------------
  /// Once, when the object is first active; the place to bind references and for a later copy
  /// of a singleton to remove itself.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, before the first Update (and first FixedUpdate).
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  /// When the component or its object is destroyed; routines are already stopped.
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Solid contacts, delivered after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  /// Trigger (sensor) contacts, delivered after the physics step, with the other shape.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  /// Reads the authored fields of content. Unread fields are reported as content faults.
  virtual void Bind(FieldReader& /*fields*/) {}

  // --- routines and timers -------------------------------------------------------------------
  /// Starts a routine hosted by this component; it runs to its first wait at once.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Runs `action` once after `delay` seconds (scaled time unless `realTime`).
  RoutineId Invoke(double delay, std::function<void()> action, bool realTime = false);
  /// Runs `action` after `delay`, then every `period` seconds, until stopped.
  RoutineId InvokeRepeating(double delay, double period, std::function<void()> action,
                            bool realTime = false);
  bool HasRoutines() const { return !_routines.empty(); }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class ContentLoader;
  friend class ComponentRegistry;
  friend class Scene;

  struct RunningRoutine {
    RoutineId id = 0;
    Routine::Handle handle;
    bool stopped = false;
  };
  /// Resumes the routines whose wait is over; `endOfFrame` selects the end-of-frame phase.
  void StepRoutines(bool endOfFrame);
  void DestroyRoutines();
  void PruneStopped();

  GameObject* _gameObject = nullptr;
  std::string _typeName;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _destroying = false;
  bool _enabledCalled = false;
  std::vector<RunningRoutine> _routines;
  RoutineId _nextRoutineId = 1;
  int _steppingDepth = 0;
};

}  // namespace pq
