#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

#include <optional>

namespace pq {

class PhysicsWorld;
struct BodyRecord;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// The authored values of a body (the "body" member of a content node).
struct BodySettings {
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  /// Above 0: the body's mass, whatever its shapes; 0: mass from the shapes' density.
  float mass = 0.0f;
  /// Defaults for the body's shapes; each shape may override them.
  float density = 1.0f;
  float friction = 0.4f;
  float bounciness = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float gravityScale = 1.0f;
  bool fixedRotation = false;
  /// Continuous collision against other moving bodies, for small fast things.
  bool bullet = false;
  /// Off: the body and its shapes take no part in the simulation, contacts or queries.
  bool simulated = true;
};

/// A physics body moving its object. The shapes of this object and of its children without a
/// body of their own belong to it. Every value can be set before the body exists (an inactive
/// object); it is applied when the object becomes active.
///
/// Positions are written back to the object after each physics step; an object that game code
/// moves (`SetPosition`/`SetRotation`) takes its body along at the next step (a teleport: no
/// velocity, use MovePosition to push things on the way). Forces last one step: apply walking
/// forces in every FixedUpdate.
///
/// Contacts need a dynamic body on one side: a kinematic body meets no static or kinematic
/// shape, triggers included (move bullets as dynamic bodies with a gravity scale of 0).
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(const BodySettings& settings) : _settings(settings) {}
  ~Rigidbody2D() override;

  const BodySettings& Settings() const { return _settings; }
  /// Replaces every authored value at once (content loading).
  void Configure(const BodySettings& settings);

  RigidbodyType2D bodyType() const { return _settings.type; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return _settings.type == RigidbodyType2D::Kinematic; }
  /// Kinematic (true) or dynamic (false).
  void SetIsKinematic(bool kinematic);
  bool simulated() const { return _settings.simulated; }
  void SetSimulated(bool simulated);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return _settings.gravityScale; }
  void SetGravityScale(float scale);
  /// The mass the body has now (from its shapes unless set).
  float mass() const;
  /// Above 0 fixes the mass; 0 returns to the mass from the shapes' density.
  void SetMass(float mass);
  float linearDamping() const { return _settings.linearDamping; }
  void SetLinearDamping(float damping);
  float angularDamping() const { return _settings.angularDamping; }
  void SetAngularDamping(float damping);
  bool freezeRotation() const { return _settings.fixedRotation; }
  void SetFreezeRotation(bool freeze);

  /// The body's place in the world (the object's while it has no body).
  Vec2 position() const;
  /// Degrees, counter-clockwise.
  float rotation() const;
  Vec2 worldCenterOfMass() const;

  /// Forces last for the next step only; an impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves the body to `position` during the next step with the velocity that gets it there,
  /// so it pushes what lies in the way (made for kinematic bodies); its own velocity is back to
  /// what it was after that step. A static body is placed there directly.
  void MovePosition(Vec2 position);
  /// Turns the body to `degrees` during the next step, as MovePosition does.
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  /// The body exists in a world and takes part in the simulation.
  bool IsSimulating() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* World();

  BodySettings _settings;
  // Kept while there is no body, and given to it when it is made.
  Vec2 _velocity;
  float _angularVelocity = 0.0f;
  std::optional<Vec2> _moveTarget;
  std::optional<float> _rotateTarget;
  PhysicsWorld* _world = nullptr;
  BodyRecord* _record = nullptr;
};

}  // namespace pq
