/*
 * Starts a burning effect and a delayed removal on the first contact with "Magma". Collisions and
 * triggers both lead to the same handler, so either kind of lava collider works.
 */
#include "heroes/sword.h"

#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/ui/particle_effect.h"

namespace pq {
namespace {

constexpr double kBurnSeconds = 2.0;

}  // namespace

void Sword::Start() {
  GameObject* self = gameObject();
  if (self->ChildCount() > 1)
    _fire = Handle<ParticleEffect>(self->Child(1)->GetComponent<ParticleEffect>());
}

void Sword::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject) OnContact(*collision.gameObject);
}

void Sword::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject()) OnContact(*object);
}

void Sword::OnContact(GameObject& other) {
  // The flag keeps further contacts from restarting the effect or scheduling a second removal.
  if (other.tag != "Magma" || _burning) return;
  _burning = true;
  if (ParticleEffect* fire = _fire.Get()) fire->Play();
  // The delay leaves the effect time to be seen before the whole object goes.
  Destroy(gameObject(), kBurnSeconds);
}

}  // namespace pq
