/*
 * Records a drawn line and sends a bullet along it. A release schedules Fire, which copies the
 * trail into `TrailRecorded` and creates the bullet; Update then moves that bullet through
 * FollowPath, with `Current_Position` as the index of the next point. When a bullet of the line's
 * colour reports its end, the index goes back to 0, ready for the next release.
 */
#include "draw/draw_obj.h"

#include "core/cons_string.h"
#include "draw/bullet_obj.h"
#include "draw/color_marks.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/trail_renderer.h"

#include <cmath>

namespace pq {
namespace {

constexpr const char* kMarkNode = "Mark";
constexpr float kLineMarkSize = 0.42f;

}  // namespace

void DrawObj::Bind(FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("bulletTemplate", _bulletTemplate);
  if (fields.Has("colorType")) fields.ReadEnum("colorType", colorType, ColorTypeNames());
}

void DrawObj::SetColor(ColorType color) {
  colorType = color;
  if (TrailRenderer* trail = Trail()) {
    trail->color = TeamColor(color);
    trail->endColor = TeamColor(color);
  }
  if (GameObject* mark = gameObject()->Find(kMarkNode))
    PaintColorBadge(*mark, color, kLineMarkSize, 40);
}

TrailRenderer* DrawObj::Trail() const { return gameObject()->GetComponent<TrailRenderer>(); }

// A killed bullet's object lingers until its late update, so the object's existence is not enough:
// the bullet must also not be dead.
BulletObj* DrawObj::LiveBullet() const {
  GameObject* b = bullet.Get();
  if (!b || b->IsBeingDestroyed()) return nullptr;
  BulletObj* obj = b->GetComponent<BulletObj>();
  return obj && !obj->IsDead() ? obj : nullptr;
}

void DrawObj::Start() {
  Handle<DrawObj> self(this);
  Dispatcher& d = Runtime::Current().dispatcher;
  _listeners.push_back(d.AddListener(ConsString::EventFinishDraw, [self] {
    if (!self) return;
    // The handle is checked again when the delay is over, since the line may vanish within those
    // 0.33 seconds.
    self->Invoke(kFireDelay, [self] {
      if (self) self->Fire();
    });
  }));
  _listeners.push_back(d.AddListener(ConsString::EventBulletDestroy, [self](const EventData& data) {
    // The event names a colour, not a bullet, so the match is by colour.
    if (self && static_cast<int>(self->colorType) == data.first) self->Current_Position = 0;
  }));
}

void DrawObj::OnDestroy() {
  for (ListenerId id : _listeners) Runtime::Current().dispatcher.RemoveListener(id);
  _listeners.clear();
}

void DrawObj::Fire() {
  if (TrailRenderer* trail = Trail()) TrailRecorded = trail->GetPositions();
  if (TrailRecorded.empty()) return;
  // Nothing in this class lowers this flag again; after the first firing LiveBullet alone decides
  // whether Update moves anything.
  _isShootBullet = true;
  _lastTargetPoint = TrailRecorded.front();
  if (LiveBullet()) return;
  GameObject* made = Instantiate(_bulletTemplate, gameObject()->Position(), 0.0f);
  bullet = Handle<GameObject>(made);
  if (!made) return;
  if (BulletObj* b = made->GetComponent<BulletObj>()) b->SetColor(colorType);
  // The bullet was created at the line's object, which is at the end of the stroke, so it is moved
  // to the path's start.
  made->SetPosition(TrailRecorded.front());
}

void DrawObj::Update() {
  if (!_isShootBullet || !LiveBullet()) return;
  FollowPath(*bullet.Get(), Runtime::Current().time.deltaTime);
}

void DrawObj::FollowPath(GameObject& b, float dt) {
  // The growth stays in `speed` from one bullet to the next. From 20, a frame of 0.02 s gives 20.1
  // and so a step of about 0.4 units.
  speed += kSpeedGrowth * dt;
  const Vec3 at = b.Position();
  // Past the last point the bullet keeps the heading of its last turn and flies at the fixed
  // speed, not at `speed`.
  if (Current_Position >= static_cast<int>(TrailRecorded.size())) {
    _lastTargetPoint = TrailRecorded.back();
    const float a = b.Rotation() * kDegToRad;
    b.SetPosition(at + Vec3{std::cos(a), std::sin(a), 0.0f} * (kStraightSpeed * dt));
  } else {
    _lastTargetPoint = TrailRecorded[Current_Position];
    const Vec2 offset = _lastTargetPoint.xy() - at.xy();
    const float distance = offset.Length();
    // On top of the point there is no direction to take, so the old rotation stays. The first
    // point is such a case, as Fire puts the bullet there.
    if (distance > 1e-6f) b.SetRotation(std::atan2(offset.y, offset.x) * kRadToDeg);
    const float step = speed * dt;
    // The rest of the step is not carried over: with a step of 0.4 and a point 0.1 away the bullet
    // moves just 0.1. Taking this branch at distance 0 also keeps the division below from dividing
    // by zero.
    if (distance <= step) {
      b.SetPosition({_lastTargetPoint.x, _lastTargetPoint.y, at.z});
      ++Current_Position;
    } else {
      const Vec2 next = at.xy() + offset * (step / distance);
      b.SetPosition({next.x, next.y, at.z});
    }
  }
  // A bullet is moved by hand and never gets a velocity of its own: keep its body awake so the
  // physics keeps looking for what it flies into.
  if (Rigidbody2D* rb = b.GetComponent<Rigidbody2D>()) rb->WakeUp();
}

}  // namespace pq
