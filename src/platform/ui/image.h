#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace pq {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture or a plain coloured (optionally rounded) rectangle filling its node.
///
/// Content: {"type": "Image", "color": "#...", "alpha": 1, "picture": "coin",
///           "fillAmount": 1, "fillMethod": "horizontal" | "vertical" | "radial360",
///           "fillOrigin": 0, "fillClockwise": true, "preserveAspect": false,
///           "cornerRadius": 0, "shadow": false, "raycastTarget": true}
class Image : public Graphic {
 public:
  /// A picture of the PictureLibrary; empty: a plain rectangle in `color`.
  std::string picture;
  /// Below 1 only that fraction is shown, cut along `fillMethod` (bars, timers).
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Keeps the picture's own aspect inside the rectangle.
  bool preserveAspect = false;
  /// Rounds the corners of a plain rectangle (canvas pixels).
  float cornerRadius = 0.0f;
  /// A soft shadow under the node (panels).
  bool shadow = false;

  void Bind(FieldReader& fields) override;
  void DrawUi(DrawList& list, const Rect& rect, Color tint) const override;
  /// Sizes the node to its picture's native size (100 x 100 without a picture).
  void SetNativeSize();
};

}  // namespace pq
