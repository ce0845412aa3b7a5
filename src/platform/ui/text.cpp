/*
 * Turns an alignment into fractions of a rectangle and fills a text element's settings from its
 * content fields.
 */
#include "platform/ui/text.h"

#include "platform/engine/content.h"

namespace pq {

const std::vector<std::string> kTextAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Relies on the enum running row by row from the top, three to a row: MiddleRight is 5, so 5 % 3 =
// 2 gives x 1 and 5 / 3 = 1 gives y 0.5.
Vec2 AnchorFractions(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

void Text::Bind(FieldReader& f) {
  BindGraphic(f);
  f.Read("text", text);
  f.Read("fontSize", fontSize);
  if (fontSize < 1) f.Fail("fontSize", "must be at least 1");
  f.ReadEnum("alignment", alignment, kTextAnchorNames);
  f.Read("bold", bold);
  f.Read("bestFit", bestFit);
  f.Read("minFontSize", minFontSize);
  f.Read("lineSpacing", lineSpacing);
  f.Read("shadow", shadow);
  f.Read("shadowColor", shadowColor);
}

}  // namespace pq
