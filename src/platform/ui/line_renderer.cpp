/*
 * Keeps an editable list of vertices and draws it as one stroke. Index access is forgiving: writes
 * outside the list are dropped and reads outside it return a default vector. Vertices stay as they
 * were given; the object's transform is applied afresh at each draw, so a local line follows its
 * object.
 */
#include "platform/ui/line_renderer.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/polyline.h"

namespace pq {

void LineRenderer::SetPositionCount(int count) {
  _positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::Simplify(float tolerance) {
  _positions = SimplifyPolyline(_positions, tolerance);
}

void LineRenderer::DrawWorld(DrawList& list) {
  if (_positions.empty()) return;
  GameObject* o = gameObject();
  std::vector<Vec2> points;
  points.reserve(_positions.size());
  // Only x and y are drawn. Without a game object, local vertices are used as they are.
  for (const Vec3& p : _positions)
    points.push_back(useWorldSpace || !o ? p.xy() : o->TransformPoint(p.xy()));
  list.AddPolyline(points, width, color, loop);
}

void LineRenderer::Bind(FieldReader& fields) {
  // Content that gives positions replaces the whole list; otherwise the present vertices stay.
  if (fields.Has("positions")) {
    std::vector<Vec2> points;
    fields.Read("positions", points);
    _positions.assign(points.begin(), points.end());
  }
  fields.Read("width", width);
  fields.Read("color", color);
  fields.Read("loop", loop);
  fields.Read("useWorldSpace", useWorldSpace);
  fields.Read("sortingOrder", sortingOrder);
}

}  // namespace pq
