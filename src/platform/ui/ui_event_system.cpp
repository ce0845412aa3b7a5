/*
 * Finds the interface node under a screen point and turns pointer presses into button clicks.
 * BeginFrame asks ButtonAt on the press, keeps that one button by handle, and asks again on the
 * release to decide whether it fires. NodeScreenCenter goes the other way, from a node to the
 * point where it can be tapped.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/world_renderer.h"

namespace pq {
namespace {

// A node that does not block raycasts is passed over even when it carries a button, and disabled
// components do not count.
bool TakesPresses(const UiNode& node) {
  if (!node.blocksRaycasts) return false;
  for (const auto& c : node.object->Components()) {
    if (c->IsBeingDestroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const Button*>(c.get())) return true;
  }
  return false;
}

/// The first enabled button on the node or above it, up to its canvas.
Button* ButtonAbove(const GameObject* node) {
  for (const GameObject* o = node; o; o = o->Parent()) {
    for (Button* b : o->GetComponents<Button>())
      if (b->enabled()) return b;
    // Checked after the node's own buttons, so a button on the root canvas itself is still found;
    // a nested canvas does not end the climb.
    if (o->GetComponent<Canvas>() && o->GetComponent<Canvas>()->IsRootCanvas()) break;
  }
  return nullptr;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                          {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

/// The union of what the enabled renderers cover; false when none knows its bounds.
bool RendererBounds(const std::vector<WorldRenderer*>& renderers, Rect& out) {
  bool any = false;
  for (WorldRenderer* r : renderers) {
    Rect b;
    if (!r->enabled() || !r->WorldBounds(b)) continue;
    // The first bounds are copied, as there is nothing yet to unite them with.
    out = any ? Union(out, b) : b;
    any = true;
  }
  return any;
}

}  // namespace

UiHit UiEventSystem::Raycast(Vec2 screen) const {
  UiHit hit;
  std::vector<Canvas*> order = RootCanvases(_runtime, RenderMode::Camera);
  // Overlay canvases come last so that they win over camera canvases: the last hit in the walk is
  // the one kept.
  for (Canvas* c : RootCanvases(_runtime, RenderMode::Overlay)) order.push_back(c);
  for (Canvas* canvas : order) {
    Vec2 point = canvas->Mapping(_runtime.screen).ToCanvas(screen);
    WalkCanvas(*canvas, [&](const UiNode& node) {
      if (!TakesPresses(node)) return;
      // Taking the point into the node's own space lets a rotated or scaled node be tested against
      // its plain rectangle.
      Vec2 local = node.toCanvas.Inverse().Apply(point);
      if (node.rect.Contains(local)) hit.node = node.object;  // later nodes are drawn on top
    });
  }
  if (hit.node) hit.button = ButtonAbove(hit.node);
  return hit;
}

Button* UiEventSystem::ButtonAt(Vec2 screen) const {
  Button* b = Raycast(screen).button;
  // The topmost hit is settled first, so a disabled button yields null and does not let the press
  // through to a button behind it.
  return b && b->IsInteractable() ? b : nullptr;
}

Button* UiEventSystem::PressedButton() const { return _pressed.Get(); }

void UiEventSystem::BeginFrame() {
  Input& input = _runtime.Service<Input>();
  Vec2 at = input.ScreenPosition();
  // The press is handled before the release, so both arriving in one frame still make a click.
  if (input.GetPointerDown()) {
    if (Button* old = _pressed.Get()) old->_pressed = false;
    _pressed.Reset();
    if (Button* b = ButtonAt(at)) {
      _pressed = Handle<Button>(b);
      b->_pressed = true;
      input.SetPointerOverUi(true);
    }
  }
  // A pointer that is no longer held without a release event also lets go of the button, but fires
  // nothing.
  if (input.GetPointerUp() || !input.GetPointer()) {
    Button* b = _pressed.Get();
    _pressed.Reset();
    if (b) {
      // The flag and the handle are cleared before the handler runs, and the button is not touched
      // after it.
      b->_pressed = false;
      if (input.GetPointerUp() && b->IsInteractable() && ButtonAt(at) == b) b->onClick.Invoke();
    }
  }
}

std::optional<Vec2> NodeScreenCenter(Runtime& runtime, const std::string& name) {
  // "Panel/PlayBtn" looks up "Panel", then "PlayBtn" from there; without a slash the whole string
  // is the name.
  size_t slash = name.find('/');
  GameObject* object = runtime.Find(name.substr(0, slash));
  if (object && slash != std::string::npos) object = object->Find(name.substr(slash + 1));
  if (!object || !object->ActiveInHierarchy()) return std::nullopt;
  return NodeScreenCenter(runtime, *object);
}

std::optional<Vec2> NodeScreenCenter(Runtime& runtime, const GameObject& object) {
  if (auto node = ResolveUiNode(object))
    return node->canvas->Mapping(runtime.screen).ToScreen(node->toCanvas.Apply(node->rect.Center()));
  Camera* camera = Camera::Main(runtime);
  if (!camera) return std::nullopt;
  Rect area;
  bool found = RendererBounds(object.GetComponents<WorldRenderer>(), area);
  if (!found) {
    std::vector<WorldRenderer*> below;
    for (const auto& child : object.Children())
      for (WorldRenderer* r : child->GetComponentsInChildren<WorldRenderer>()) below.push_back(r);
    // Children are consulted only when the object's own renderers give no bounds.
    found = RendererBounds(below, area);
  }
  Vec2 world = found ? area.Center() : object.Position().xy();
  return camera->WorldToScreenPoint(world, runtime.screen);
}

}  // namespace pq
