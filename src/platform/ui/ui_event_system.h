#pragma once

#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"

namespace pq {

class Button;
class GameObject;
class Runtime;

/// What a press at a screen point lands on.
struct UiHit {
  /// The topmost node that takes presses (a raycast-target graphic or a button).
  const GameObject* node = nullptr;
  /// The button on that node or above it, if any (interactable or not).
  Button* button = nullptr;
};

/// Routes the pointer to the interface. At the start of each frame, after the pointer's
/// events are applied: a press on an interactable button (topmost in draw order) is taken by
/// it and marked over the interface, so world code leaves it alone; the button fires when the
/// pointer is released over it. The window and the headless script both feed the same Input,
/// so routing is the same with or without a window. Canvases and buttons create it.
class UiEventSystem : public RuntimeService {
 public:
  explicit UiEventSystem(Runtime& runtime) : _runtime(runtime) {}

  void BeginFrame() override;

  /// The topmost press target under a screen point (pixels, origin top left).
  UiHit Raycast(Vec2 screen) const;
  /// The button a press there would go to: interactable, else null.
  Button* ButtonAt(Vec2 screen) const;
  /// The button held down right now, if any.
  Button* PressedButton() const;

 private:
  Runtime& _runtime;
  Handle<Button> _pressed;
};

/// The screen point (pixels, origin top left) to tap an active node by name (or by a path of
/// names, "Panel/PlayBtn"): the centre of an interface node's rectangle as drawn, or of a
/// world object's pictures (its renderers, else its children's), else of its position, through
/// the main camera. Empty when no such active node exists or a world node has no camera.
std::optional<Vec2> NodeScreenCenter(Runtime& runtime, const std::string& name);
/// The same for a given object.
std::optional<Vec2> NodeScreenCenter(Runtime& runtime, const GameObject& object);

}  // namespace pq
