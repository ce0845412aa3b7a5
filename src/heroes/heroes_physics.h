#pragma once

#include "platform/engine/object.h"

#include <string>
#include <vector>

namespace pq {

class Collider2D;
class GameObject;
struct Collision2D;

/// Switches contacts between two named layers off (or on again). The switch is global and
/// outlives the scene. Unknown layer names change nothing.
void IgnoreLayers(const std::string& a, const std::string& b, bool ignore = true);

/// The mask of layer "Static" (walls and pins), for the rays of the level's objects.
int StaticLayerMask();

/// The tag of the object a contact or a ray reports, as the rules read it.
bool HasTag(const GameObject* object, const char* tag);

/// Which shapes a body made of several shapes touches, so its rules see a contact once: when
/// its first shape starts touching the other shape (as a single-shape body would), not once
/// per shape of its own.
class BodyContacts {
 public:
  /// One more of our shapes touches `other`; true when it is the first.
  bool Begin(const Collider2D* other);
  /// One of our shapes stopped touching `other`.
  void End(const Collider2D* other);

 private:
  struct Touch {
    Handle<Collider2D> other;
    int shapes = 0;
  };
  std::vector<Touch> _touches;
};

/// One of a character's shapes touching a rock. A character made of several shapes touches a
/// rock once per shape: it stops touching only when the last of them has let go. Like the
/// contact offset of a physics engine, a contact counts for `kRockGrace` seconds more after
/// the shapes part: a climber lifted off the rock's slope by his own push keeps climbing
/// instead of dropping back at every step.
struct RockContact {
  static constexpr double kRockGrace = 0.2;
  Handle<Collider2D> own;
  Handle<Collider2D> rock;
  /// Game time when the shapes parted; below 0 while they touch.
  double releasedAt = -1.0;
  /// Both shapes are still there and touch (or parted less than kRockGrace ago).
  bool Valid() const;
};
void AddRockContact(std::vector<RockContact>& contacts, const Collision2D& collision);
void RemoveRockContact(std::vector<RockContact>& contacts, const Collision2D& collision);

}  // namespace pq
