#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/rect.h"

namespace pq {

class GameObject;
class Runtime;
struct Screen;

enum class RenderMode {
  /// Drawn after everything else.
  Overlay,
  /// Sorted with the world renderers by `sortingOrder` (behind renderers of equal order).
  Camera,
};

/// Maps canvas pixels (y up) to screen pixels (y down) and back.
struct CanvasMapping {
  float scale = 1.0f;
  /// The screen point of the canvas origin (its lower-left corner).
  Vec2 origin;
  Vec2 ToScreen(Vec2 canvas) const { return {origin.x + canvas.x * scale, origin.y - canvas.y * scale}; }
  Vec2 ToCanvas(Vec2 screen) const { return {(screen.x - origin.x) / scale, (origin.y - screen.y) / scale}; }
};

/// The root of an interface tree. Its rectangle is the reference resolution (1080 x 1920),
/// scaled to fit the letterboxed frame of the screen; children are drawn in sibling order
/// (later siblings on top). A canvas inside another canvas is drawn in place as part of it.
///
/// Content: {"type": "Canvas", "renderMode": "overlay" | "camera", "sortingOrder": 0,
///           "referenceResolution": [1080, 1920], "camera": "Main Camera"}.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::Overlay;
  /// Higher draws later (on top) among canvases of the same mode.
  int sortingOrder = 0;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// The camera node a camera canvas is drawn through (every camera shows the same frame,
  /// so it only documents the authored intent).
  Handle<GameObject> camera;

  void Bind(FieldReader& fields) override;
  void Awake() override;

  /// No canvas above it.
  bool IsRootCanvas() const;
  Rect CanvasRectangle() const { return {0.0f, 0.0f, referenceResolution.x, referenceResolution.y}; }
  CanvasMapping Mapping(const Screen& screen) const;
};

/// The active root canvases of the runtime in the order they are drawn within their mode
/// (lowest sorting order first, ties in hierarchy order).
std::vector<Canvas*> RootCanvases(const Runtime& runtime, RenderMode mode);

}  // namespace pq
