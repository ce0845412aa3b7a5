#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/math.h"

namespace pq {

class ComponentRegistry;
class GameObject;
class Prefab;

/// Drives the engine sandbox scene: slides the kinematic bar between two points, keeps a
/// spinner turning with an endless tween, plays the figure's run animation, drops a crate
/// when the button is pressed, and shows how many bodies went through the trigger.
class SandboxDemo final : public Component {
 public:
  Handle<GameObject> bar;
  Vec2 barFrom;
  Vec2 barTo;
  float barSeconds = 2.0f;
  Handle<GameObject> spinner;
  Handle<GameObject> figure;
  Handle<GameObject> counter;
  Handle<GameObject> dropButton;
  const Prefab* crate = nullptr;
  Vec2 dropAt;

  void Bind(FieldReader& fields) override;
  void Start() override;
  void FixedUpdate() override;
  /// Called by the trigger zone for every body that enters it.
  void CountEntry();

 private:
  void ShowCount();
  float _phase = 0.0f;
  int _entries = 0;
};

/// A sensor that tells the sandbox about every body that enters it.
class SandboxTrigger final : public Component {
 public:
  Handle<SandboxDemo> demo;
  void Bind(FieldReader& fields) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

void RegisterSandboxContent(ComponentRegistry& registry);

}  // namespace pq
