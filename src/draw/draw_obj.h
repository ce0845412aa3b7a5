#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class BulletObj;
class GameObject;
class Prefab;
class TrailRenderer;

/// A drawn line: its object is dragged under the finger while the line is drawn, and the trail
/// on it records the path. Every release fires it again 0.33 s later when its bullet is gone:
/// the bullet starts at the path's first point, takes the points in order (at most one per
/// frame, at `speed`, which grows the whole time it fires), then flies straight on.
///
/// Content: {"type": "DrawObj", "speed": 20, "bulletTemplate": "Prefabs/Draw/Bullet"}; a
/// TrailRenderer on the same object; an optional child "Mark" shows the colour's symbol at the
/// line's end.
class DrawObj final : public Component {
 public:
  /// Seconds from a release to the bullet's start.
  static constexpr double kFireDelay = 0.33;
  /// How fast `speed` grows while the line fires, per second.
  static constexpr float kSpeedGrowth = 5.0f;
  /// Units per second after the path's last point.
  static constexpr float kStraightSpeed = 10.0f;

  ColorType colorType = ColorType::None;
  int Current_Position = 0;
  /// The path: the trail's points as they were at the last firing, oldest first.
  std::vector<Vec3> TrailRecorded;
  float speed = 20.0f;
  Handle<GameObject> bullet;

  /// Gives the line its colour (the stroke and the mark follow).
  void SetColor(ColorType color);
  /// The living bullet of this line, if any.
  BulletObj* LiveBullet() const;
  bool IsShooting() const { return _isShootBullet; }
  Vec3 LastTargetPoint() const { return _lastTargetPoint; }
  /// Reads the trail into the path and fires when there is a path and no bullet.
  void Fire();

  void Bind(FieldReader& fields) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  TrailRenderer* Trail() const;
  void FollowPath(GameObject& bulletObject, float dt);

  bool _isShootBullet = false;
  Vec3 _lastTargetPoint;
  const Prefab* _bulletTemplate = nullptr;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
