#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class Collider2D;
class GameObject;
class ParticleEffect;
class Rigidbody2D;
class SkeletonAnimation;

/// The princess: she waits to be rescued and never moves by herself. She cheers when the
/// hero arrives and dies in lava, under a falling weight, rock or saw, or when a goblin
/// reaches her (the goblin's rule). Her deaths lose the level but cost no life.
///
/// The object: a dynamic body on layer "Hero"; children 0 the figure (SkeletonAnimation) and
/// 1 the burning effect (ParticleEffect).
///
/// Content: {"type": "Princess"}
class Princess final : public Component {
 public:
  enum class PlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5 };

  PlayerState state = PlayerState::Idle;
  bool isDied = false;

  void SwitchState(PlayerState newState);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  void PlayAnimation(const char* name, bool loop);

  Handle<Rigidbody2D> _body;
  Handle<SkeletonAnimation> _skeleton;
  Handle<ParticleEffect> _fireEffect;
};

}  // namespace pq
