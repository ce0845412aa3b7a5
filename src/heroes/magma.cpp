/*
 * Collisions and triggers both lead to OnContact, which picks the reaction by the other object's
 * tag. Each reaction ends in TurnToRock, where the convert flag limits a drop to one rock however
 * many contacts it gets.
 */
#include "heroes/magma.h"

#include "core/cons_string.h"
#include "heroes/water.h"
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
  if (other.tag == "Water") {
    if (Water* water = other.GetComponent<Water>()) MeetWater(*water);
  } else if (other.tag == "Rock") {
    TurnToRock();
  }
}

void Magma::MeetWater(Water& water) {
  // Checked before turning, because TurnToRock sets convert; the hiss therefore plays once, while
  // the water evaporates even when this drop has already turned.
  if (!convert && !gameObject()->IsBeingDestroyed()) {
    TurnToRock();
    Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::RockFx);
  }
  water.Evaporate();
}

void Magma::TurnToRock() {
  if (convert || gameObject()->IsBeingDestroyed()) return;
  // Set before the rock is created, so a further contact with this drop cannot make a second one.
  convert = true;
  GameObject* self = gameObject();
  GameObject* rock =
      Runtime::Current().Instantiate(_rock, self->Position(), self->Rotation(), self->Parent());
  // The rock takes the drop's size, so a poured pool turns into a heap of its own size.
  if (rock) rock->transform.localScale = self->transform.localScale;
  Destroy(self);
}

}  // namespace pq
