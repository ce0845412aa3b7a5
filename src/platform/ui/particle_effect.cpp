/*
 * Simulates and draws short-lived particles as circles whose size and colour blend over their
 * life. Play starts the emission clock, Update passes frame time to Simulate, and Simulate moves
 * the particles, removes the old ones and calls Emit for those now due. Emission runs in cycles of
 * `duration` seconds with `count` particles each, released at once with `burst` or spread evenly
 * without it. Particles live in world space, so they stay behind when the object moves.
 */
#include "platform/ui/particle_effect.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {
// An effect that cannot keep up must not grow without bound.
constexpr size_t kMaxParticles = 2000;

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleEffect::Play() {
  // The generator is seeded on the first Play only, so a replay continues the random sequence
  // instead of repeating it. Seed 0 derives one from the object's slot, so that effects in
  // different slots differ.
  if (!_played) {
    uint32_t s = seed != 0 ? static_cast<uint32_t>(seed) : 7919u * (Id().slot + 1u);
    _random.seed(s);
  }
  _played = true;
  _emitting = true;
  _time = 0.0f;
  _cycle = 0;
  _emittedThisCycle = 0;
  // The first burst waits for the next step: an effect copied from a template is placed
  // after it wakes, and its particles must start where it was placed.
  _burstPending = burst;
}

void ParticleEffect::Stop(bool clear) {
  _emitting = false;
  _burstPending = false;
  // Without `clear`, living particles go on moving and fading until their lifetime ends.
  if (clear) _particles.clear();
}

void ParticleEffect::OnEnable() {
  // Runs on each enable, so switching the effect off and on restarts its clock.
  if (playOnAwake) Play();
}

void ParticleEffect::Update() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return;
  Simulate(unscaledTime ? rt->time.unscaledDeltaTime : rt->time.deltaTime);
}

void ParticleEffect::Simulate(float dt) {
  // A paused clock changes nothing, and a pending burst keeps waiting.
  if (dt <= 0.0f) return;
  if (_burstPending) {
    _burstPending = false;
    Emit(count);
    _emittedThisCycle = count;
  }
  for (Particle& p : _particles) {
    // Velocity changes before position, so the new speed already counts in this step.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });

  if (!_emitting) return;
  _time += dt;
  const float d = std::max(duration, 1e-3f);
  // Cycles that ended during this step: finish their emission, then start the next.
  while (_time >= d * static_cast<float>(_cycle + 1)) {
    if (_emittedThisCycle < count) Emit(count - _emittedThisCycle);
    if (!loop) {
      _emitting = false;
      return;
    }
    ++_cycle;
    _emittedThisCycle = 0;
    if (burst) {
      Emit(count);
      _emittedThisCycle = count;
    }
  }
  if (!burst) {
    const float into = (_time - d * static_cast<float>(_cycle)) / d;
    // The number due comes from the position in the cycle, not from dt, so fractions are not lost
    // between steps: 0.37 of a cycle with count 10 makes 3 due, and if 2 are out, one is added.
    const int due = std::min(count, static_cast<int>(std::floor(into * static_cast<float>(count))));
    if (due > _emittedThisCycle) {
      Emit(due - _emittedThisCycle);
      _emittedThisCycle = due;
    }
  }
}

void ParticleEffect::Emit(int n) {
  GameObject* o = gameObject();
  const Vec2 origin = o ? o->Position().xy() : Vec2{};
  const float turn = o ? o->Rotation() : 0.0f;
  // The absolute value keeps the radius positive on a mirrored object.
  const float scale = o ? std::fabs(o->LossyScale().x) : 1.0f;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Particles beyond the cap are dropped, not postponed: the callers count them as emitted.
  for (int i = 0; i < n && _particles.size() < kMaxParticles; ++i) {
    Particle p;
    // The random calls here must keep their order, or a fixed seed gives a different picture.
    // Angles stay within half of `spread` on either side of the direction.
    const float a = (direction + turn + (unit(_random) - 0.5f) * spread) * kDegToRad;
    const float v = speed * (0.6f + 0.4f * unit(_random));
    p.velocity = Vec2{std::cos(a), std::sin(a)} * v;
    // The square root spreads starting points evenly over the disc; a plain random factor would
    // crowd them at the centre. A draw of 0.25 lands at half the radius, which encloses a quarter
    // of the area.
    const float r = radius * scale * std::sqrt(unit(_random));
    const float b = unit(_random) * 2.0f * 3.14159265f;
    p.position = origin + Vec2{std::cos(b), std::sin(b)} * r;
    _particles.push_back(p);
  }
}

std::vector<Vec2> ParticleEffect::ParticlePositions() const {
  std::vector<Vec2> out;
  for (const Particle& p : _particles) out.push_back(p.position);
  return out;
}

void ParticleEffect::DrawWorld(DrawList& list) {
  const float scale = gameObject() ? std::fabs(gameObject()->LossyScale().x) : 1.0f;
  for (const Particle& p : _particles) {
    // The check on lifetime avoids dividing by zero when code has set it to 0.
    const float t = lifetime > 0.0f ? Clamp01(p.age / lifetime) : 1.0f;
    const float r = Lerp(size, endSize, t) * scale;
    if (r <= 0.0f) continue;
    list.AddCircle(p.position, r, LerpColor(color, endColor, t), 10);
  }
}

void ParticleEffect::Bind(FieldReader& fields) {
  fields.Read("duration", duration);
  fields.Read("loop", loop);
  fields.Read("playOnAwake", playOnAwake);
  fields.Read("count", count);
  fields.Read("burst", burst);
  fields.Read("lifetime", lifetime);
  fields.Read("speed", speed);
  fields.Read("direction", direction);
  fields.Read("spread", spread);
  fields.Read("size", size);
  fields.Read("endSize", endSize);
  fields.Read("color", color);
  fields.Read("endColor", endColor);
  fields.Read("gravity", gravity);
  fields.Read("radius", radius);
  fields.Read("unscaledTime", unscaledTime);
  fields.Read("seed", seed);
  fields.Read("sortingOrder", sortingOrder);
  // Checked after all fields are read, so a default left in place is tested as well.
  if (duration <= 0.0f) fields.Fail("duration", "expected seconds above 0");
  if (count < 0) fields.Fail("count", "expected 0 or more particles");
  if (lifetime <= 0.0f) fields.Fail("lifetime", "expected seconds above 0");
}

}  // namespace pq
