#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class Prefab;

/// A bullet flying along its line (tag "Bullet"). It reports its first frame
/// ("EventShootBullet") and its end ("EventBulletDestroy" with its colour). Walls
/// ("Platform"), traps, other bullets and aliens of another colour stop it; aliens of its own
/// colour do not (they die and it flies on). Leaving the level's bounds (a margin around the
/// camera's view) ends it as a wall would, so that every attempt ends.
///
/// Content: {"type": "BulletObj", "hitFxTemplate": "Prefabs/Draw/BulletHit"}; a child "Mark"
/// shows the colour's symbol.
class BulletObj final : public Component {
 public:
  /// How far outside the camera's view a bullet may fly before it counts as gone, in units.
  static constexpr float kBoundsMargin = 1.0f;

  ColorType colorType = ColorType::None;

  void SetColor(ColorType color);
  /// Ends the bullet: the hit cue and effect, the report; the object is hidden at once and goes
  /// after the frame's contacts (late update), so what it hit in the same step hears of it too.
  /// Only the first call acts.
  void Kill();
  bool IsDead() const { return _dead; }
  /// It has flown out of the level's bounds (ended as a wall would end it).
  bool LeftBounds() const { return _leftBounds; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  const Prefab* _hitFxTemplate = nullptr;
  bool _dead = false;
  bool _reported = false;
  bool _leftBounds = false;
};

}  // namespace pq
