#pragma once

#include "heroes/heroes_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_2d.h"

#include <vector>

namespace pq {

class Collider2D;
class GameObject;
class ParticleEffect;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteShape;

/// The hero of a Heroes level. The player never steers him: from 2 s on he checks every
/// 0.5 s whether his goal (the treasure or the princess) or a sword is within reach and
/// walks there on his own, turns back at walls and pins, climbs rocks, and meets whatever he
/// touches by its tag: treasure and princess win, a sword arms him, goblins die by his sword
/// or kill him, lava, saws and toxic clouds kill him.
///
/// The object: a dynamic body (rotation frozen), its position about half a unit above his
/// feet; children in this order: 0 the figure (SkeletonAnimation, facing left unmirrored),
/// 1 "PosPetRun", 2 "PosPetFly", 3 the burning effect (ParticleEffect), 4 "Pet" (the pet's
/// picture); optionally a child "SwordInHand" shown once he carries a sword. His x scale is
/// his facing: 1 faces left, -1 right.
///
/// Content: {"type": "Hero", "speed": 15, "target": "NodePath" (optional goal)}
class Hero final : public Component {
 public:
  enum class PlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5, Attack = 6 };

  /// Force per unit of walking direction.
  float speed = 15.0f;
  PlayerState state = PlayerState::Idle;
  /// He has been sent on his way; enables turning back at walls.
  bool reachTarget = false;
  /// -1 walks left, +1 right, 0 stands.
  float moveHorizontal = 0.0f;
  bool isDied = false;
  bool hasWeapon = false;
  /// The result of the last wall probe.
  std::optional<RaycastHit2D> _hitWall;

  /// Changes the state and plays its animation; nothing when it is the state already.
  void SwitchState(PlayerState newState);

  /// The goal he walks to (empty when there is none).
  GameObject* Target() const { return _target.Get(); }
  /// He has reached his goal.
  bool IsWin() const { return _isWin; }
  /// His facing sign: 1 faces left, -1 faces right.
  float FacingSign() const;
  /// The wall probe: a ray on layer "Static" from (x - k s, y + 0.5) ahead of him, `length`
  /// long. True when it meets an object tagged "Ground" or "Pin".
  bool ProbeWall(float k, float length);

  /// Every 0.5 s from 2 s: walks towards the goal when it is within reach.
  void SeekTarget();
  /// Every 0.5 s from 2 s: walks towards a sword at his height.
  void SeekSword();

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  /// Walking and climbing, each physics step.
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other, Collider2D* otherCollider);
  void FaceTowards(float x);
  void LoseLife();
  void SetUpPet();
  void WearOutfit();
  void PlayAnimation(const char* name, bool loop);
  void Climb();
  Routine ReleaseSequence();

  Handle<Rigidbody2D> _body;
  Handle<SkeletonAnimation> _skeleton;
  Handle<ParticleEffect> _fireEffect;
  Handle<GameObject> _princess;
  Handle<GameObject> _coin;
  Handle<GameObject> _sword;
  Handle<GameObject> _chest;
  Handle<GameObject> _target;
  Handle<GameObject> _posPetFly;
  Handle<GameObject> _posPetRun;
  Handle<GameObject> _petSpr;
  Handle<GameObject> _swordInHand;
  /// The rocks touching his shapes now (climbing).
  std::vector<RockContact> _rocks;
  /// Each shape touching him counts once, however many of his own shapes touch it.
  BodyContacts _contacts;
  bool _isWin = false;
};

}  // namespace pq
