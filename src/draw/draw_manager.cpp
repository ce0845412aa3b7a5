/*
 * Turns the start and finish events of a drawing into a line object dragged by the pointer. The
 * start event creates the line and raises `_enableDraw`; Update moves the line while that flag is
 * up, and the finish event lowers it. `theTrail` keeps pointing at the line afterwards.
 */
#include "draw/draw_manager.h"

#include "core/cons_string.h"
#include "draw/draw_obj.h"
#include "draw/pointer_world.h"
#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/trail_renderer.h"

namespace pq {

void DrawManager::Bind(FieldReader& fields) { fields.Read("lineTemplate", _lineTemplate); }

void DrawManager::Start() {
  // A handle, so an event arriving after this manager is gone is ignored.
  Handle<DrawManager> self(this);
  Dispatcher& d = Runtime::Current().dispatcher;
  _listeners.push_back(d.AddListener(ConsString::EventStartDraw, [self](const EventData& data) {
    if (self) self->CallBackEventStartDraw(data.first);
  }));
  _listeners.push_back(d.AddListener(ConsString::EventFinishDraw, [self] {
    if (self) self->CallBackEventFinishDraw();
  }));
}

void DrawManager::OnDestroy() {
  for (ListenerId id : _listeners) Runtime::Current().dispatcher.RemoveListener(id);
  _listeners.clear();
}

void DrawManager::CallBackEventStartDraw(int color) {
  _enableDraw = true;
  // The line starts under the finger (on the astronaut), so the first point of its path is
  // where the bullet sets off.
  Vec3 start = gameObject()->Position();
  // Without a pointer position on the plane the line starts at the manager's own position.
  if (Vec3 p; PointerOnDrawingPlane(p)) start = p;
  GameObject* line = Instantiate(_lineTemplate, start, 0.0f);
  theTrail = Handle<GameObject>(line);
  if (!line) {
    _enableDraw = false;
    return;
  }
  // The event carries the colour as a plain integer, the numeric value of its ColorType.
  if (DrawObj* obj = line->GetComponent<DrawObj>()) obj->SetColor(static_cast<ColorType>(color));
}

void DrawManager::CallBackEventFinishDraw() {
  if (theTrail) _enableDraw = false;
}

void DrawManager::Update() {
  if (!_enableDraw) return;
  GameObject* line = theTrail.Get();
  // The line can be destroyed in the middle of a drawing; that ends the drawing too.
  if (!line) {
    _enableDraw = false;
    return;
  }
  const Input& input = Runtime::Current().Service<Input>();
  // With touches present, either a moved phase or a held pointer counts; without them the held
  // pointer alone decides.
  const bool moving = input.TouchCount() > 0
                          ? (input.Phase() == TouchPhase::Moved || input.GetPointer())
                          : input.GetPointer();
  if (!moving) return;
  // If the pointer misses the plane, the line keeps its last place for this frame.
  if (Vec3 p; PointerOnDrawingPlane(p)) line->SetPosition({p.x, p.y, 0.0f});
}

}  // namespace pq
