/*
 * Watches a falling treasure with a downward ray until it lies on the ground, and handles its
 * melting. Collisions and triggers share `OnContact`, where magma destroys the treasure and a
 * living hero dies with it. The hero's `SeekTarget` reads `isGround` and does not start towards
 * the treasure before it is set.
 */
#include "heroes/gold.h"

#include "core/common.h"
#include "heroes/game_manager.h"
#include "heroes/hero.h"
#include "heroes/heroes_physics.h"
#include "heroes/level.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"

namespace pq {
namespace {

constexpr int kSparkleDraws = 20;
constexpr int kSparkleNumber = 5;
constexpr float kGroundRay = 1.0f;
constexpr float kChestRayStart = 0.5f;
constexpr double kMeltEffectSeconds = 1.0;

}  // namespace

void Gold::Bind(FieldReader& fields) {
  fields.Read("goldEffect", goldEffect);
  fields.Read("magmaEffect", magmaEffect);
}

void Gold::Start() {
  Runtime& rt = Runtime::Current();
  if (rt.random.Range(0, kSparkleDraws) == kSparkleNumber && goldEffect) {
    GameObject* self = gameObject();
    rt.Instantiate(goldEffect, self->Position(), self->Rotation(), self);
  }
  isGround = false;
}

void Gold::Update() {
  if (isGround) return;
  Vec3 p = gameObject()->Position();
  // With the ray length of 1, a chest is probed from 0.5 to 1.5 below its position and a coin pile
  // from 0 to 1.
  Vec2 from{p.x, HasTag(gameObject(), "Chest") ? p.y - kChestRayStart : p.y};
  auto hit = Physics2D::Raycast(from, {0.0f, -1.0f}, kGroundRay, StaticLayerMask());
  // Resting on a pin does not count, so the hero keeps waiting.
  if (hit && HasTag(hit->gameObject.Get(), "Ground")) isGround = true;
}

void Gold::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject) OnContact(*collision.gameObject);
}

void Gold::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject()) OnContact(*object);
}

void Gold::OnContact(GameObject& other) {
  // Several drops may touch it in one step: it melts once.
  if (other.tag != "Magma" || _melted) return;
  _melted = true;
  Runtime& rt = Runtime::Current();
  GameObject* self = gameObject();
  // The object lasts until the end of the frame, so its position can still be read below.
  Destroy(self);
  if (GameObject* fx = rt.Instantiate(magmaEffect, self->Position(), self->Rotation()))
    Destroy(fx, kMeltEffectSeconds);
  Level* level = Level::_instance();
  Hero* hero = level ? level->GetHero() : nullptr;
  // For a hero who is already dead, the stored lose reason stays as it is.
  if (hero && !hero->isDied) {
    hero->isDied = true;
    hero->SwitchState(Hero::PlayerState::Die);
    Common::LoseReason() = "gold_collision_magma";
    if (GameManager* gm = GameManager::instance()) gm->GameOver();
  }
}

}  // namespace pq
