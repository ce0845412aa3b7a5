#pragma once

#include "platform/engine/math.h"
#include "platform/engine/service.h"

#include <vector>

namespace pq {

enum class TouchPhase { None, Began, Moved, Stationary, Ended };

/// The few keys the game answers beyond the pointer (a phone has no keyboard; on a desktop they
/// reach the developers' tools: F9 the test panel, F5 the level check of `pinquest play-level`).
/// F12 (screenshots) belongs to the window itself.
enum class KeyCode { F9, F5 };

/// The primary pointer (mouse or first touch). Backends (the window, the script runner) queue
/// pointer events; they take effect at the start of the next frame, so every component of a
/// frame sees the same state.
class Input : public RuntimeService {
 public:
  explicit Input(class Runtime&) {}

  void QueueDown(Vec2 screen);
  void QueueMove(Vec2 screen);
  void QueueUp(Vec2 screen);
  /// A key went down (not a repeat of one held down).
  void QueueKeyDown(KeyCode key);
  /// The key went down during this frame.
  bool GetKeyDown(KeyCode key) const;

  /// Pressed during this frame.
  bool GetPointerDown() const { return _pressed; }
  /// Held down at the end of the events of this frame.
  bool GetPointer() const { return _held; }
  /// Released during this frame.
  bool GetPointerUp() const { return _released; }
  /// Screen position in pixels, origin at the top left.
  Vec2 ScreenPosition() const { return _position; }
  int TouchCount() const { return (_held || _pressed || _released) ? 1 : 0; }
  TouchPhase Phase() const;

  /// Set by the interface when this frame's press landed on an enabled button: the press
  /// belongs to the button, not to the world.
  bool IsPointerOverUi() const { return _overUi; }
  void SetPointerOverUi(bool over) { _overUi = over; }

  void BeginFrame() override;

 private:
  enum class EventKind { Down, Move, Up };
  struct Event {
    EventKind kind;
    Vec2 position;
  };
  std::vector<Event> _queue;
  std::vector<KeyCode> _keyQueue;
  std::vector<KeyCode> _keysDown;
  bool _pressed = false;
  bool _released = false;
  bool _held = false;
  bool _moved = false;
  bool _overUi = false;
  Vec2 _position;
};

}  // namespace pq
