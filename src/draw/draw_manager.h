#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class GameObject;
class Prefab;

/// Draws the lines of a Draw level: on "EventStartDraw" it creates a line of that colour under
/// the finger and, while the finger is down, drags the line's end after it on the drawing plane
/// (z = 0: the camera looks straight along z, so the ray through the finger meets it right
/// under the finger); "EventFinishDraw" stops the drawing.
///
/// Content: {"type": "DrawManager", "lineTemplate": "Prefabs/Draw/Line"}
class DrawManager final : public Component {
 public:
  /// The line being drawn (or the last one drawn).
  Handle<GameObject> theTrail;

  bool IsDrawing() const { return _enableDraw; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CallBackEventStartDraw(int color);
  void CallBackEventFinishDraw();

  bool _enableDraw = false;
  const Prefab* _lineTemplate = nullptr;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
