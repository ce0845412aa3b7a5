#pragma once

// The engine's record of one tween, shared by the files of the tween engine only.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace pq {

struct TweenEngine::Entry {
  uint64_t id = 0;
  Handle<GameObject> target;
  bool hasTarget = false;
  /// The component a tween drives, when it drives one.
  Handle<Component> component;
  bool hasComponent = false;
  /// Run once when the delay is over: reads the start values and returns the function that
  /// applies an eased fraction (0 = start, 1 = end).
  std::function<std::function<void(float)>()> start;
  std::function<void(float)> apply;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onComplete;

  double elapsed = 0.0;
  int completedLoops = 0;
  bool started = false;
  bool done = false;  ///< completed, killed or stopped: removed at the next purge

  bool isSequence = false;
  std::vector<std::unique_ptr<Entry>> steps;
  size_t step = 0;

  float Fraction(int loop, double local) const {
    double f = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - local : local;
    return EaseValue(ease, static_cast<float>(f));
  }
  /// The fraction the last loop ends on.
  float EndFraction() const { return Fraction(std::max(loops, 1) - 1, 1.0); }
  bool TargetGone() const {
    if (hasComponent) {
      Component* c = component.Get();
      if (!c || c->IsBeingDestroyed()) return true;
    }
    if (!hasTarget) return false;
    GameObject* o = target.Get();
    return !o || o->IsBeingDestroyed();
  }
  bool Targets(ObjectId object, bool includeChildren) const {
    if (hasTarget) {
      for (GameObject* o = target.Get(); o; o = includeChildren ? o->Parent() : nullptr)
        if (o->Id() == object) return true;
    }
    for (const auto& s : steps)
      if (s->Targets(object, includeChildren)) return true;
    return false;
  }
};

namespace tween_detail {
// Weighted so that the ends are exact: a finished tween sits on its end value to the last bit.
inline float LerpV(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec2 LerpV(Vec2 a, Vec2 b, float t) { return {LerpV(a.x, b.x, t), LerpV(a.y, b.y, t)}; }
inline Vec3 LerpV(Vec3 a, Vec3 b, float t) {
  return {LerpV(a.x, b.x, t), LerpV(a.y, b.y, t), LerpV(a.z, b.z, t)};
}
inline Color LerpV(Color a, Color b, float t) {
  return {LerpV(a.r, b.r, t), LerpV(a.g, b.g, t), LerpV(a.b, b.b, t), LerpV(a.a, b.a, t)};
}

/// A value tween through accessors, for any type LerpV knows.
template <class V>
std::function<std::function<void(float)>()> Accessors(std::function<V()> get,
                                                      std::function<void(V)> set, V to) {
  return [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
    V from = get ? get() : to;
    return [from, to, set](float k) {
      if (set) set(LerpV(from, to, k));
    };
  };
}

/// The offset of a hop at eased fraction `k` of `hops` hops: 0 at each landing, `height` at
/// the top of each hop.
inline float HopOffset(float k, float height, int hops) {
  float u = Clamp01(k) * static_cast<float>(std::max(hops, 1));
  u -= std::floor(u);
  if (k >= 1.0f) u = 0.0f;
  return height * 4.0f * u * (1.0f - u);
}
}  // namespace tween_detail

}  // namespace pq
