#include "heroes/princess.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "heroes/figure_animation.h"
#include "heroes/game_manager.h"
#include "heroes/heroes_physics.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/skeleton_animation.h"

namespace pq {
namespace {

/// Something must come down from more than this far above her centre to crush her.
constexpr float kCrushHeight = 0.5f;

}  // namespace

void Princess::Awake() {
  GameObject* self = gameObject();
  _body = Handle<Rigidbody2D>(self->GetComponent<Rigidbody2D>());
  if (self->ChildCount() > 0)
    _skeleton = Handle<SkeletonAnimation>(self->Child(0)->GetComponent<SkeletonAnimation>());
  if (self->ChildCount() > 1)
    _fireEffect = Handle<ParticleEffect>(self->Child(1)->GetComponent<ParticleEffect>());
}

void Princess::Start() { PlayAnimation(ConsString::Idle, true); }

void Princess::PlayAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetAnimation(0, name, loop);
}

void Princess::SwitchState(PlayerState newState) {
  if (newState == state) return;
  state = newState;
  PlaySharedStateAnimation(_skeleton.Get(), newState);
}

void Princess::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject) OnContact(*collision.gameObject);
}

void Princess::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject()) OnContact(*object);
}

void Princess::OnContact(GameObject& other) {
  GameManager* gm = GameManager::instance();
  const std::string& tag = other.tag;
  // The hero's own contact may have won the level a moment before hers is delivered: she
  // cheers him all the same.
  if (tag == "Hero" && !isDied && !(gm && gm->isGameOver)) SwitchState(PlayerState::Win);
  if (GameManager::IsLevelOver()) return;
  if (tag == "Magma") {
    if (isDied) {
      IgnoreLayers("Hero", "Lava");
    } else {
      isDied = true;
      SwitchState(PlayerState::Die);
      // The effect's particles live in world space, so playing it where she stands is the
      // burning copy the player sees.
      if (ParticleEffect* fire = _fireEffect.Get()) fire->Play();
      IgnoreLayers("Hero", "Lava");
      Common::LoseReason() = "princess_collision_magma";
      if (gm) gm->GameOver();
    }
  }
  if ((tag == "Weight" || tag == "Rock" || tag == "Saw") && !isDied &&
      gameObject()->Position().y + kCrushHeight < other.Position().y) {
    isDied = true;
    SwitchState(PlayerState::Die);
    Common::LoseReason() = tag == "Weight" ? "princess_collision_weight"
                           : tag == "Rock" ? "princess_collision_rock"
                                           : "princess_collision_saw";
    if (gm) gm->GameOver();
  }
}

}  // namespace pq
