#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace pq {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// Horizontal (0, 0.5, 1) and vertical (0 bottom, 0.5, 1 top) fractions of an alignment.
Vec2 AnchorFractions(TextAnchor anchor);
extern const std::vector<std::string> kTextAnchorNames;

/// A text in DejaVu Sans (or the font the settings "font/path" and "font/boldPath" name),
/// wrapped at word boundaries to its node's width. With `bestFit` a text that does not fit
/// its rectangle is drawn smaller, never below `minFontSize`.
///
/// Content: {"type": "Text", "text": "LEVEL 1", "fontSize": 48, "color": "#ffffff",
///           "alignment": "MiddleCenter" (UpperLeft … LowerRight), "bold": false,
///           "bestFit": true, "minFontSize": 14, "lineSpacing": 1, "shadow": false,
///           "shadowColor": [0, 0, 0, 0.35], "raycastTarget": false}
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Canvas pixels.
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool bestFit = true;
  int minFontSize = 14;
  float lineSpacing = 1.0f;
  /// A soft drop shadow under the letters (captions on bright panels).
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

  void Bind(FieldReader& fields) override;
  void SetText(const std::string& value) { text = value; }
};

}  // namespace pq
