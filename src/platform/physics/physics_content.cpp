/*
 * Builds physics components from the JSON of content nodes. RegisterPhysicsContent ties the "body"
 * and "shapes" keys to ReadBody and ReadShapes, which check each value before handing it to a
 * component. ReadShapes lets ReadShape build one collider per array entry and attaches it only
 * after the entry has been read in full. Errors go through FieldReader::Fail, and the code after
 * such a call relies on it not returning.
 */
#include "platform/physics/physics_content.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_colliders_2d.h"
#include "platform/physics/shape_geometry.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace pq {
namespace {

/// Reads a number that must be at least `min` (above it when `exclusive`).
void ReadBounded(FieldReader& r, const std::string& key, float& out, float min, bool exclusive) {
  // An absent key is neither read nor checked, so the caller's value stands even if it lies
  // outside the bound.
  if (!r.Has(key)) return;
  float v = out;
  r.Read(key, v);
  // The finite test comes first because infinity would pass the comparison. With min 0, the value
  // 0 passes for friction but fails for mass, which is exclusive.
  bool ok = std::isfinite(v) && (exclusive ? v > min : v >= min);
  if (!ok) {
    // std::to_string would print zero as "0.000000", so the message spells it out.
    std::string bound = min == 0.0f ? "0" : std::to_string(min);
    r.Fail(key, exclusive ? "expected a number above " + bound
                          : "expected a number of " + bound + " or more");
  }
  out = v;
}

void ReadBody(GameObject& object, FieldReader& r) {
  if (!r.Value().is_object()) r.Fail("", "expected a body object such as {\"type\": \"dynamic\"}");
  // A prefab instance's "body" changes the values of its template's body.
  Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
  if (!rb) rb = object.AddComponent<Rigidbody2D>();
  // Works on the current settings, so members missing from the JSON keep their values, and
  // Configure applies the result in one go.
  BodySettings s = rb->Settings();
  r.ReadEnum("type", s.type, {"dynamic", "kinematic", "static"});
  ReadBounded(r, "mass", s.mass, 0.0f, true);
  ReadBounded(r, "density", s.density, 0.0f, false);
  ReadBounded(r, "friction", s.friction, 0.0f, false);
  ReadBounded(r, "bounciness", s.bounciness, 0.0f, false);
  ReadBounded(r, "linearDamping", s.linearDamping, 0.0f, false);
  ReadBounded(r, "angularDamping", s.angularDamping, 0.0f, false);
  if (r.Has("gravityScale")) {
    r.Read("gravityScale", s.gravityScale);
    if (!std::isfinite(s.gravityScale)) r.Fail("gravityScale", "expected a finite number");
  }
  r.Read("fixedRotation", s.fixedRotation);
  r.Read("bullet", s.bullet);
  rb->Configure(s);
}

std::vector<Vec2> ReadPoints(FieldReader& s) {
  if (!s.Has("points")) s.Fail("points", "missing: expected [[x, y], ...]");
  std::vector<Vec2> points;
  s.Read("points", points);
  return points;
}

std::unique_ptr<Collider2D> ReadShape(FieldReader& s) {
  if (!s.Has("type")) s.Fail("type", "missing: one of \"box\", \"circle\", \"polygon\", \"edge\"");
  std::string type;
  s.Read("type", type);
  std::unique_ptr<Collider2D> shape;
  if (type == "box") {
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;
    s.Read("size", size);
    s.Read("angle", angle);
    // Written as a negated "greater than" so that NaN fails too; infinite sizes need the separate
    // tests.
    if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
      s.Fail("size", "expected a width and a height above 0");
    if (!std::isfinite(angle)) s.Fail("angle", "expected degrees");
    auto box = std::make_unique<BoxCollider2D>();
    box->SetSize(size);
    box->SetAngle(angle);
    // A positive size can still be too small for a polygon, so the finished outline is checked as
    // well.
    std::string why = CheckPolygon(box->Outline().points);
    if (!why.empty()) s.Fail("size", "too small to simulate (" + why + ")");
    shape = std::move(box);
  } else if (type == "circle") {
    auto circle = std::make_unique<CircleCollider2D>();
    // The new collider's own radius is the default when the key is missing.
    float radius = circle->radius();
    ReadBounded(s, "radius", radius, 0.0f, true);
    circle->SetRadius(radius);
    shape = std::move(circle);
  } else if (type == "polygon") {
    std::vector<Vec2> points = ReadPoints(s);
    // Checked before the points are moved into the collider, as the list must not be relied on
    // afterwards.
    std::string why = CheckPolygon(points);
    if (!why.empty()) s.Fail("points", why);
    auto polygon = std::make_unique<PolygonCollider2D>();
    polygon->SetPoints(std::move(points));
    shape = std::move(polygon);
  } else if (type == "edge") {
    std::vector<Vec2> points = ReadPoints(s);
    bool loop = false;
    s.Read("loop", loop);
    std::string why = CheckEdges(points, loop);
    if (!why.empty()) s.Fail("points", why);
    auto edge = std::make_unique<EdgeCollider2D>();
    edge->SetPoints(std::move(points));
    edge->SetLoop(loop);
    shape = std::move(edge);
  } else {
    // No collider exists on this path, so continuing past Fail would dereference a null shape
    // below.
    s.Fail("type",
           "unknown shape \"" + type + "\": one of \"box\", \"circle\", \"polygon\", \"edge\"");
  }
  Vec2 offset;
  s.Read("offset", offset);
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) s.Fail("offset", "expected [x, y]");
  shape->SetOffset(offset);
  bool trigger = false;
  s.Read("trigger", trigger);
  shape->SetIsTrigger(trigger);
  // The three overrides are set only when present; otherwise the shape is left without its own
  // value and the body's applies. The starting 0 is just a placeholder for the read.
  if (s.Has("friction")) {
    float v = 0.0f;
    ReadBounded(s, "friction", v, 0.0f, false);
    shape->SetFriction(v);
  }
  if (s.Has("bounciness")) {
    float v = 0.0f;
    ReadBounded(s, "bounciness", v, 0.0f, false);
    shape->SetBounciness(v);
  }
  if (s.Has("density")) {
    float v = 0.0f;
    ReadBounded(s, "density", v, 0.0f, false);
    shape->SetDensity(v);
  }
  return shape;
}

void ReadShapes(GameObject& object, FieldReader& r) {
  const nlohmann::json& list = r.Value();
  if (!list.is_array()) r.Fail("", "expected an array of shapes such as [{\"type\": \"box\"}]");
  // A prefab instance that lists shapes replaces those of its template.
  for (Collider2D* old : object.GetComponents<Collider2D>()) r.Context().runtime.Destroy(old);
  for (size_t i = 0; i < list.size(); ++i) {
    // The reader is made before the type check so that an error can name the entry, such as
    // "/shapes/1" for the second one.
    FieldReader s(list[i], r.Path() + "/" + std::to_string(i), r.Context());
    if (!list[i].is_object()) s.Fail("", "expected a shape such as {\"type\": \"box\"}");
    std::unique_ptr<Collider2D> shape = ReadShape(s);
    // Has to follow ReadShape, which reads the keys that its shape type knows; a "radius" on a box
    // is left unread.
    s.CheckAllRead();
    object.AddComponent(std::move(shape));
  }
}

}  // namespace

void RegisterPhysicsContent(ComponentRegistry& registry) {
  registry.RegisterNodeKey("body", ReadBody);
  registry.RegisterNodeKey("shapes", ReadShapes);
  registry.Register<PointEffector2D>("PointEffector2D");
}

}  // namespace pq
