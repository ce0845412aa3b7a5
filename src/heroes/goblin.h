#pragma once

#include "heroes/heroes_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class Collider2D;
class GameObject;
class ParticleEffect;
class Prefab;
class Rigidbody2D;
class SkeletonAnimation;

/// A goblin: walks by force, patrols between way points, hunts the hero and the princess it
/// can see at its height (the princess first), kills an unarmed hero and the princess, and
/// dies in lava, on saws, in toxic clouds, under falling things and by the hero's sword. The
/// level's goblin count decides a goblin level.
///
/// The object: a dynamic body (rotation frozen), its position about half a unit above its
/// feet like the hero's; children 0 the figure (SkeletonAnimation, facing left unmirrored)
/// and 1 the burning effect (ParticleEffect). Its x scale is its facing (1 left, -1 right).
///
/// Content: {"type": "Goblin", "speed": 25, "runWayPoint": false,
///           "goblinType": "NO_WEAPON" | "SWORD" | "BOW", "dieFxTemplate": "Prefabs/..."}
class Goblin final : public Component {
 public:
  enum class PlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5, Attack = 6 };
  enum class GoblinType { NO_WEAPON = 0, SWORD = 1, BOW = 2 };

  float speed = 25.0f;
  PlayerState state = PlayerState::Idle;
  /// -1 walks left, +1 right, 0 stands.
  float moveHorizontal = 0.0f;
  /// Authored: patrols (walks right) from the start.
  bool runWayPoint = false;
  GoblinType _currentType = GoblinType::NO_WEAPON;
  /// Copied where the goblin dies.
  const Prefab* dieFxTemplate = nullptr;
  /// Dead or dying (set at the first moment of any death).
  bool isDied = false;

  void SwitchState(PlayerState newState);
  /// The hero's sword strike: a push, then 0.5 s later a second push and death.
  void GetDamage();
  /// Every 0.5 s from 2 s: turns towards the hero and the princess it can see.
  void SeekTarget();
  /// The target is within 0.5 of its height and no wall or pin stands between them.
  bool CanSee(const GameObject& target) const;

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  void PlayAnimation(const char* name, bool loop);
  void Push(float strength);
  /// One more goblin counted dead, then the goblin-level check.
  void CountDeath();
  void CheckGoblinLevel();
  Routine PrincessAttack();

  Handle<Rigidbody2D> _body;
  Handle<SkeletonAnimation> _skeleton;
  Handle<ParticleEffect> _fireEffect;
  Handle<GameObject> _princess;
  Handle<GameObject> _hero;
  Handle<ParticleEffect> _fxDie;
  std::vector<RockContact> _rocks;
  /// Each shape touching it counts once, however many of its own shapes touch it.
  BodyContacts _contacts;
  RoutineId _seekTimer = 0;
  bool _atPrincess = false;
};

}  // namespace pq
