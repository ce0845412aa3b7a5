#pragma once

#include "platform/engine/component.h"

namespace pq {

class Collider2D;
class GameObject;
class Prefab;
class Water;

/// A lava drop (tag "Magma", layer "Lava"). Meeting water it turns into a rock with a hiss
/// ("freeze"); meeting a rock it turns into a rock without a sound, so a rock dropped into a
/// lava pool petrifies it drop by drop.
///
/// Content: {"type": "Magma", "rock": "Prefabs/Heroes/LavaRock"}
class Magma final : public Component {
 public:
  /// What it turns into.
  const Prefab* _rock = nullptr;
  /// It has turned (once only).
  bool convert = false;

  /// Lava meets water: it turns into a rock with a hiss and the water turns to steam, whichever
  /// of the two drops hears of the contact first.
  void MeetWater(Water& water);

  void Bind(FieldReader& fields) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  void TurnToRock();
};

}  // namespace pq
