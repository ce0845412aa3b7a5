#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;
class ParticleEffect;
class Prefab;
class SkeletonAnimation;

/// An alien of a Draw level (tag "Enemy"): a bullet of its own colour or anything tagged
/// "Trap" (a boulder, spikes, lava, a blast) kills it. It dies once: +3 bonus coins, the
/// "lose" animation, a death effect and "EventKillAlien". While it is alive, a failed attempt
/// ("EventGameDontClear") shows its laughing face "FaceLaught".
///
/// Content: {"type": "Alien", "colorType": "Red", "dieFxTemplate": "Prefabs/Draw/AlienDie"}.
/// Its first skeletal figure is dressed in the team colour; a child "Mark" shows the colour's
/// symbol.
class Alien final : public Component {
 public:
  /// Bonus coins an alien adds when it dies.
  static constexpr int kBonusCoin = 3;

  ColorType colorType = ColorType::Red;

  bool IsDead() const { return _isDie; }
  /// Kills it as the object `killer` does (a bullet, a trap); ignored once dead.
  void Die(GameObject* killer, bool solidContact);

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  /// Shows the laughing face (a failed attempt), when alive.
  void CallBackEventGameDontClear();

  Handle<SkeletonAnimation> _skeleton;
  bool _isDie = false;
  const Prefab* _dieFxTemplate = nullptr;
  Handle<ParticleEffect> _fxDie;
  Handle<GameObject> _fakeLaugh;
  ListenerId _dontClearListener = 0;
};

}  // namespace pq
