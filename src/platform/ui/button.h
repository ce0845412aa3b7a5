#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace pq {

/// The press handlers of a button. Listeners added or removed while it runs take effect for
/// the next press.
class ClickEvent {
 public:
  using Listener = std::function<void()>;
  /// Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  /// Calls every listener present when the call starts, in the order they were added.
  void Invoke();
  size_t ListenerCount() const { return _listeners.size(); }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

/// A pressable interface node. Like a finger on a phone it fires on release: the pointer
/// goes down on the button and comes up over the same button while it is interactable. The
/// press belongs to the interface (Input::IsPointerOverUi is set), not to the world. A button
/// that is not interactable is drawn dimmed and lets presses through to the world. Keep
/// buttons at least 120 x 120 canvas pixels so a thumb finds them.
///
/// Content: {"type": "Button", "interactable": true}
class Button : public Component {
 public:
  ClickEvent onClick;
  bool interactable = true;

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void OnDisable() override { _pressed = false; }

  /// Interactable, enabled, active, and no canvas group above it forbids it.
  bool IsInteractable() const;
  /// Held down by the pointer right now (drawn pressed).
  bool IsPressed() const { return _pressed; }

 private:
  friend class UiEventSystem;
  bool _pressed = false;
};

}  // namespace pq
