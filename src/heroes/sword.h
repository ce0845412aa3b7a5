#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class Collider2D;
class GameObject;
class ParticleEffect;

/// The sword the hero picks up (his rule). In lava it burns and is gone 2 s later.
///
/// The object: a dynamic body tagged "Sword"; child 1 is the burning effect.
///
/// Content: {"type": "Sword"}
class Sword final : public Component {
 public:
  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnContact(GameObject& other);
  Handle<ParticleEffect> _fire;
  bool _burning = false;
};

}  // namespace pq
