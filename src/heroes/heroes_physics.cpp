/*
 * Gives the Heroes objects their shared contact rules: layer switches, tag tests, and two ways of
 * counting touches between bodies made of several shapes. BodyContacts counts shapes per touched
 * collider, while the rock functions keep one entry per pair of shapes and remember when it
 * parted.
 */
#include "heroes/heroes_physics.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

#include <algorithm>

namespace pq {

void IgnoreLayers(const std::string& a, const std::string& b, bool ignore) {
  int la = LayerMask::NameToLayer(a);
  int lb = LayerMask::NameToLayer(b);
  // A negative index means the layer name is unknown.
  if (la < 0 || lb < 0) return;
  Physics2D::IgnoreLayerCollision(la, lb, ignore);
}

int StaticLayerMask() { return LayerMask::GetMask({"Static"}); }

bool HasTag(const GameObject* object, const char* tag) { return object && object->tag == tag; }

bool BodyContacts::Begin(const Collider2D* other) {
  // Entries whose collider is gone are dropped first, since no End may ever come for them.
  std::erase_if(_touches, [](const Touch& t) { return !t.other; });
  Handle<Collider2D> h(other);
  // With two shapes on one collider, the first call returns true, the second raises the count to 2
  // and returns false; two End calls then remove the entry.
  for (Touch& t : _touches)
    if (t.other == h) return ++t.shapes == 1;
  _touches.push_back({h, 1});
  return true;
}

void BodyContacts::End(const Collider2D* other) {
  Handle<Collider2D> h(other);
  for (Touch& t : _touches)
    if (t.other == h && t.shapes > 0) --t.shapes;
  std::erase_if(_touches, [](const Touch& t) { return !t.other || t.shapes == 0; });
}

bool RockContact::Valid() const {
  Collider2D* a = own.Get();
  Collider2D* b = rock.Get();
  if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) return false;
  // Released at 10.0, a contact still counts at 10.1 but not at 10.3.
  return releasedAt < 0.0 || Runtime::Current().time.time - releasedAt < kRockGrace;
}

void AddRockContact(std::vector<RockContact>& contacts, const Collision2D& collision) {
  Handle<Collider2D> own(collision.ownCollider);
  Handle<Collider2D> rock(collision.collider);
  for (RockContact& c : contacts)
    if (c.own == own && c.rock == rock) {
      // Touching again within or after the grace period revives the old entry, so a pair is never
      // listed twice.
      c.releasedAt = -1.0;
      return;
    }
  contacts.push_back({own, rock, -1.0});
}

void RemoveRockContact(std::vector<RockContact>& contacts, const Collision2D& collision) {
  Handle<Collider2D> own(collision.ownCollider);
  Handle<Collider2D> rock(collision.collider);
  // The entry is stamped, not erased, because Valid needs the release time to run the grace
  // period.
  for (RockContact& c : contacts)
    if (c.own == own && c.rock == rock) c.releasedAt = Runtime::Current().time.time;
}

}  // namespace pq
