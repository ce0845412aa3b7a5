#pragma once

#include "platform/engine/component.h"

namespace pq {

class Collider2D;
class GameObject;
class Prefab;

/// A water drop (tag "Water"). Meeting lava it turns to steam; meeting a rock it soaks away.
///
/// Content: {"type": "Water", "smoke": "Prefabs/Heroes/Steam"}
class Water final : public Component {
 public:
  /// The steam left where it met lava (gone 3 s later).
  const Prefab* _smoke = nullptr;

  /// Turns to steam (once): the steam is left where it was, gone 3 s later.
  void Evaporate();

  void Bind(FieldReader& fields) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  bool _gone = false;
};

}  // namespace pq
