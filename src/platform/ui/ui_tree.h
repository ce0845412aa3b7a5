#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/affine.h"
#include "platform/ui/rect.h"

namespace pq {

class Canvas;
class GameObject;

/// One interface node as the canvas pass sees it.
struct UiNode {
  const GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  /// The laid-out rectangle in the node's own coordinates.
  Rect rect;
  /// From the node's coordinates to canvas pixels (scales and rotations of the node and its
  /// ancestors about their pivots).
  Affine2D toCanvas;
  /// Opacity from canvas groups and animations.
  float alpha = 1.0f;
  /// Colour factor: below 1 under a disabled or pressed button.
  float shade = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Calls `visit` for the canvas's node and every active node under it, in draw order
/// (parents before children, siblings in order). `visit` must not change the tree.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

/// The node as the canvas pass would see it (a canvas's own node included); empty when the
/// node is in no canvas's tree. Works for inactive nodes too.
std::optional<UiNode> ResolveUiNode(const GameObject& object);

/// The rectangles of a node's children as laid out in its rectangle `rect`, in child order
/// (children that are not laid out by a group get their anchored rectangle).
std::vector<Rect> ChildRects(const GameObject& parent, const Rect& rect);

}  // namespace pq
