#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;
class Prefab;
class Rigidbody2D;

// Small pieces that level authors put on objects of the level templates of both modes. Most of
// them answer an object tagged "Bullet", the bullet of a Draw line.

/// A boulder: a bullet pushes it away from where it hit ((boulder − bullet) × `_force`, so a
/// hit near the centre pushes less and one at the centre not at all); it rolls through aliens.
///
/// Content: {"type": "BallStone", "force": 80}
class BallStone final : public Component {
 public:
  float _force = 80.0f;

  /// Pushes the boulder as a bullet at `from` does.
  void PushFrom(Vec2 from);

  void Bind(FieldReader& fields) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Handle<Rigidbody2D> _body;
};

/// A wooden plank that a bullet breaks: a crack, splinters, and the plank is gone (the bullet
/// flies on unless the plank is tagged as a wall).
///
/// Content: {"type": "WoodObj", "woodEffectTemplate": "Prefabs/Draw/WoodBreak"}
class WoodObj final : public Component {
 public:
  const Prefab* woodEffectTemplate = nullptr;

  void Bind(FieldReader& fields) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// A bomb that a bullet sets off: the blast (a copy of `ExplosionTemplate`, which carries the
/// push field) pushes everything around it with `ForceMagnitude` ± `ForceVariation`.
///
/// Content: {"type": "ExplodeBomb", "ExplosionTemplate": "Prefabs/Draw/Explosion",
///           "ForceMagnitude": 30, "ForceVariation": 5}
class ExplodeBomb final : public Component {
 public:
  const Prefab* ExplosionTemplate = nullptr;
  float ForceMagnitude = 0.0f;
  float ForceVariation = 0.0f;

  void Bind(FieldReader& fields) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// The blast's picture: hides its object when the blast animation ends (`EffectEnd`, or after
/// `duration` seconds on its own).
///
/// Content: {"type": "ExplosionEffect", "duration": 0.6}
class ExplosionEffect final : public Component {
 public:
  float duration = 0.6f;

  void EffectEnd();

  void Bind(FieldReader& fields) override;
  void Start() override;
};

/// A coin that anything touching it collects: +3 bonus coins, a sparkle, and it is gone.
///
/// Content: {"type": "CoinObj", "coinEffectTemplate": "Prefabs/Draw/CoinSparkle"}
class CoinObj final : public Component {
 public:
  static constexpr int kBonusCoin = 3;
  const Prefab* coinEffectTemplate = nullptr;

  void Bind(FieldReader& fields) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// A treasure that spills `totalCoin` coins around itself when it is made: 30 % `coin1`,
/// 30 % `coin2`, 20 % `coin3`, 20 % `coin4`, each within a quarter unit of it.
///
/// Content: {"type": "GoalSpawner", "coin1": "Prefabs/...", ..., "coin4": ..., "totalCoin": 30}
class GoalSpawner final : public Component {
 public:
  const Prefab* coin1 = nullptr;
  const Prefab* coin2 = nullptr;
  const Prefab* coin3 = nullptr;
  const Prefab* coin4 = nullptr;
  int totalCoin = 30;
  Handle<GameObject> coinPre;

  /// The coin for a roll `r` of 0 to 9.
  const Prefab* CoinFor(int r) const;

  void Bind(FieldReader& fields) override;
  void Awake() override;
};

/// Destroys its object `timeDelay` seconds (game time) after its first frame.
///
/// Content: {"type": "AutoDestroy", "timeDelay": 1.5}
class AutoDestroy final : public Component {
 public:
  float timeDelay = 1.0f;

  void Bind(FieldReader& fields) override;
  void Start() override;
};

/// Keeps its object under the finger (a marker that follows the pointer). With
/// `onlyWhilePressed` its pictures show only while a finger is down: before the first touch the
/// pointer is nowhere a player would look (a corner of the screen).
///
/// Content: {"type": "FollowCamera", "onlyWhilePressed": true}
class FollowCamera final : public Component {
 public:
  bool onlyWhilePressed = false;

  void Bind(FieldReader& fields) override;
  void Update() override;
};

}  // namespace pq
