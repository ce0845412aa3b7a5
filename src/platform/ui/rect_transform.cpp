/*
 * Turns anchors, pivot, offset and size into rectangles, and those into canvas bounds and screen
 * points. RectInParent holds the anchor arithmetic. The other queries ask ResolveUiNode for the
 * node as laid out, and use a 1080 x 1920 frame when it yields nothing. SetSize works backwards
 * from the laid-out size to the stored sizeDelta.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_tree.h"

namespace pq {

bool AnchorPreset(const std::string& name, Vec2& lo, Vec2& hi) {
  struct Preset {
    const char* name;
    Vec2 lo, hi;
  };
  const Preset presets[] = {
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},  {"stretch", {0, 0}, {1, 1}},
      {"top", {0.5f, 1}, {0.5f, 1}},           {"bottom", {0.5f, 0}, {0.5f, 0}},
      {"left", {0, 0.5f}, {0, 0.5f}},          {"right", {1, 0.5f}, {1, 0.5f}},
      {"topLeft", {0, 1}, {0, 1}},             {"topRight", {1, 1}, {1, 1}},
      {"bottomLeft", {0, 0}, {0, 0}},          {"bottomRight", {1, 0}, {1, 0}},
      {"topStretch", {0, 1}, {1, 1}},          {"bottomStretch", {0, 0}, {1, 0}},
      {"leftStretch", {0, 0}, {0, 1}},         {"rightStretch", {1, 0}, {1, 1}},
      {"middleStretch", {0, 0.5f}, {1, 0.5f}}, {"centerStretch", {0.5f, 0}, {0.5f, 1}},
  };
  for (const Preset& p : presets)
    if (name == p.name) {
      lo = p.lo;
      hi = p.hi;
      return true;
    }
  // An unknown name leaves lo and hi untouched.
  return false;
}

void RectTransform::Bind(FieldReader& f) {
  if (f.Has("anchor")) {
    std::string preset;
    f.Read("anchor", preset);
    if (!AnchorPreset(preset, anchorMin, anchorMax)) f.Fail("anchor", "unknown anchor \"" + preset + "\"");
  }
  // Read after the preset, so explicit anchors win over it when both are given.
  f.Read("anchorMin", anchorMin);
  f.Read("anchorMax", anchorMax);
  f.Read("pivot", pivot);
  f.Read("anchoredPosition", anchoredPosition);
  f.Read("size", sizeDelta);
  if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y)
    f.Fail("anchorMax", "anchorMax must not lie below or left of anchorMin");
}

Rect RectTransform::RectInParent(const Rect& parent) const {
  Vec2 lo = parent.PointAt(anchorMin), hi = parent.PointAt(anchorMax);
  Vec2 size = (hi - lo) + sizeDelta;
  // The anchor point sits at the pivot's fraction of the anchored span. With a parent 1000 wide at
  // x 0, anchors 0 to 1, pivot 0.5 and sizeDelta -100, the width is 900, the point is 500 and the
  // left edge is 500 - 450 = 50.
  Vec2 anchorPoint{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
  Vec2 pivotAt = anchorPoint + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  if (auto node = ResolveUiNode(*gameObject())) return node->rect;
  return RectInParent({0.0f, 0.0f, 1080.0f, 1920.0f});
}

Rect RectTransform::CanvasRect() const {
  auto node = ResolveUiNode(*gameObject());
  if (!node) return RectInParent({0.0f, 0.0f, 1080.0f, 1920.0f});
  const Rect& r = node->rect;
  Vec2 corners[4] = {node->toCanvas.Apply(r.Min()), node->toCanvas.Apply({r.Max().x, r.y}),
                     node->toCanvas.Apply(r.Max()), node->toCanvas.Apply({r.x, r.Max().y})};
  Vec2 lo = corners[0], hi = corners[0];
  // Under rotation any corner can be the outermost, so all four are compared.
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenCenter() const {
  auto node = ResolveUiNode(*gameObject());
  Runtime& rt = Runtime::Current();
  if (!node) {
    Viewport v = LetterboxViewport(rt.screen);
    Rect r = CanvasRect();
    // Canvas y grows upwards and screen y downwards, so y is taken off the viewport's bottom edge:
    // a centre at 480 lies 480 / 1920, a quarter of the height, above it.
    return {v.x + r.Center().x / 1080.0f * v.width, v.y + v.height - r.Center().y / 1920.0f * v.height};
  }
  return node->canvas->Mapping(rt.screen).ToScreen(node->toCanvas.Apply(node->rect.Center()));
}

void RectTransform::SetSize(Vec2 size) {
  Rect now = LocalRect();
  // The anchored span stays the same, so the change in size goes wholly into sizeDelta: a span of
  // 1000 with -100 measures 900, and asking for 800 gives -200.
  sizeDelta += size - now.Size();
}

void ReadRectNode(GameObject& object, FieldReader& fields) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) rt = object.AddComponent<RectTransform>();
  rt->Bind(fields);
}

}  // namespace pq
