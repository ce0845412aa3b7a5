/*
 * Computes where a group's children go, as a row, a column or a grid, and returns one rectangle
 * per child in the order given. Each Layout shrinks the node's rectangle by the padding, measures
 * the block of children with its gaps, and uses the alignment fractions to place that block in
 * what remains. Nothing here moves a node: the caller gets the rectangles and the groups keep no
 * state between calls. Rectangles start at their lower left corner with y pointing up, so code
 * that fills from the top subtracts heights.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pq {
namespace {

/// A child's own size inside the group's rectangle (its anchored size).
Vec2 OwnSize(const GameObject& child, const Rect& rect) {
  // A child without a RectTransform counts as filling the whole rectangle.
  const RectTransform* rt = child.GetComponent<RectTransform>();
  return rt ? rt->RectInParent(rect).Size() : rect.Size();
}

// Padding larger than the rectangle gives a size of zero, never a negative one.
Rect Inner(const Rect& r, const Padding& p) {
  return {r.x + p.left, r.y + p.bottom, std::max(0.0f, r.width - p.left - p.right),
          std::max(0.0f, r.height - p.top - p.bottom)};
}

}  // namespace

void LayoutGroup::BindLayout(FieldReader& f) {
  if (f.Has("padding")) {
    const nlohmann::json& v = f.Raw("padding");
    auto num = [&](const nlohmann::json& e) {
      if (!e.is_number()) f.Fail("padding", "expected numbers");
      return e.get<float>();
    };
    if (v.is_number()) {
      float p = num(v);
      padding = {p, p, p, p};
    } else if (v.is_array() && v.size() == 4) {
      // The order is left, right, top, bottom, the member order of Padding; changing either
      // changes what existing content means.
      padding = {num(v[0]), num(v[1]), num(v[2]), num(v[3])};
    } else if (v.is_object()) {
      f.ReadObject("padding", [&](FieldReader& p) {
        p.Read("left", padding.left);
        p.Read("right", padding.right);
        p.Read("top", padding.top);
        p.Read("bottom", padding.bottom);
      });
    } else {
      f.Fail("padding", "expected a number, [left, right, top, bottom] or {\"left\": …}");
    }
  }
  f.ReadEnum("childAlignment", childAlignment, kTextAnchorNames);
}

void HorizontalOrVerticalLayoutGroup::Bind(FieldReader& f) {
  BindLayout(f);
  f.Read("spacing", spacing);
  f.Read("childControlWidth", childControlWidth);
  f.Read("childControlHeight", childControlHeight);
  f.Read("childForceExpandWidth", childForceExpandWidth);
  f.Read("childForceExpandHeight", childForceExpandHeight);
}

std::vector<Rect> HorizontalOrVerticalLayoutGroup::Layout(
    const Rect& rect, const std::vector<const GameObject*>& children) const {
  std::vector<Rect> out;
  if (children.empty()) return out;
  Rect inner = Inner(rect, padding);
  Vec2 align = AnchorFractions(childAlignment);
  // Work along the main axis (m) and across it (c), then map back to x and y.
  const int m = _vertical ? 1 : 0;
  // Lets one body serve rows and columns: axis 0 reads x, axis 1 reads y.
  auto get = [](Vec2 v, int axis) { return axis == 0 ? v.x : v.y; };
  float innerMain = get(inner.Size(), m), innerCross = get(inner.Size(), 1 - m);
  bool controlMain = _vertical ? childControlHeight : childControlWidth;
  bool controlCross = _vertical ? childControlWidth : childControlHeight;
  bool expandMain = _vertical ? childForceExpandHeight : childForceExpandWidth;
  float n = static_cast<float>(children.size());
  float gaps = spacing * (n - 1.0f);

  std::vector<Vec2> sizes;  // (main, cross)
  for (const GameObject* child : children) {
    Vec2 own = OwnSize(*child, inner);
    // Controlled children split what the gaps leave: 320 wide with three children and spacing 10
    // gives (320 - 20) / 3 = 100 each.
    float main = controlMain ? std::max(0.0f, (innerMain - gaps) / n) : get(own, m);
    float cross = controlCross ? innerCross : get(own, 1 - m);
    sizes.push_back({main, cross});
  }
  float total = gaps;
  for (Vec2 s : sizes) total += s.x;
  // Children that need more than the inner length leave no slack; they keep their sizes and run
  // past the edge.
  float slack = std::max(0.0f, innerMain - total);
  // Controlled children already use up the length, so only children with their own size get a slot
  // share.
  float slot = (expandMain && !controlMain) ? slack / n : 0.0f;
  // With slots the block spans the full length, so the cursor must start at 0 and the alignment
  // acts inside each slot instead.
  if (slot > 0.0f) total = innerMain;

  float alignMain = _vertical ? 1.0f - align.y : align.x;  // columns run from the top
  float alignCross = _vertical ? align.x : align.y;
  float cursor = (innerMain - total) * alignMain;
  // Example: inner length 300, two children of 50, spacing 20. Total is 120, slack 180 and slot
  // 90. An alignment of 0.5 puts them at 45 and 205, leaving 45 free at both ends.
  for (Vec2 s : sizes) {
    float offsetInSlot = slot * alignMain;
    float mainPos = cursor + offsetInSlot;  // distance from the start of the main axis
    float crossPos = (innerCross - s.y) * alignCross;
    Rect r;
    // In a column mainPos counts down from the top edge, so the child's height is subtracted too,
    // to reach its lower edge.
    if (_vertical)
      r = {inner.x + crossPos, inner.y + inner.height - mainPos - s.x, s.y, s.x};
    else
      r = {inner.x + mainPos, inner.y + crossPos, s.x, s.y};
    out.push_back(r);
    cursor += s.x + slot + spacing;
  }
  return out;
}

void GridLayoutGroup::Bind(FieldReader& f) {
  BindLayout(f);
  f.Read("cellSize", cellSize);
  f.Read("spacing", spacing);
  f.ReadEnum("constraint", constraint, {"flexible", "fixedColumnCount", "fixedRowCount"});
  f.Read("constraintCount", constraintCount);
  // The count is used as a divisor in Layout, so zero must not get through.
  if (constraintCount < 1) f.Fail("constraintCount", "must be at least 1");
}

std::vector<Rect> GridLayoutGroup::Layout(const Rect& rect,
                                          const std::vector<const GameObject*>& children) const {
  std::vector<Rect> out;
  int n = static_cast<int>(children.size());
  if (n == 0) return out;
  Rect inner = Inner(rect, padding);
  int columns = 1;
  switch (constraint) {
    case Constraint::Flexible:
      // k columns take k cells and k - 1 gaps, so adding one gap to the width makes the division
      // exact: width 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding
      // from losing a column that just fits, and the outer max keeps at least one.
      columns = std::max(1, static_cast<int>(std::floor((inner.width + spacing.x + 0.001f) /
                                                        std::max(1e-3f, cellSize.x + spacing.x))));
      break;
    case Constraint::FixedColumnCount:
      columns = constraintCount;
      break;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      columns = (n + constraintCount - 1) / constraintCount;
      break;
  }
  // Two children in a five-column grid are aligned as a block two cells wide, not five.
  int usedColumns = std::min(columns, n);
  int rows = (n + columns - 1) / columns;
  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  Vec2 align = AnchorFractions(childAlignment);
  float left = inner.x + (inner.width - blockW) * align.x;
  float top = inner.y + inner.height - (inner.height - blockH) * (1.0f - align.y);
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    // Child 4 in three columns is column 1, row 1. With cells of 100 and spacing 10 it sits at
    // left + 110 and top - 210.
    out.push_back({left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y,
                   cellSize.x, cellSize.y});
  }
  return out;
}

}  // namespace pq
