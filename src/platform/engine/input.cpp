/*
 * Queued pointer and key events wait until BeginFrame folds them into the flags and position the
 * queries read. Events that arrive mid-frame therefore show only after the next BeginFrame.
 */
#include "platform/engine/input.h"

#include <algorithm>

namespace pq {

void Input::QueueDown(Vec2 screen) { _queue.push_back({EventKind::Down, screen}); }
void Input::QueueMove(Vec2 screen) { _queue.push_back({EventKind::Move, screen}); }
void Input::QueueUp(Vec2 screen) { _queue.push_back({EventKind::Up, screen}); }

void Input::QueueKeyDown(KeyCode key) { _keyQueue.push_back(key); }

bool Input::GetKeyDown(KeyCode key) const {
  return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

void Input::BeginFrame() {
  // The swap publishes the queued keys and the clear drops last frame's, so a key reads as down
  // for one frame.
  _keysDown.swap(_keyQueue);
  _keyQueue.clear();
  _pressed = false;
  _released = false;
  _moved = false;
  // _held still has last frame's value here, so the flag lasts through a drag and its release
  // frame.
  if (!_held) _overUi = false;
  for (const Event& e : _queue) {
    if (e.position != _position) _moved = true;
    _position = e.position;
    switch (e.kind) {
      case EventKind::Down:
        _pressed = true;
        _held = true;
        _overUi = false;
        break;
      case EventKind::Move:
        break;
      case EventKind::Up:
        if (_held) _released = true;
        _held = false;
        break;
    }
  }
  _queue.clear();
}

TouchPhase Input::Phase() const {
  // A tap whose press and release share one frame reports Began and never Ended.
  if (_pressed) return TouchPhase::Began;
  if (_released) return TouchPhase::Ended;
  if (_held) return _moved ? TouchPhase::Moved : TouchPhase::Stationary;
  return TouchPhase::None;
}

}  // namespace pq
