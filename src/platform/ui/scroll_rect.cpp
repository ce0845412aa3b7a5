/*
 * Scrolls a content node by writing its anchored y, which is the only place the scroll position is
 * kept. Update raycasts a press once, then divides each frame's pointer movement by ScreenScale
 * and passes the result to SetScroll, which clamps it. FitContent resizes the content and so moves
 * the limit that MaxScroll takes from the two laid-out heights.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

#include <algorithm>

namespace pq {
namespace {

RectTransform* RectOf(GameObject* node) {
  return node ? node->GetComponent<RectTransform>() : nullptr;
}

bool IsUnder(const GameObject* node, const GameObject* root) {
  // The root itself counts as under it, and a null node gives false, so a press that hits nothing
  // starts no drag.
  for (; node; node = node->Parent())
    if (node == root) return true;
  return false;
}

}  // namespace

void ScrollRect::Bind(FieldReader& fields) { fields.Read("content", content); }

GameObject* ScrollRect::Content() const {
  if (GameObject* set = content.Get()) return set;
  return gameObject()->ChildCount() > 0 ? gameObject()->Child(0) : nullptr;
}

float ScrollRect::Scroll() const {
  RectTransform* rect = RectOf(Content());
  return rect ? rect->anchoredPosition.y : 0.0f;
}

float ScrollRect::MaxScroll() const {
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  RectTransform* inner = RectOf(Content());
  if (!own || !inner) return 0.0f;
  return std::max(0.0f, inner->LocalRect().height - own->LocalRect().height);
}

void ScrollRect::SetScroll(float offset) {
  RectTransform* rect = RectOf(Content());
  if (!rect) return;
  rect->anchoredPosition.y = std::clamp(offset, 0.0f, MaxScroll());
}

void ScrollRect::FitContent() {
  GameObject* inner = Content();
  RectTransform* rect = RectOf(inner);
  if (!rect) return;
  float height = 0.0f;
  int shown = 0;
  for (const auto& child : inner->Children()) {
    if (!child->ActiveSelf()) continue;
    if (RectTransform* r = child->GetComponent<RectTransform>()) height += r->sizeDelta.y;
    // An active child without a RectTransform adds no height but still counts for the spacing.
    ++shown;
  }
  if (auto* column = inner->GetComponent<VerticalLayoutGroup>()) {
    height += column->padding.top + column->padding.bottom;
    // Spacing lies only between rows: three rows of 100 with spacing 10 and padding 20 + 20 make
    // 300 + 40 + 20 = 360.
    if (shown > 1) height += column->spacing * static_cast<float>(shown - 1);
  }
  rect->SetSize({rect->LocalRect().width, height});
  // A shorter content lowers MaxScroll, so the present offset is clamped again.
  SetScroll(Scroll());
}

float ScrollRect::ScreenScale() const {
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!own || !canvas) return 1.0f;
  const float local = own->LocalRect().height;
  const float drawn = own->CanvasRect().height;
  const float toScreen = canvas->Mapping(Runtime::Current().screen).scale;
  // A node 200 high drawn 100 canvas pixels high, on a mapping scale of 0.5, gives 0.25; a finger
  // moving 10 screen pixels then scrolls 40.
  return local > 0.0f ? drawn / local * toScreen : toScreen;
}

bool ScrollRect::PressLandsHere(Vec2 screen) const {
  const UiHit hit = Runtime::Current().Service<UiEventSystem>().Raycast(screen);
  return IsUnder(hit.node, gameObject());
}

void ScrollRect::Update() {
  const Input& input = Runtime::Current().Service<Input>();
  if (input.GetPointerDown() && PressLandsHere(input.ScreenPosition())) {
    _dragging = true;
    // Starting from the press position makes the first frame's movement zero instead of a jump
    // from the previous drag.
    _lastY = input.ScreenPosition().y;
  }
  if (!_dragging) return;
  const float y = input.ScreenPosition().y;
  const float scale = ScreenScale();
  // Screen y grows downwards: a finger moving up pulls the content up.
  if (scale > 0.0f) SetScroll(Scroll() + (_lastY - y) / scale);
  _lastY = y;
  // Tested after the move, so the movement in the frame of the release still counts.
  if (!input.GetPointer()) _dragging = false;
}

}  // namespace pq
