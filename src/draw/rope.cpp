#include "draw/rope.h"

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/camera.h"

namespace pq {

void Rope::Awake() {
  const Input& input = Runtime::Current().Service<Input>();
  if (input.GetPointerDown() && !input.IsPointerOverUi()) {
    _pressAtBirth = true;
    _birthPress = input.ScreenPosition();
  }
}

void Rope::Start() {
  if (_pressAtBirth) CutIfTapped(_birthPress);
  _pressAtBirth = false;
}

void Rope::Update() {
  const Input& input = Runtime::Current().Service<Input>();
  if (input.GetPointerDown() && !input.IsPointerOverUi()) CutIfTapped(input.ScreenPosition());
}

void Rope::CutIfTapped(Vec2 screen) {
  Camera* camera = Camera::Main();
  GameObject* self = gameObject();
  if (!camera || self->IsBeingDestroyed()) return;
  const Vec2 world = camera->ScreenToWorldPoint(screen);
  auto hit = Physics2D::Raycast(world, {0.0f, 0.0f}, 1.0f, LayerMask::GetMask({"Rope"}));
  if (!hit) return;
  GameObject* tapped = hit->gameObject.Get();
  if (!tapped || tapped->name != self->name) return;
  if (GameObject* held = self->Parent()) Destroy(held);
}

}  // namespace pq
