#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pq {

/// Plays the short show and hide animations of panels and popups, started by triggers:
/// "Close" shrinks and fades the node for `closeDuration`, then deactivates its object;
/// "Open" activates the object and grows it in with a little overshoot. Other trigger names
/// are remembered (LastTrigger) and otherwise ignored. While it plays, the node's scale is
/// the animation's; the authored scale comes back when it ends.
///
/// Content: {"type": "Animator", "closeDuration": 0.25, "openDuration": 0.25,
///           "unscaledTime": false, "openOnEnable": false}
class Animator : public Component {
 public:
  enum class State { Idle, Opening, Closing };

  float closeDuration = 0.25f;
  float openDuration = 0.25f;
  /// Plays in real time, so it also runs while the time scale is 0.
  bool unscaledTime = false;
  /// Plays "Open" each time the object becomes active.
  bool openOnEnable = false;

  void Bind(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  const std::string& LastTrigger() const { return _lastTrigger; }
  State CurrentState() const { return _state; }
  bool IsPlaying() const { return _state != State::Idle; }
  /// The opacity the animation gives the node's subtree right now (1 when idle).
  float Alpha() const { return _alpha; }

 private:
  void Begin(State state);
  void Apply(float progress);
  void Finish();

  State _state = State::Idle;
  float _elapsed = 0.0f;
  float _alpha = 1.0f;
  Vec3 _baseScale{1.0f, 1.0f, 1.0f};
  std::string _lastTrigger;
  /// Set while "Open" activates the object itself, so OnEnable does not restart it.
  bool _activating = false;
};

}  // namespace pq
