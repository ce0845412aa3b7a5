#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace pq {

class GameObject;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

/// Places the active children of its node (in sibling order) instead of their anchors.
/// A child keeps its own size unless the group controls it.
class LayoutGroup : public Component {
 public:
  Padding padding;
  /// Where the block of children sits inside the padded rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// The rectangles of `children` (in the node's coordinates) inside the node's `rect`.
  virtual std::vector<Rect> Layout(const Rect& rect, const std::vector<const GameObject*>& children) const = 0;

 protected:
  /// Reads "padding" (a number or [left, right, top, bottom] or {"left": …}) and
  /// "childAlignment".
  void BindLayout(FieldReader& fields);
};

/// A row or a column.
///
/// Content: {"type": "HorizontalLayoutGroup" | "VerticalLayoutGroup", "spacing": 0,
///           "padding": …, "childAlignment": "UpperLeft", "childControlWidth": false,
///           "childControlHeight": false, "childForceExpandWidth": false,
///           "childForceExpandHeight": false}
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  /// Sizes the children: along the row they share the space equally, across it they fill.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Spreads the children over the whole length (each gets an equal share of the slack).
  /// Across the row children always align within the full height (or width).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Bind(FieldReader& fields) override;
  std::vector<Rect> Layout(const Rect& rect, const std::vector<const GameObject*>& children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Cells of one size, filled row by row from the upper left.
///
/// Content: {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [0, 0],
///           "padding": …, "childAlignment": "UpperLeft",
///           "constraint": "flexible" | "fixedColumnCount" | "fixedRowCount",
///           "constraintCount": 2}
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Bind(FieldReader& fields) override;
  std::vector<Rect> Layout(const Rect& rect, const std::vector<const GameObject*>& children) const override;
};

}  // namespace pq
