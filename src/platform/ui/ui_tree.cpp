/*
 * Works out the rectangle, mapping, alpha, shade and input state of interface nodes, from the root
 * canvas downwards. Derive computes a node's state from its parent's, so parents have to be
 * resolved before children. Walk does this for a whole canvas, while ResolveUiNode follows the
 * single path to one object with the same steps. Results are computed anew on each call and not
 * stored.
 */
#include "platform/ui/ui_tree.h"

#include "platform/engine/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace pq {
namespace {

constexpr float kPressedShade = 0.85f;
constexpr float kDisabledShade = 0.55f;
// These factors multiply what is inherited: a disabled button under a group of alpha 0.5 ends up
// at 0.5 * 0.8 = 0.4.
constexpr float kDisabledAlpha = 0.8f;

// A child without a RectTransform fills its parent's rectangle.
Rect AnchoredRect(const GameObject& child, const Rect& parentRect) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  return rt ? rt->RectInParent(parentRect) : parentRect;
}

/// The map from a node's coordinates to its parent's: scale and rotation about the pivot.
Affine2D LocalMap(const GameObject& object, const Rect& rect) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 p = rect.PointAt(pivot);
  Vec2 scale = object.transform.localScale.xy();
  if (scale == Vec2{1, 1} && object.transform.localRotation == 0.0f) return {};
  // Applied from right to left: the pivot moves to the origin, then come scale, rotation and the
  // move back, which keeps the pivot in place.
  return Affine2D::Translate(p) * Affine2D::Rotate(object.transform.localRotation) *
         Affine2D::Scale(scale) * Affine2D::Translate(-p);
}

/// The state of `object` given its parent's state and its laid-out rectangle.
UiNode Derive(const UiNode& parent, const GameObject& object, const Rect& rect) {
  UiNode node;
  node.object = &object;
  node.canvas = parent.canvas;
  node.rect = rect;
  node.alpha = parent.alpha;
  node.shade = parent.shade;
  node.interactable = parent.interactable;
  node.blocksRaycasts = parent.blocksRaycasts;
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Drops what the parents passed down before this group's own values are applied; the shade is
    // still inherited.
    if (g->ignoreParentGroups) {
      node.alpha = 1.0f;
      node.interactable = true;
      node.blocksRaycasts = true;
    }
    node.alpha *= Clamp01(g->alpha);
    node.interactable = node.interactable && g->interactable;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  if (Animator* a = object.GetComponent<Animator>(); a && a->enabled()) node.alpha *= a->Alpha();
  if (Button* b = object.GetComponent<Button>(); b && b->enabled()) {
    // Being disabled takes precedence over being pressed. The result is handed down, so a button's
    // label dims with it.
    if (!b->interactable || !node.interactable) {
      node.shade *= kDisabledShade;
      node.alpha *= kDisabledAlpha;
    } else if (b->IsPressed()) {
      node.shade *= kPressedShade;
    }
  }
  // The parent's map stands on the left because the local map has to be applied first.
  node.toCanvas = parent.toCanvas * LocalMap(object, rect);
  return node;
}

UiNode CanvasRoot(Canvas& canvas) {
  UiNode root;
  root.object = canvas.gameObject();
  root.canvas = &canvas;
  root.rect = canvas.CanvasRectangle();
  return root;
}

/// The root canvas of a node's tree: the topmost canvas on it or above it.
Canvas* RootCanvasOf(const GameObject& object) {
  // Overwritten at each canvas on the way up, so the topmost one remains.
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// Visits a parent before its children and siblings in order, so a later visit lies on top; Raycast
// relies on this.
void Walk(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
  visit(node);
  const GameObject& object = *node.object;
  if (object.ChildCount() == 0) return;
  std::vector<Rect> rects = ChildRects(object, node.rect);
  for (size_t i = 0; i < object.ChildCount() && i < rects.size(); ++i) {
    GameObject* child = object.Child(i);
    // Skipping a child leaves out its whole branch.
    if (!child->ActiveSelf() || child->IsBeingDestroyed()) continue;
    Walk(Derive(node, *child, rects[i]), visit);
  }
}

}  // namespace

// Returns one rectangle per child, inactive ones included, so that positions match the sibling
// indices used by the callers.
std::vector<Rect> ChildRects(const GameObject& parent, const Rect& rect) {
  const LayoutGroup* group = parent.GetComponent<LayoutGroup>();
  if (group && !group->enabled()) group = nullptr;
  std::vector<Rect> out;
  out.reserve(parent.ChildCount());
  std::vector<const GameObject*> placed;
  if (group)
    for (const auto& child : parent.Children())
      if (child->ActiveSelf() && !child->IsBeingDestroyed()) placed.push_back(child.get());
  std::vector<Rect> groupRects = group ? group->Layout(rect, placed) : std::vector<Rect>{};
  size_t next = 0;
  for (const auto& child : parent.Children()) {
    // With children A, B and C and B inactive, the group lays out only A and C: A takes its first
    // rectangle, B falls back to its anchors, and C takes the second.
    if (group && next < placed.size() && placed[next] == child.get() && next < groupRects.size())
      out.push_back(groupRects[next++]);
    else
      out.push_back(AnchoredRect(*child, rect));
  }
  return out;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  Walk(CanvasRoot(canvas), visit);
}

std::optional<UiNode> ResolveUiNode(const GameObject& object) {
  Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> path;
  // Collected from the object upwards and then followed in reverse. For the canvas's own object
  // the path is empty and the root state is returned.
  for (const GameObject* o = &object; o != canvas->gameObject(); o = o->Parent()) path.push_back(o);
  UiNode node = CanvasRoot(*canvas);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const GameObject* parent = (*it)->Parent();
    std::vector<Rect> rects = ChildRects(*parent, node.rect);
    int index = (*it)->SiblingIndex();
    node = Derive(node, **it, rects[static_cast<size_t>(index)]);
  }
  return node;
}

}  // namespace pq
