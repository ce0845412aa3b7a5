#pragma once

// Inside the physics layer only: game code sees contacts through the component hooks.

#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pq {

class Collider2D;
class Component;
struct Collision2D;

/// Two shapes by the ids of their Collider2D, the smaller id first.
struct ShapePair {
  ObjectId a;
  ObjectId b;
  static ShapePair Of(ObjectId x, ObjectId y);
  bool operator==(const ShapePair&) const = default;
};

struct ShapePairHash {
  size_t operator()(const ShapePair& p) const;
};

/// Records what the world reports while it steps and hands it to the components afterwards.
///
/// Box2D calls the b2 hooks while the world is locked (and also while game code destroys a
/// shape): they record shape ids and never call game code. Contacts are counted per pair of
/// shapes, so a shape made of several pieces (an edge line) enters and exits once.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Pair switches, kept until one of the shapes is destroyed (ForgetShape).
  void SetIgnored(ObjectId a, ObjectId b, bool ignore);
  bool IsIgnored(ObjectId a, ObjectId b) const;
  void ForgetShape(ObjectId id);
  bool IsTouching(ObjectId a, ObjectId b) const;
  size_t TouchingPairs() const { return _pairs.size(); }

  /// Calls the hooks for everything since the last delivery: enters and exits in the order
  /// they happened, then stays of the pairs that touched before and have an awake body. A hook
  /// may destroy or deactivate anything: every later call first checks that both shapes are
  /// still usable, and contacts it causes wait for the next delivery.
  void Deliver();

 private:
  enum class Kind { Enter, Stay, Exit };
  /// A contact's points, seen from pair.a towards pair.b.
  struct Snapshot {
    int count = 0;
    std::array<Vec2, 2> points{};
    std::array<float, 2> separations{};
    Vec2 normal;            ///< from a towards b
    Vec2 relativeVelocity;  ///< b's minus a's
  };
  struct Pair {
    ShapePair key;
    bool sensor = false;
    unsigned born = 0;
    std::vector<b2Contact*> contacts;
  };
  struct Event {
    Kind kind;
    bool sensor;
    ShapePair key;
    Snapshot snapshot;
  };

  static Snapshot Snap(b2Contact* contact, const ShapePair& key);
  void Dispatch(const Event& event);
  void MakeCollision(Collision2D& out, Kind kind, Collider2D& self, Collider2D& other,
                     const Snapshot& snapshot, bool selfIsA) const;
  template <class Fn>
  void Notify(Collider2D& self, Collider2D& other, Kind kind, Fn&& fn);
  static bool Usable(const Collider2D& a, const Collider2D& b, Kind kind);

  std::vector<Pair> _pairs;
  std::unordered_map<ShapePair, size_t, ShapePairHash> _pairIndex;
  std::unordered_set<ShapePair, ShapePairHash> _ignored;
  std::vector<Event> _events;
  std::vector<Event> _delivering;
  std::vector<Event> _stays;
  unsigned _serial = 1;
};

}  // namespace pq
