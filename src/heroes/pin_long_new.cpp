/*
 * Awake fixes the two ends of the slide, and Update then decides each frame whether this pin is
 * the one pressed and whether its exit is free. The remembered press drives everything: while hit
 * names this pin, MoveStep runs without further input, and a press that finds another pin or
 * nothing halts it. Once isMoving is set the exit is no longer probed. Reaching the end sets speed
 * to 0, which keeps the pin there for good.
 */
#include "heroes/pin_long_new.h"

#include "core/cons_string.h"
#include "heroes/game_manager.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/camera.h"

#include <cmath>

namespace pq {
namespace {

float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

int DragMask() { return LayerMask::GetMask({"Drag"}); }

}  // namespace

void PinLongNew::Bind(FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("WPradius", WPradius);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
  if (WPradius <= 0.0f) fields.Fail("WPradius", "must be above 0");
}

Vec2 PinLongNew::PullDirection() const {
  GameObject* from = _from.Get();
  GameObject* to = _to.Get();
  if (!from || !to) return {};
  return (to->Position().xy() - from->Position().xy()).Normalized();
}

void PinLongNew::Awake() {
  GameObject* self = gameObject();
  _to = Handle<GameObject>(self->Find("Path/To"));
  _from = Handle<GameObject>(self->Find("Path/From"));
  _edge = Handle<GameObject>(self->Find("Box/Edge"));
  Runtime& rt = Runtime::Current();
  if (!_to || !_from || !_edge)
    rt.log.Error("pin \"" + self->name + "\": needs children Path/From, Path/To and Box/Edge");

  Vec3 p = self->Position();
  // Both points start at the rest position, so a pin without a usable direction has nowhere to
  // slide.
  waypoints[0] = p;
  waypoints[1] = p;
  Vec2 d = PullDirection();
  if (d.SqrLength() == 0.0f) {
    rt.log.Error("pin \"" + self->name + "\": Path/From and Path/To coincide; it cannot slide");
  } else {
    // The end point lies 10 units along d; for a vertical pin d.x is 0 and the angle is a
    // right angle, which still gives the point straight above or below.
    float a = std::atan(d.y / d.x);
    // The angle is used without its sign and each axis gets its sign back from d. For d = (-0.6,
    // 0.8) the cosine is 0.6 and the sine 0.8, so the end lies 6 units left and 8 up.
    waypoints[1] = {p.x + SignOf(d.x) * std::cos(std::fabs(a)) * kSlideLength,
                    p.y + SignOf(d.y) * std::sin(std::fabs(a)) * kSlideLength, p.z};
  }
  isMoving = false;
  current = 0;
}

void PinLongNew::Update() {
  // The end of the level also freezes a pin in the middle of its slide.
  if (GameManager::IsLevelOver()) return;
  Runtime& rt = Runtime::Current();
  Input& input = rt.Service<Input>();
  // A press on a button belongs to the interface, not to the pins.
  if (input.GetPointerDown() && !input.IsPointerOverUi())
    hit = Physics2D::Raycast(PointerWorldPosition(rt), {0.0f, 0.0f}, 1.0f, DragMask());
  GameObject* pressed = hit ? hit->gameObject.Get() : nullptr;
  if (!pressed || pressed->name != gameObject()->name) return;
  if (input.GetPointerUp()) rt.Service<AudioPlayer>().PlayCue(ConsString::PinFx);
  // A blocked pin probes again each frame while its press is remembered, so it starts by itself
  // once the exit clears.
  if (!isMoving) {
    GameObject* edge = _edge.Get();
    GameObject* to = _to.Get();
    if (!edge || !to) return;
    Vec2 from = edge->Position().xy();
    _hitEdge = Physics2D::Raycast(from, (to->Position().xy() - from).Normalized(), kExitProbeLength,
                                  DragMask());
  }
  if (!_hitEdge) {
    isMoving = true;
    MoveStep();
  }
}

void PinLongNew::MoveStep() {
  GameObject* self = gameObject();
  Vec3 p = self->Position();
  // At rest the distance to waypoint 0 is 0, so the first step moves straight on to waypoint 1.
  // With a radius of 1 the slide ends once less than 1 of its 10 units remains.
  if (Vec3::Distance(p, waypoints[current]) < WPradius) {
    current += 1;
    if (current >= 2) {
      current = 0;
      speed = 0.0f;
    }
  }
  Vec3 target = waypoints[current];
  Vec3 delta = target - p;
  float distance = delta.Length();
  float step = Runtime::Current().time.deltaTime * speed;
  if (distance <= 0.0f || step <= 0.0f) return;
  // A long frame lands on the target and does not overshoot it.
  self->SetPosition(step >= distance ? target : p + delta * (step / distance));
}

}  // namespace pq
