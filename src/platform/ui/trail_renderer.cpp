/*
 * Keeps a time-stamped list of where an object has been and draws it as one stroke. Start and
 * LateUpdate both go through Record, which drops expired points and then adds the current place if
 * the object has moved far enough; DrawWorld only reads the list.
 */
#include "platform/ui/trail_renderer.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/polyline.h"

#include <algorithm>

namespace pq {

double TrailRenderer::Now() const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->time.time : 0.0;
}

std::vector<Vec3> TrailRenderer::GetPositions() const {
  std::vector<Vec3> out;
  out.reserve(_points.size());
  for (const Point& p : _points) out.push_back(p.position);
  return out;
}

Vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vec3 position) { _points.push_back({position, Now()}); }

void TrailRenderer::Start() { Record(); }

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::Record() {
  const double now = Now();
  // Expiry comes before the emitting test, so old points still fade out of a paused trail, and
  // before the empty test, so an object at rest whose last point has expired gets a new one in the
  // same call.
  if (time > 0.0f) std::erase_if(_points, [&](const Point& p) { return now - p.time >= time; });
  GameObject* o = gameObject();
  if (!o || !emitting) return;
  const Vec3 here = o->Position();
  if (_points.empty() ||
      Vec2::Distance(_points.back().position.xy(), here.xy()) >= minVertexDistance)
    _points.push_back({here, now});
}

void TrailRenderer::DrawWorld(DrawList& list) {
  std::vector<Vec2> stroke;
  stroke.reserve(_points.size() + 1);
  for (const Point& p : _points) stroke.push_back(p.position.xy());
  // The stroke reaches the object even between recorded points.
  if (GameObject* o = gameObject(); o && emitting && !stroke.empty()) {
    // The live head is added to the local stroke only, so drawing never changes the recorded
    // points.
    Vec2 head = o->Position().xy();
    if (head != stroke.back()) stroke.push_back(head);
  }
  // The stroke runs oldest first, so the end colour is passed ahead of the main one.
  DrawStroke(list, stroke, width, endColor.a < 0.0f ? color : endColor, color);
}

void TrailRenderer::Bind(FieldReader& fields) {
  fields.Read("time", time);
  fields.Read("minVertexDistance", minVertexDistance);
  fields.Read("width", width);
  fields.Read("color", color);
  fields.Read("endColor", endColor);
  fields.Read("emitting", emitting);
  fields.Read("sortingOrder", sortingOrder);
  if (time < 0.0f) fields.Fail("time", "expected 0 (points stay) or seconds above 0");
  if (minVertexDistance < 0.0f) fields.Fail("minVertexDistance", "expected 0 or more");
}

}  // namespace pq
