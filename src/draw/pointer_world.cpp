/*
 * Turns the pointer's screen position into a world point at depth zero through the main camera;
 * without a camera, `out` keeps its old value.
 */
#include "draw/pointer_world.h"

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"

namespace pq {

bool PointerOnDrawingPlane(Vec3& out) {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec2 world =
      camera->ScreenToWorldPoint(Runtime::Current().Service<Input>().ScreenPosition());
  out = {world.x, world.y, 0.0f};
  return true;
}

}  // namespace pq
