#pragma once

#include "platform/engine/component.h"

namespace pq {

class Collider2D;
class GameObject;
class Prefab;

/// The treasure: a coin pile (tag "Coin") or a chest (tag "Chest"). It falls with the
/// physics until it rests on the ground (`isGround`, what the hero waits for before he walks
/// to it), sparkles now and then, and melts in lava, which loses the level.
///
/// Content: {"type": "Gold", "goldEffect": "Prefabs/...", "magmaEffect": "Prefabs/..."}
class Gold final : public Component {
 public:
  /// Sparkle shown on about one pile in twenty.
  const Prefab* goldEffect = nullptr;
  /// Shown for a second where the treasure melts.
  const Prefab* magmaEffect = nullptr;
  /// It lies on an object tagged "Ground"; never cleared once set.
  bool isGround = false;

  void Bind(FieldReader& fields) override;
  void Start() override;
  /// Casts the ground ray (length 1, straight down, layer "Static"; from 0.5 below a chest).
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  bool _melted = false;
};

}  // namespace pq
