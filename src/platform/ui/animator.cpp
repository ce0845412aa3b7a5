/*
 * Runs a show and hide animation as a small state machine over the object's scale and opacity.
 * SetTrigger or OnEnable calls Begin, Update turns elapsed time into a progress from 0 to 1 for
 * Apply, and Finish returns to Idle. Begin has to save the authored scale before Apply overwrites
 * it, because Finish and OnDisable restore it from there.
 */
#include "platform/ui/animator.h"

#include <algorithm>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pq {
namespace {

constexpr float kClosedScale = 0.6f;

float BackOut(float t) {
  // The curve runs from 0 up to about 1.1 and back to 1, so the opening scale peaks near 0.6 + 0.4
  // * 1.1 = 1.04.
  constexpr float s = 1.70158f;
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

}  // namespace

void Animator::Bind(FieldReader& f) {
  f.Read("closeDuration", closeDuration);
  f.Read("openDuration", openDuration);
  f.Read("unscaledTime", unscaledTime);
  f.Read("openOnEnable", openOnEnable);
  if (closeDuration < 0.0f) f.Fail("closeDuration", "must not be negative");
  if (openDuration < 0.0f) f.Fail("openDuration", "must not be negative");
}

void Animator::SetTrigger(const std::string& name) {
  _lastTrigger = name;
  if (name == "Close") {
    // A second Close while closing must not restart the animation.
    if (!gameObject()->ActiveInHierarchy() || _state == State::Closing) return;
    Begin(State::Closing);
  } else if (name == "Open") {
    if (!gameObject()->ActiveSelf()) {
      _activating = true;
      gameObject()->SetActive(true);
      _activating = false;
    }
    Begin(State::Opening);
  }
}

void Animator::ResetTrigger(const std::string& name) {
  if (_lastTrigger == name) _lastTrigger.clear();
}

void Animator::Begin(State state) {
  // Only an idle object has its authored scale; saving it when Open interrupts Close would make
  // the shrunken size permanent.
  if (_state == State::Idle) _baseScale = gameObject()->transform.localScale;
  _state = state;
  _elapsed = 0.0f;
  Apply(0.0f);
  float duration = state == State::Closing ? closeDuration : openDuration;
  if (duration <= 0.0f) Finish();
}

void Animator::Apply(float p) {
  float k = 1.0f;
  if (_state == State::Closing) {
    // At p = 0.5, e is 0.25 and the scale 0.9, while the opacity is already 0.5.
    float e = p * p;
    k = Lerp(1.0f, kClosedScale, e);
    _alpha = 1.0f - p;
  } else if (_state == State::Opening) {
    k = Lerp(kClosedScale, 1.0f, BackOut(p));
    _alpha = std::min(1.0f, p * 2.0f);
  }
  gameObject()->transform.localScale = {_baseScale.x * k, _baseScale.y * k, _baseScale.z};
}

void Animator::Finish() {
  State was = _state;
  // Going idle before deactivating leaves OnDisable nothing to undo.
  _state = State::Idle;
  _alpha = 1.0f;
  gameObject()->transform.localScale = _baseScale;
  if (was == State::Closing) gameObject()->SetActive(false);
}

void Animator::Update() {
  if (_state == State::Idle) return;
  const Time& t = Runtime::Current().time;
  _elapsed += unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  float duration = _state == State::Closing ? closeDuration : openDuration;
  float p = duration > 0.0f ? std::min(1.0f, _elapsed / duration) : 1.0f;
  Apply(p);
  if (p >= 1.0f) Finish();
}

void Animator::OnEnable() {
  if (openOnEnable && !_activating) Begin(State::Opening);
}

void Animator::OnDisable() {
  if (_state == State::Idle) return;
  // Hidden mid-animation by someone else: leave the node as authored.
  _state = State::Idle;
  _alpha = 1.0f;
  gameObject()->transform.localScale = _baseScale;
}

}  // namespace pq
