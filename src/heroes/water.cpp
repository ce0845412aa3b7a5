#include "heroes/water.h"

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
  // Several contacts may arrive in one step: the drop goes once.
  if (_gone) return;
  GameObject* self = gameObject();
  if (other.tag == "Magma") {
    _gone = true;
    if (GameObject* steam = Runtime::Current().Instantiate(_smoke, self->Position(), self->Rotation()))
      Destroy(steam, kSteamSeconds);
    Destroy(self);
  } else if (other.tag == "Rock") {
    _gone = true;
    Destroy(self);
  }
}

}  // namespace pq
