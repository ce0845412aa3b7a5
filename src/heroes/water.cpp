/*
 * Ends a water drop when it touches lava or rock, whether the contact arrives as a collision or as
 * a trigger. Both callbacks lead to OnContact, which picks the outcome by the other object's tag.
 * The _gone flag is set before the drop is destroyed, so further contacts cannot end it twice or
 * leave a second puff of steam.
 */
#include "heroes/water.h"

#include "heroes/magma.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"

namespace pq {
namespace {

constexpr double kSteamSeconds = 3.0;

}  // namespace

void Water::Bind(FieldReader& fields) { fields.Read("smoke", _smoke); }

void Water::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject) OnContact(*collision.gameObject);
}

void Water::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject()) OnContact(*object);
}

void Water::OnContact(GameObject& other) {
  if (other.tag == "Magma") {
    // The lava's own rule turns both; whichever drop hears of the contact first.
    if (Magma* lava = other.GetComponent<Magma>())
      lava->MeetWater(*this);
    else
      Evaporate();
  } else if (other.tag == "Rock" && !_gone) {
    _gone = true;
    Destroy(gameObject());
  }
}

void Water::Evaporate() {
  if (_gone) return;
  _gone = true;
  GameObject* self = gameObject();
  // Without a steam object there is nothing to time, but the drop still goes.
  if (GameObject* steam =
          Runtime::Current().Instantiate(_smoke, self->Position(), self->Rotation()))
    Destroy(steam, kSteamSeconds);
  Destroy(self);
}

}  // namespace pq
