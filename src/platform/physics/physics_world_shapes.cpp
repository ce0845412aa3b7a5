/*
 * Turns collider outlines into Box2D fixtures in the frame of the owning body and keeps them up to
 * date. AttachCollider finds the body and CreateFixtures notes the scale, layer and placement
 * used. CheckColliders compares those notes with the object in each step and passes changed
 * geometry to RebuildCollider, which edits fixtures in place where it can. Mass changes end in
 * ApplyMass, because Box2D's own recalculation from density drops a mass set by hand.
 */
#include "platform/physics/physics_world.h"

// How a Collider2D becomes fixtures of its body, and how they follow its geometry.

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pq {
namespace {

/// A child shape is rebuilt when its placement in the body moved more than this.
constexpr float kPlacementTolerance = 1.0e-4f;

/// The nearest Rigidbody2D on the shape's object or an ancestor (not one being destroyed).
Rigidbody2D* OwnerOf(const Collider2D& collider) {
  for (GameObject* o = collider.gameObject(); o; o = o->Parent())
    if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

/// Maps points of a shape's object into the frame of its body's object.
struct Placement {
  const GameObject* shape = nullptr;
  bool same = false;
  Vec3 scale;
  Vec2 bodyPosition;
  float cs = 1.0f, sn = 0.0f;  // rotation by minus the body's angle

  Placement(const GameObject& shapeObject, const GameObject& bodyObject)
      : shape(&shapeObject), same(&shapeObject == &bodyObject), scale(shapeObject.LossyScale()) {
    // On the body's own object the body already carries position and rotation, so only the scale
    // is left to apply.
    if (!same) {
      bodyPosition = bodyObject.Position().xy();
      float r = -bodyObject.Rotation() * kDegToRad;
      cs = std::cos(r);
      sn = std::sin(r);
    }
  }
  Vec2 operator()(Vec2 local) const {
    if (same) return {local.x * scale.x, local.y * scale.y};
    // Goes through world space and turns back by the body's angle. For a body at (5, 0) turned by
    // 90 degrees, the world point (5, 2) gives d = (0, 2) and the result (2, 0).
    Vec2 d = shape->TransformPoint(local) - bodyPosition;
    return {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }
  // Box2D has no ellipses, so the larger axis wins: radius 0.5 under scale (2, -3) becomes 1.5.
  float Radius(float r) const { return r * std::max(std::abs(scale.x), std::abs(scale.y)); }
};

/// The shape's object's position and angle in its body's frame.
void RelativePlacement(const GameObject& shape, const GameObject& body, Vec2& position,
                       float& rotation) {
  Vec2 d = shape.Position().xy() - body.Position().xy();
  float r = -body.Rotation() * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  position = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  rotation = shape.Rotation() - body.Rotation();
}

/// One Box2D shape of a collider.
struct Piece {
  b2Shape::Type type = b2Shape::e_circle;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  // Copying a Piece copies all three shapes, so the edge gets defined points even when the piece
  // is a circle or polygon.
  Piece() { edge.SetTwoSided(b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f)); }
  const b2Shape* Shape() const {
    if (type == b2Shape::e_polygon) return &polygon;
    if (type == b2Shape::e_edge) return &edge;
    return &circle;
  }
};

/// The pieces of a shape in its body's frame; false when scaling made it degenerate.
bool BuildPieces(const ShapeOutline& outline, const Placement& place, std::vector<Piece>& out) {
  out.clear();
  switch (outline.kind) {
    case ShapeOutline::Kind::Circle: {
      if (outline.points.empty()) return false;
      Piece p;
      p.circle.m_p = ToB2(place(outline.points[0]));
      p.circle.m_radius = place.Radius(outline.radius);
      // The negated comparison catches NaN as well as a radius scaled to zero.
      if (!(p.circle.m_radius > 0.0f) || !std::isfinite(p.circle.m_radius) ||
          !IsFinite(FromB2(p.circle.m_p)))
        return false;
      out.push_back(p);
      return true;
    }
    case ShapeOutline::Kind::Polygon: {
      std::vector<Vec2> pts;
      for (Vec2 v : outline.points) pts.push_back(place(v));
      // Checked after placing, because scaling can flatten an outline that was fine in local
      // space.
      if (!CheckPolygon(pts).empty()) return false;
      b2Vec2 verts[b2_maxPolygonVertices];
      for (size_t i = 0; i < pts.size(); ++i) verts[i] = ToB2(pts[i]);
      Piece p;
      p.type = b2Shape::e_polygon;
      p.polygon.Set(verts, static_cast<int32>(pts.size()));
      out.push_back(p);
      return true;
    }
    case ShapeOutline::Kind::Edges: {
      std::vector<Vec2> pts;
      for (Vec2 v : outline.points) pts.push_back(place(v));
      if (!CheckEdges(pts, outline.loop).empty()) return false;
      // Four points make four segments when looped, the last running from point 3 back to point 0
      // through the modulo, and three when open.
      size_t segments = outline.loop ? pts.size() : pts.size() - 1;
      for (size_t i = 0; i < segments; ++i) {
        Piece p;
        p.type = b2Shape::e_edge;
        p.edge.SetTwoSided(ToB2(pts[i]), ToB2(pts[(i + 1) % pts.size()]));
        out.push_back(p);
      }
      return true;
    }
  }
  return false;
}

bool Near(const b2Vec2& a, const b2Vec2& b) {
  return std::abs(a.x - b.x) <= 1.0e-6f && std::abs(a.y - b.y) <= 1.0e-6f;
}

/// Copies a piece into a fixture's shape of the same type; false when nothing changed.
bool UpdateShape(b2Shape& shape, const Piece& piece) {
  // The casts below are unchecked, so the caller must have matched the fixture's type to the
  // piece, as RebuildCollider does.
  switch (piece.type) {
    case b2Shape::e_circle: {
      auto& s = static_cast<b2CircleShape&>(shape);
      if (Near(s.m_p, piece.circle.m_p) && std::abs(s.m_radius - piece.circle.m_radius) <= 1.0e-6f)
        return false;
      s = piece.circle;
      return true;
    }
    case b2Shape::e_polygon: {
      auto& s = static_cast<b2PolygonShape&>(shape);
      bool same = s.m_count == piece.polygon.m_count;
      // The counts are compared first, so the index stays within both vertex arrays.
      for (int32 i = 0; same && i < s.m_count; ++i)
        same = Near(s.m_vertices[i], piece.polygon.m_vertices[i]);
      if (same) return false;
      s = piece.polygon;
      return true;
    }
    case b2Shape::e_edge: {
      auto& s = static_cast<b2EdgeShape&>(shape);
      if (Near(s.m_vertex1, piece.edge.m_vertex1) && Near(s.m_vertex2, piece.edge.m_vertex2))
        return false;
      s = piece.edge;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void PhysicsWorld::CheckColliders() {
  bool refilterAll = _settings.Version() != _settingsVersion;
  _settingsVersion = _settings.Version();
  // Neither ApplyFilter nor RebuildCollider adds or removes entries of _colliders, so walking by
  // index holds.
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider2D* c = _colliders[i];
    GameObject* o = c->gameObject();
    if (refilterAll || o->layer != c->_layer) ApplyFilter(*c);
    Vec3 s = o->LossyScale();
    bool rebuild = s.x != c->_builtScale.x || s.y != c->_builtScale.y;
    // Only shapes on a child object can shift within their body. One that merely rides along has a
    // new version but the same relative placement, and is not rebuilt.
    if (!rebuild && o != c->_record->object && o->TransformVersion() != c->_placedVersion) {
      c->_placedVersion = o->TransformVersion();
      Vec2 position;
      float rotation = 0.0f;
      RelativePlacement(*o, *c->_record->object, position, rotation);
      // Compared with the placement last built, not last seen, so slow drift adds up: at 0.00004
      // per step the third step passes the tolerance. The rotation is in degrees.
      rebuild = Vec2::Distance(position, c->_placedPosition) > kPlacementTolerance ||
                std::abs(rotation - c->_placedRotation) > kPlacementTolerance;
    }
    if (rebuild) RebuildCollider(*c, false);
  }
}

// When a body appears, shapes below it leave the static or ancestor body they hung on. Shapes with
// a nearer Rigidbody2D stay where they are, and those without a record are left to whoever
// attaches them.
void PhysicsWorld::RehomeColliders(BodyRecord& rec) {
  for (Collider2D* c : rec.object->GetComponentsInChildren<Collider2D>()) {
    if (!c->_record || c->_record == &rec || OwnerOf(*c) != rec.rigidbody) continue;
    c->_world->DetachCollider(*c);
    AttachCollider(*c);
  }
}

// --- shapes ------------------------------------------------------------------------------------

void PhysicsWorld::AttachCollider(Collider2D& c) {
  if (c._record || !c.IsActiveAndEnabled()) return;
  Rigidbody2D* owner = OwnerOf(c);
  // Fixtures must be in the same world as their body, so the shape follows its owner's body into
  // another scene's world.
  if (owner && owner->_world && owner->_world != this) {
    owner->_world->AttachCollider(c);
    return;
  }
  // Box2D allows no new fixtures during a step or its callbacks; the shape is queued for the next
  // Prepare.
  if (_world.IsLocked()) {
    _orphans.emplace_back(&c);
    return;
  }
  BodyRecord* rec = owner ? EnsureBody(*owner) : EnsureImplicitBody(*c.gameObject());
  if (!rec || c._record) return;  // EnsureBody may have attached it already (rehoming)
  c._record = rec;
  c._world = this;
  c._index = _colliders.size();
  _colliders.push_back(&c);
  rec->colliders.push_back(&c);
  CreateFixtures(c);
}

void PhysicsWorld::DetachCollider(Collider2D& c) {
  BodyRecord* rec = c._record;
  if (!rec) return;
  // Must run while _record is still set, since the fixtures are destroyed through its body.
  DestroyFixtures(c);
  rec->colliders.erase(std::remove(rec->colliders.begin(), rec->colliders.end(), &c),
                       rec->colliders.end());
  size_t i = c._index;
  _colliders[i] = _colliders.back();
  _colliders[i]->_index = i;
  _colliders.pop_back();
  c._record = nullptr;
  c._world = nullptr;
  // A static body made for shapes alone goes with its last shape, so rec may be gone after this
  // call.
  if (!rec->rigidbody && rec->colliders.empty()) RemoveRecord(*rec);
}

void PhysicsWorld::CreateFixtures(Collider2D& c) {
  BodyRecord& rec = *c._record;
  GameObject* o = c.gameObject();
  // Noted before the pieces are built, so a shape that cannot be built is not tried again at each
  // step, only after a change. It stays attached, without fixtures.
  c._builtScale = o->LossyScale();
  c._layer = o->layer;
  c._placedVersion = o->TransformVersion();
  RelativePlacement(*o, *rec.object, c._placedPosition, c._placedRotation);
  std::vector<Piece> pieces;
  if (!BuildPieces(c.Outline(), Placement(*o, *rec.object), pieces)) {
    _runtime.log.Warning("physics: a shape of \"" + o->name +
                         "\" is too small (or badly scaled) to simulate; it is left out");
    return;
  }
  int layer = SafeLayer(o->layer);
  b2FixtureDef def;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.density = c.density();
  def.isSensor = c._isTrigger;
  // One bit per layer: layer 3 gives category 8.
  def.filter.categoryBits = static_cast<uint16>(1u << layer);
  def.filter.maskBits = _settings.CollisionMask(layer);
  def.userData.pointer = PackObjectId(c.Id());
  for (const Piece& piece : pieces) {
    def.shape = piece.Shape();
    // Box2D clones the shape, so the local pieces may go when this function returns.
    c._fixtures.push_back(rec.body->CreateFixture(&def));
  }
  ApplyMass(rec);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (!c._record) return;
  for (b2Fixture* f : c._fixtures) c._record->body->DestroyFixture(f);
  c._fixtures.clear();
  // Destroying fixtures makes Box2D recompute the mass from what is left, so the wanted mass is
  // applied again.
  ApplyMass(*c._record);
}

void PhysicsWorld::RebuildCollider(Collider2D& c, bool recreate) {
  if (!c._record) return;
  BodyRecord& rec = *c._record;
  GameObject* o = c.gameObject();
  std::vector<Piece> pieces;
  bool buildable = BuildPieces(c.Outline(), Placement(*o, *rec.object), pieces);
  // New corners on a polygon keep the layout and the contacts. An edge chain that grows from three
  // segments to four does not, so its fixtures are made anew and its contacts start over.
  bool sameLayout = buildable && !recreate && pieces.size() == c._fixtures.size();
  for (size_t i = 0; sameLayout && i < pieces.size(); ++i)
    sameLayout = c._fixtures[i]->GetType() == pieces[i].type;
  if (!sameLayout) {
    DestroyFixtures(c);
    CreateFixtures(c);
    return;
  }
  // Same pieces with new geometry: change them in place so contacts go on.
  c._builtScale = o->LossyScale();
  c._placedVersion = o->TransformVersion();
  RelativePlacement(*o, *rec.object, c._placedPosition, c._placedRotation);
  bool changed = false;
  // UpdateShape stands before the "or" so that it runs for every piece; the other way round, the
  // first change would stop the later updates.
  for (size_t i = 0; i < pieces.size(); ++i)
    changed = UpdateShape(*c._fixtures[i]->GetShape(), pieces[i]) || changed;
  if (!changed) return;
  // Box2D does not notice a shape edited in place, so the mass is recomputed by hand before the
  // wanted total is applied.
  rec.body->ResetMassData();
  ApplyMass(rec);
  // Re-placing the body refreshes the pieces' bounds in the broad phase.
  rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
  if (rec.body->GetType() != b2_staticBody) rec.body->SetAwake(true);
}

void PhysicsWorld::ApplyFilter(Collider2D& c) {
  c._layer = c.gameObject()->layer;
  int layer = SafeLayer(c._layer);
  b2Filter filter;
  filter.categoryBits = static_cast<uint16>(1u << layer);
  filter.maskBits = _settings.CollisionMask(layer);
  for (b2Fixture* f : c._fixtures) {
    const b2Filter& now = f->GetFilterData();
    // Setting a filter makes Box2D check the fixture's contacts again, so it is done only when the
    // bits differ.
    if (now.categoryBits != filter.categoryBits || now.maskBits != filter.maskBits)
      f->SetFilterData(filter);
  }
}

void PhysicsWorld::ApplyMaterial(Collider2D& c) {
  if (!c._record) return;
  bool densityChanged = false;
  for (b2Fixture* f : c._fixtures) {
    f->SetFriction(c.friction());
    f->SetRestitution(c.bounciness());
    // A new density has no effect on the body until ResetMassData runs, which happens once after
    // the loop.
    if (f->GetDensity() != c.density()) {
      f->SetDensity(c.density());
      densityChanged = true;
    }
  }
  // Contacts keep the mixed values they were made with.
  for (b2ContactEdge* e = c._record->body->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    // The list holds the contacts of the whole body, so those of its other colliders are passed
    // over.
    if (ColliderOf(contact->GetFixtureA()) == &c || ColliderOf(contact->GetFixtureB()) == &c) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
  if (densityChanged) {
    c._record->body->ResetMassData();
    ApplyMass(*c._record);
  }
}

}  // namespace pq
