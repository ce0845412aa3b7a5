#include "draw/line_drawer.h"

#include "draw/pointer_world.h"
#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/line_renderer.h"

namespace pq {

void LineCreator::Bind(FieldReader& fields) { fields.Read("line", line); }

void LineCreator::Update() {
  const Input& input = Runtime::Current().Service<Input>();
  // A press on a button of the interface belongs to that button.
  if (!line || !input.GetPointerDown() || input.IsPointerOverUi()) return;
  if (Vec3 at; PointerOnDrawingPlane(at)) Instantiate(line, at, 0.0f);
}

void LineDrawer::Bind(FieldReader& fields) {
  fields.Read("simplifyLine", simplifyLine);
  fields.Read("simplifyTolerance", simplifyTolerance);
}

void LineDrawer::Start() {
  _line = Handle<LineRenderer>(gameObject()->GetComponent<LineRenderer>());
}

void LineDrawer::Update() {
  if (_finished) return;
  LineRenderer* line = _line.Get();
  if (!line) return;
  if (!Runtime::Current().Service<Input>().GetPointer()) {
    // Lifted (also when the press was over before this line's first frame).
    if (simplifyLine) line->Simplify(simplifyTolerance);
    _finished = true;
    return;
  }
  Vec3 at;
  if (!PointerOnDrawingPlane(at)) return;
  const int count = line->positionCount();
  if (count > 0 && line->GetPosition(count - 1) == at) return;
  line->AddPoint(at);
}

}  // namespace pq
