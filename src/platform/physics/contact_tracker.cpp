/*
 * Turns the contact reports that Box2D makes during a step into hook calls made after it.
 * BeginContact and EndContact keep one entry per touching shape pair and queue an enter for its
 * first contact and an exit for its last, while ShouldCollide keeps filtered or switched-off pairs
 * apart. Deliver then builds stays from the pairs still touching and sends the queued events,
 * followed by the stays, through Dispatch, MakeCollision and Notify. Pairs are keyed by shape ids
 * instead of pointers, so a shape that has gone by delivery time simply fails to resolve.
 */
#include "platform/physics/contact_tracker.h"

#include "platform/engine/game_object.h"
#include "platform/physics/b2_glue.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <functional>

namespace pq {
namespace {

bool Less(ObjectId x, ObjectId y) {
  return x.slot < y.slot || (x.slot == y.slot && x.generation < y.generation);
}

ObjectId IdOf(b2Fixture* fixture) { return UnpackObjectId(fixture->GetUserData().pointer); }

// The cast is unchecked, so pass only ids that belong to a Collider2D.
Collider2D* Resolve(ObjectId id) { return static_cast<Collider2D*>(ResolveObject(id)); }

}  // namespace

// Sorting makes the key independent of argument order: slots 7 and 3 give {3, 7} either way, so
// lookups need no second try.
ShapePair ShapePair::Of(ObjectId x, ObjectId y) {
  return Less(y, x) ? ShapePair{y, x} : ShapePair{x, y};
}

// Each id is packed into 64 bits, generation above slot. Only the first is multiplied, which keeps
// the two roles distinct when they are combined.
size_t ShapePairHash::operator()(const ShapePair& p) const {
  uint64_t a = (static_cast<uint64_t>(p.a.generation) << 32) | p.a.slot;
  uint64_t b = (static_cast<uint64_t>(p.b.generation) << 32) | p.b.slot;
  return std::hash<uint64_t>()(a * 0x9e3779b97f4a7c15ull ^ (b + 0x7f4a7c159e3779b9ull));
}

// --- while the world steps ---------------------------------------------------------------------

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const b2Filter& a = fixtureA->GetFilterData();
  const b2Filter& b = fixtureB->GetFilterData();
  // A shared nonzero group decides alone: 2 and 2 collide, -2 and -2 do not, whatever the masks
  // say. Otherwise both masks must admit the other's category; one refusal is enough to keep the
  // shapes apart.
  bool collide = a.groupIndex == b.groupIndex && a.groupIndex != 0
                     ? a.groupIndex > 0
                     : (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
  if (!collide || _ignored.empty()) return collide;
  return _ignored.count(ShapePair::Of(IdOf(fixtureA), IdOf(fixtureB))) == 0;
}

ContactTracker::Snapshot ContactTracker::Snap(b2Contact* contact, const ShapePair& key) {
  Snapshot s;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Box2D chooses which fixture is A, and its normal runs from A to B. When fixture A is not
  // key.a, the normal and the velocity difference are negated so that a snapshot reads from key.a
  // to key.b.
  bool flip = !(IdOf(fa) == key.a);
  b2Vec2 va = fa->GetBody()->GetLinearVelocity();
  b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
  s.relativeVelocity = FromB2(flip ? va - vb : vb - va);
  int count = contact->GetManifold()->pointCount;
  if (count > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    s.normal = FromB2(flip ? -wm.normal : wm.normal);
    s.count = std::min(count, 2);
    for (int i = 0; i < s.count; ++i) {
      s.points[i] = FromB2(wm.points[i]);
      s.separations[i] = wm.separations[i];
    }
  }
  return s;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  ObjectId a = IdOf(contact->GetFixtureA());
  ObjectId b = IdOf(contact->GetFixtureB());
  if (a.IsNull() || b.IsNull()) return;
  ShapePair key = ShapePair::Of(a, b);
  auto it = _pairIndex.find(key);
  // A further piece of a pair that already touches only joins its list; no second enter is queued.
  if (it != _pairIndex.end()) {
    _pairs[it->second].contacts.push_back(contact);
    return;
  }
  Pair pair;
  pair.key = key;
  pair.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.born = _serial;
  pair.contacts.push_back(contact);
  // The index must be taken before the push_back below, while the size still equals the new
  // entry's position.
  _pairIndex.emplace(key, _pairs.size());
  _events.push_back({Kind::Enter, pair.sensor, key, Snap(contact, key)});
  _pairs.push_back(std::move(pair));
}

void ContactTracker::EndContact(b2Contact* contact) {
  ObjectId a = IdOf(contact->GetFixtureA());
  ObjectId b = IdOf(contact->GetFixtureB());
  auto it = _pairIndex.find(ShapePair::Of(a, b));
  if (it == _pairIndex.end()) return;
  size_t index = it->second;
  Pair& pair = _pairs[index];
  pair.contacts.erase(std::remove(pair.contacts.begin(), pair.contacts.end(), contact),
                      pair.contacts.end());
  // With two pieces touching, the first to end leaves one contact here and queues nothing; the
  // second empties the list and queues the exit.
  if (!pair.contacts.empty()) return;
  _events.push_back({Kind::Exit, pair.sensor, pair.key, Snapshot{}});
  _pairIndex.erase(it);
  // The last entry fills the gap and its index is corrected. Removing entry 0 of 3 moves entry 2
  // to place 0. The check avoids moving the last entry onto itself.
  if (index + 1 != _pairs.size()) {
    _pairs[index] = std::move(_pairs.back());
    _pairIndex[_pairs[index].key] = index;
  }
  _pairs.pop_back();
}

// --- pair switches -----------------------------------------------------------------------------

void ContactTracker::SetIgnored(ObjectId a, ObjectId b, bool ignore) {
  if (ignore)
    _ignored.insert(ShapePair::Of(a, b));
  else
    _ignored.erase(ShapePair::Of(a, b));
}

bool ContactTracker::IsIgnored(ObjectId a, ObjectId b) const {
  return _ignored.count(ShapePair::Of(a, b)) != 0;
}

void ContactTracker::ForgetShape(ObjectId id) {
  for (auto it = _ignored.begin(); it != _ignored.end();) {
    if (it->a == id || it->b == id)
      it = _ignored.erase(it);
    else
      ++it;
  }
}

// True for trigger pairs as well as solid ones, since both are recorded in the same index.
bool ContactTracker::IsTouching(ObjectId a, ObjectId b) const {
  return _pairIndex.count(ShapePair::Of(a, b)) != 0;
}

// --- after the step ----------------------------------------------------------------------------

void ContactTracker::Deliver() {
  // Stays are read first, while every recorded contact still exists: the hooks below may
  // destroy shapes, and with them contacts.
  _stays.clear();
  for (const Pair& pair : _pairs) {
    if (pair.born == _serial) continue;  // entered in this step
    // One contact speaks for the whole pair. The list is never empty here, because EndContact
    // removes a pair along with its last contact.
    b2Contact* c = pair.contacts.front();
    if (!c->GetFixtureA()->GetBody()->IsAwake() && !c->GetFixtureB()->GetBody()->IsAwake())
      continue;
    _stays.push_back(
        {Kind::Stay, pair.sensor, pair.key, pair.sensor ? Snapshot{} : Snap(c, pair.key)});
  }
  // Contacts that the hooks cause wait in _events for the next delivery.
  _delivering.swap(_events);
  _events.clear();
  // Raised before any hook runs, so a pair that a hook causes is born under the new number. If the
  // serial goes from 5 to 6, that pair is born at 6 and the next delivery sends its enter without
  // a stay.
  ++_serial;
  for (const Event& e : _delivering) Dispatch(e);
  for (const Event& e : _stays) Dispatch(e);
  _delivering.clear();
}

bool ContactTracker::Usable(const Collider2D& a, const Collider2D& b, Kind kind) {
  // An exit is told even when the other shape was just disabled or is being destroyed.
  return kind == Kind::Exit || (a.IsActiveAndEnabled() && b.IsActiveAndEnabled());
}

void ContactTracker::MakeCollision(Collision2D& out, Kind kind, Collider2D& self, Collider2D& other,
                                   const Snapshot& s, bool selfIsA) const {
  out.gameObject = other.gameObject();
  out.collider = &other;
  out.rigidbody = other.attachedRigidbody();
  out.ownCollider = &self;
  out.ownRigidbody = self.attachedRigidbody();
  // Exits are queued with an empty snapshot, so the velocity is read at delivery time instead; a
  // shape without a body counts as standing still.
  if (kind == Kind::Exit) {
    Vec2 vo = out.rigidbody ? out.rigidbody->velocity() : Vec2{};
    Vec2 vs = out.ownRigidbody ? out.ownRigidbody->velocity() : Vec2{};
    out.relativeVelocity = vo - vs;
    out.contactCount = 0;
    return;
  }
  // The snapshot looks from a towards b; the receiver wants the normal pointing at itself.
  out.relativeVelocity = selfIsA ? s.relativeVelocity : -s.relativeVelocity;
  out.contactCount = s.count;
  for (int i = 0; i < s.count; ++i)
    out.contacts[i] = {s.points[i], selfIsA ? -s.normal : s.normal, s.separations[i]};
}

template <class Fn>
void ContactTracker::Notify(Collider2D& self, Collider2D& other, Kind kind, Fn&& fn) {
  GameObject* own = self.gameObject();
  Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : own;
  // The shape's own object, then its body's object when the shape sits on a child.
  GameObject* targets[2] = {own, bodyObject != own ? bodyObject : nullptr};
  for (GameObject* o : targets) {
    if (!o) continue;
    const auto& components = o->Components();
    // A hook may add components, so the walk uses an index and reads the size again on each turn.
    for (size_t i = 0; i < components.size(); ++i) {
      // Checked before each component, since the previous hook may have disabled either shape; the
      // remaining components and the body's object are then skipped. Exits pass regardless.
      if (!Usable(self, other, kind)) return;
      Component* c = components[i].get();
      if (c->IsActiveAndEnabled()) fn(*c);
    }
  }
}

void ContactTracker::Dispatch(const Event& e) {
  // Nothing is freed while contacts are delivered (destroys wait for the end of the frame), so
  // the two shapes found here stay valid through every hook below.
  Collider2D* pa = Resolve(e.key.a);
  Collider2D* pb = Resolve(e.key.b);
  if (!pa || !pb || !Usable(*pa, *pb, e.kind)) return;
  Collider2D& a = *pa;
  Collider2D& b = *pb;
  if (e.sensor) {
    auto tell = [kind = e.kind](Component& c, Collider2D& other) {
      switch (kind) {
        case Kind::Enter:
          c.OnTriggerEnter2D(other);
          break;
        case Kind::Stay:
          c.OnTriggerStay2D(other);
          break;
        case Kind::Exit:
          c.OnTriggerExit2D(other);
          break;
      }
    };
    Notify(a, b, e.kind, [&](Component& c) { tell(c, b); });
    Notify(b, a, e.kind, [&](Component& c) { tell(c, a); });
    return;
  }
  auto tell = [kind = e.kind](Component& c, const Collision2D& collision) {
    switch (kind) {
      case Kind::Enter:
        c.OnCollisionEnter2D(collision);
        break;
      case Kind::Stay:
        c.OnCollisionStay2D(collision);
        break;
      case Kind::Exit:
        c.OnCollisionExit2D(collision);
        break;
    }
  };
  Collision2D seenByA;
  MakeCollision(seenByA, e.kind, a, b, e.snapshot, true);
  Notify(a, b, e.kind, [&](Component& c) { tell(c, seenByA); });
  // The hooks on a's side may have disabled a shape, in which case b's side is not told.
  if (!Usable(a, b, e.kind)) return;
  Collision2D seenByB;
  MakeCollision(seenByB, e.kind, b, a, e.snapshot, false);
  Notify(b, a, e.kind, [&](Component& c) { tell(c, seenByB); });
}

}  // namespace pq
