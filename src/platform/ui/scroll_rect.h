#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;

/// A column that the finger scrolls: a press that lands on the node (or on anything under it)
/// and moves drags its content up and down, within the content's height. The content hangs
/// from the node's top edge (anchor it at the top, pivot [0.5, 1]); its anchored y is the
/// scroll. Nothing is clipped: cover the rows that leave the view with the frame around it.
///
/// Content: {"type": "ScrollRect", "content": "path/to/node"} (default: the first child).
class ScrollRect : public Component {
 public:
  Handle<GameObject> content;

  /// How far the content is pulled up, in the node's own pixels (0: its top at the top).
  float Scroll() const;
  /// Scrolls to `offset`, kept within 0 .. MaxScroll().
  void SetScroll(float offset);
  float MaxScroll() const;
  /// Gives the content the height of its active children as its vertical layout group places
  /// them (spacing and padding included), then keeps the scroll in range.
  void FitContent();

  void Bind(FieldReader& fields) override;
  void Update() override;

 private:
  /// `content`, else the first child. Read when needed: a list inside a hidden panel is
  /// filled before the panel (and this component) ever starts.
  GameObject* Content() const;
  bool PressLandsHere(Vec2 screen) const;
  /// Screen pixels per pixel of this node.
  float ScreenScale() const;

  bool _dragging = false;
  float _lastY = 0.0f;
};

}  // namespace pq
