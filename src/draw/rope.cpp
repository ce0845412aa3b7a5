#include "draw/rope.h"

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/camera.h"

#include <string>

namespace pq {
namespace {

/// The rope under a tap, found once per tapped point: the ropes cut by it are destroyed at the
/// end of the frame, and a later look at the same point must still find what was tapped.
struct RopeTap final : RuntimeService {
  explicit RopeTap(Runtime& /*runtime*/) {}
  long long frame = -1;
  Vec2 screen;
  std::string name;
};

/// The name of the rope under the screen point (empty: none).
const std::string& TappedRope(Vec2 screen) {
  Runtime& rt = Runtime::Current();
  RopeTap& tap = rt.Service<RopeTap>();
  if (tap.frame == rt.time.frameCount && tap.screen == screen) return tap.name;
  tap.frame = rt.time.frameCount;
  tap.screen = screen;
  tap.name.clear();
  if (Camera* camera = Camera::Main()) {
    const Vec2 world = camera->ScreenToWorldPoint(screen);
    if (auto hit = Physics2D::Raycast(world, {0.0f, 0.0f}, 1.0f, LayerMask::GetMask({"Rope"})))
      if (GameObject* tapped = hit->gameObject.Get()) tap.name = tapped->name;
  }
  return tap.name;
}

}  // namespace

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
  GameObject* self = gameObject();
  if (self->IsBeingDestroyed()) return;
  const std::string& tapped = TappedRope(screen);
  if (tapped.empty() || tapped != self->name) return;
  if (GameObject* held = self->Parent()) Destroy(held);
}

}  // namespace pq
