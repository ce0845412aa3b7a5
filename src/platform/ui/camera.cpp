/*
 * Converts between screen pixels and world units through a centred 9:16 frame. Both point
 * conversions take the frame from LetterboxViewport, the scale from PixelsPerUnit and the centre
 * from the camera object's position. They undo each other only when given the same screen, so a
 * change to one must be mirrored in the other.
 */
#include "platform/ui/camera.h"

#include <algorithm>

#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"

namespace pq {

Viewport LetterboxViewport(const Screen& screen) {
  // At least 1 pixel each way, so a screen of size 0 causes no division by zero.
  float w = static_cast<float>(std::max(screen.width, 1));
  float h = static_cast<float>(std::max(screen.height, 1));
  // A 1920 x 1080 screen is too wide: the frame is 607.5 wide with 656.25 of bar on each side. A
  // 1080 x 2400 one gets 240 above and below.
  if (w / h > kFrameAspect) {
    float vw = h * kFrameAspect;
    return {(w - vw) * 0.5f, 0.0f, vw, h};
  }
  float vh = w / kFrameAspect;
  return {0.0f, (h - vh) * 0.5f, w, vh};
}

void Camera::Bind(FieldReader& fields) {
  fields.Read("orthographicSize", orthographicSize);
  if (orthographicSize <= 0.0f) fields.Fail("orthographicSize", "must be above 0");
  fields.Read("depth", depth);
  fields.Read("backgroundColor", backgroundColor);
}

Camera* Camera::Main() { return Main(Runtime::Current()); }

Camera* Camera::Main(const Runtime& runtime) {
  auto cameras = runtime.FindObjectsOfType<Camera>();
  for (Camera* c : cameras)
    if (c->gameObject()->tag == "MainCamera" && !c->IsBeingDestroyed()) return c;
  for (Camera* c : cameras)
    if (!c->IsBeingDestroyed()) return c;
  return nullptr;
}

float Camera::PixelsPerUnit(const Screen& on) const {
  Viewport v = LetterboxViewport(on);
  // Bind checks only content, so the floor covers a size set to 0 in code. A 1920 pixel frame at
  // size 5 gives 192.
  return v.height / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  return ScreenToWorldPoint(screen, Runtime::Current().screen);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return Vec3(ScreenToWorldPoint(screen.xy()));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen, const Screen& on) const {
  Viewport v = LetterboxViewport(on);
  float ppu = PixelsPerUnit(on);
  Vec2 eye = gameObject()->Position().xy();
  // Screen y grows downwards and world y upwards, hence the minus for y.
  return {eye.x + (screen.x - (v.x + v.width * 0.5f)) / ppu,
          eye.y - (screen.y - (v.y + v.height * 0.5f)) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  return WorldToScreenPoint(world, Runtime::Current().screen);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, const Screen& on) const {
  Viewport v = LetterboxViewport(on);
  float ppu = PixelsPerUnit(on);
  Vec2 eye = gameObject()->Position().xy();
  return {v.x + v.width * 0.5f + (world.x - eye.x) * ppu,
          v.y + v.height * 0.5f - (world.y - eye.y) * ppu};
}

Rect Camera::WorldView() const {
  Vec2 eye = gameObject()->Position().xy();
  float h = 2.0f * orthographicSize, w = h * kFrameAspect;
  return {eye.x - w * 0.5f, eye.y - h * 0.5f, w, h};
}

Vec2 PointerWorldPosition() { return PointerWorldPosition(Runtime::Current()); }

Vec2 PointerWorldPosition(Runtime& runtime) {
  Camera* camera = Camera::Main(runtime);
  if (!camera) return {};
  return camera->ScreenToWorldPoint(runtime.Service<Input>().ScreenPosition(), runtime.screen);
}

}  // namespace pq
