/*
 * Fits a canvas's reference rectangle into the letterboxed frame and lists the root canvases in
 * drawing order.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_event_system.h"

namespace pq {

void Canvas::Bind(FieldReader& f) {
  f.ReadEnum("renderMode", renderMode, {"overlay", "camera"});
  f.Read("sortingOrder", sortingOrder);
  f.Read("referenceResolution", referenceResolution);
  // Mapping divides by both sides, so neither may be 0.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    f.Fail("referenceResolution", "must be positive");
  f.Read("camera", camera);
}

void Canvas::Awake() { Runtime::Current().Service<UiEventSystem>(); }

bool Canvas::IsRootCanvas() const {
  for (GameObject* o = gameObject()->Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

CanvasMapping Canvas::Mapping(const Screen& screen) const {
  Viewport v = LetterboxViewport(screen);
  CanvasMapping m;
  // The smaller ratio keeps the whole rectangle visible; the rest is split evenly. A 1080 x 1080
  // canvas on a 1080 x 1920 screen gets scale 1 and its lower-left origin at y = 1500, since
  // screen y points down.
  m.scale = std::min(v.width / referenceResolution.x, v.height / referenceResolution.y);
  m.origin = {v.x + (v.width - referenceResolution.x * m.scale) * 0.5f,
              v.y + v.height - (v.height - referenceResolution.y * m.scale) * 0.5f};
  return m;
}

std::vector<Canvas*> RootCanvases(const Runtime& runtime, RenderMode mode) {
  std::vector<Canvas*> out;
  for (Canvas* c : runtime.FindObjectsOfType<Canvas>())
    if (c->renderMode == mode && !c->IsBeingDestroyed() && c->IsRootCanvas()) out.push_back(c);
  // Needs a stable sort, or canvases of equal order could swap places.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace pq
