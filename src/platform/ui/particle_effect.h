#pragma once

#include "platform/engine/math.h"
#include "platform/ui/world_renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace pq {

/// A simple particle effect: dots thrown from the object's position that fly, fall, shrink
/// and fade. One play lasts `duration` seconds of emission (or repeats with `loop`); the
/// effect has finished once emission is over and the last particle has died.
///
/// Particles live in world space: moving the object leaves the ones already out behind.
/// Their scatter comes from the effect's own generator (seeded from `seed`, or from the
/// object when 0), so effects never disturb the game's random draws.
///
/// Content fields: "duration", "loop", "playOnAwake", "count", "burst", "lifetime", "speed",
/// "direction", "spread", "size", "endSize", "color", "endColor", "gravity", "radius",
/// "unscaledTime", "seed", "sortingOrder".
class ParticleEffect : public WorldRenderer {
 public:
  float duration = 1.0f;  ///< seconds of emission per play (per cycle when looping)
  bool loop = false;
  /// Starts playing whenever the object becomes active.
  bool playOnAwake = true;
  int count = 20;     ///< particles emitted per cycle
  bool burst = true;  ///< all at the start of a cycle; otherwise spread evenly over it
  float lifetime = 0.8f;
  float speed = 2.0f;       ///< world units per second at birth
  float direction = 90.0f;  ///< degrees, counter-clockwise from +x (90: up), turned with the object
  float spread = 360.0f;    ///< degrees of the cone around `direction`
  float size = 0.15f;       ///< radius at birth, world units
  float endSize = 0.0f;     ///< radius at death
  Color color{1.0f, 0.8f, 0.3f, 1.0f};
  Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
  float gravity = 0.0f;  ///< world units per second squared, downwards
  float radius = 0.0f;   ///< particles are born anywhere in this disc around the object
  bool unscaledTime = false;
  int seed = 0;

  /// Starts a play from the beginning (particles already out stay). A burst comes out at the
  /// next step, from where the object is then.
  void Play();
  /// Ends emission; the particles out live on. With `clear` they vanish too.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  /// Playing: emitting, or particles still alive.
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  bool IsEmitting() const { return _emitting; }
  /// Played at least once and now over: no emission and no particle left.
  bool IsFinished() const { return _played && !IsPlaying(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  /// Seconds since the last Play.
  float PlayTime() const { return _time; }
  /// Where the particles are now (world units).
  std::vector<Vec2> ParticlePositions() const;

  void OnEnable() override;
  void Update() override;
  void DrawWorld(DrawList& list) override;
  void Bind(FieldReader& fields) override;

  /// Moves the effect on by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
  };
  void Emit(int n);

  std::vector<Particle> _particles;
  std::minstd_rand _random;
  float _time = 0.0f;
  int _emittedThisCycle = 0;
  int _cycle = 0;
  bool _emitting = false;
  bool _burstPending = false;
  bool _played = false;
};

}  // namespace pq
