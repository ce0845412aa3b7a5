#include "heroes/magma.h"

#include "core/cons_string.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"

namespace pq {

void Magma::Bind(FieldReader& fields) { fields.Read("rock", _rock); }

void Magma::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject) OnContact(*collision.gameObject);
}

void Magma::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject()) OnContact(*object);
}

void Magma::OnContact(GameObject& other) {
  if (convert || gameObject()->IsBeingDestroyed()) return;
  bool water = other.tag == "Water" && !other.IsBeingDestroyed();
  if (!water && other.tag != "Rock") return;
  convert = true;
  Runtime& rt = Runtime::Current();
  GameObject* self = gameObject();
  GameObject* rock = rt.Instantiate(_rock, self->Position(), self->Rotation(), self->Parent());
  // The rock takes the drop's size, so a poured pool turns into a heap of its own size.
  if (rock) rock->transform.localScale = self->transform.localScale;
  if (water) {
    rt.Service<AudioPlayer>().PlayCue(ConsString::RockFx);
    Destroy(&other);
  }
  Destroy(self);
}

}  // namespace pq
