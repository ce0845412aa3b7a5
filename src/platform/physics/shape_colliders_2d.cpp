/*
 * Describes each collider's form as a ShapeOutline in the object's own coordinates, with the
 * offset added and the object's scale left out. Setters store the value unchecked and then call
 * GeometryChanged, which must come last so that an outline built from there sees the new value.
 * Outline() builds its result afresh on each call.
 */
#include "platform/physics/shape_colliders_2d.h"

#include <cmath>

namespace pq {

void BoxCollider2D::SetSize(Vec2 size) {
  _size = size;
  GeometryChanged();
}

void BoxCollider2D::SetAngle(float degrees) {
  _angle = degrees;
  GeometryChanged();
}

ShapeOutline BoxCollider2D::Outline() const {
  ShapeOutline out;
  out.kind = ShapeOutline::Kind::Polygon;
  float r = _angle * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  float hx = 0.5f * _size.x, hy = 0.5f * _size.y;
  // Corners run counter-clockwise for a positive size and turn about the box's centre, because the
  // offset is added after the rotation. With size (2, 1) and 90 degrees, corner (-1, -0.5) becomes
  // (0.5, -1).
  for (Vec2 c : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
    out.points.push_back(offset() + Vec2{cs * c.x - sn * c.y, sn * c.x + cs * c.y});
  return out;
}

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  GeometryChanged();
}

ShapeOutline CircleCollider2D::Outline() const {
  ShapeOutline out;
  out.kind = ShapeOutline::Kind::Circle;
  out.points.push_back(offset());
  out.radius = _radius;
  return out;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  GeometryChanged();
}

ShapeOutline PolygonCollider2D::Outline() const {
  ShapeOutline out;
  out.kind = ShapeOutline::Kind::Polygon;
  for (Vec2 p : _points) out.points.push_back(p + offset());
  return out;
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  GeometryChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
  _loop = loop;
  GeometryChanged();
}

ShapeOutline EdgeCollider2D::Outline() const {
  ShapeOutline out;
  out.kind = ShapeOutline::Kind::Edges;
  for (Vec2 p : _points) out.points.push_back(p + offset());
  out.loop = _loop;
  return out;
}

}  // namespace pq
