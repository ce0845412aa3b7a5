#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace pq {

class GameObject;

/// Where an interface node sits in its parent's rectangle, in canvas pixels (the canvas is
/// 1080 x 1920 with y growing upwards; (0, 0) is its lower-left corner).
///
/// Anchors are fractions of the parent's rectangle ((0, 0) lower left, (1, 1) upper right).
/// With equal anchors `sizeDelta` is the node's size and `anchoredPosition` moves its pivot
/// away from the anchor point; with stretched anchors the size is the anchored span plus
/// `sizeDelta` (so [0, 0] fills the span exactly). A layout group on the parent overrides
/// all of this for the children it places. The object's scale and rotation turn the drawn
/// node about its pivot without changing the layout; its transform's position is not used
/// (move an interface node with `anchoredPosition`).
///
/// Content, as the node member "rect":
///   "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
///            "anchoredPosition": [x, y], "size": [w, h], "anchor": "center" | "stretch" |
///            "top" | "bottom" | "left" | "right" | "topLeft" | ... (sets both anchors)}
/// Defaults: anchors and pivot at the centre, size 100 x 100.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  void Bind(FieldReader& fields) override;

  /// The rectangle in its parent's rectangle from the anchors alone (no layout group).
  Rect RectInParent(const Rect& parent) const;
  /// The node's rectangle as laid out (parent layout groups applied), in the node's own
  /// coordinates, which are canvas pixels when no ancestor is scaled or rotated.
  Rect LocalRect() const;
  /// The bounds of the node as drawn, in canvas pixels. A node outside any canvas is laid
  /// out in a 1080 x 1920 frame.
  Rect CanvasRect() const;
  /// Where the centre of the drawn node lies on the current runtime's screen (pixels, origin
  /// top left).
  Vec2 ScreenCenter() const;
  /// Gives the node this laid-out size whatever its anchors.
  void SetSize(Vec2 size);
};

/// Sets both anchors from a name: "center", "stretch", "top", "bottom", "left", "right",
/// "topLeft", "topRight", "bottomLeft", "bottomRight", "topStretch", "bottomStretch",
/// "leftStretch", "rightStretch". False for an unknown name.
bool AnchorPreset(const std::string& name, Vec2& anchorMin, Vec2& anchorMax);

/// The "rect" node member: adds a RectTransform (or updates the one a template brought).
void ReadRectNode(GameObject& object, FieldReader& fields);

}  // namespace pq
