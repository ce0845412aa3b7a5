#include "platform/ui/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pq {

struct TweenEngine::Entry {
  uint64_t id = 0;
  Handle<GameObject> target;
  bool hasTarget = false;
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

namespace {
Vec2 LerpV(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Vec3 LerpV(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
Color LerpV(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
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

float Lerp1(float a, float b, float t) { return Lerp(a, b, t); }

/// The offset of a hop at eased fraction `k` of `hops` hops: 0 at each landing, `height` at
/// the top of each hop.
float HopOffset(float k, float height, int hops) {
  float u = Clamp01(k) * static_cast<float>(std::max(hops, 1));
  u -= std::floor(u);
  if (k >= 1.0f) u = 0.0f;
  return height * 4.0f * u * (1.0f - u);
}
}  // namespace

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {}
TweenEngine::~TweenEngine() = default;

TweenEngine& Tweens() { return Runtime::Current().Service<TweenEngine>(); }

std::unique_ptr<TweenEngine::Entry> TweenEngine::MakeEntry(GameObject* target, float duration) {
  auto e = std::make_unique<Entry>();
  e->id = _nextId++;
  if (target) {
    e->target = Handle<GameObject>(target);
    e->hasTarget = true;
  }
  e->duration = std::max(duration, 0.0f);
  return e;
}

Tween TweenEngine::Add(std::unique_ptr<Entry> entry) {
  uint64_t id = entry->id;
  _entries.push_back(std::move(entry));
  return Tween(this, id);
}

// --- placement -----------------------------------------------------------------------------

Tween TweenEngine::Move(GameObject* target, Vec3 to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->Position() : to;
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) o->SetPosition(LerpV(from, to, k));
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::MoveX(GameObject* target, float x, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, x]() -> std::function<void(float)> {
    float from = h ? h->Position().x : x;
    return [h, from, x](float k) {
      if (GameObject* o = h.Get()) {
        Vec3 p = o->Position();
        p.x = Lerp1(from, x, k);
        o->SetPosition(p);
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::MoveY(GameObject* target, float y, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, y]() -> std::function<void(float)> {
    float from = h ? h->Position().y : y;
    return [h, from, y](float k) {
      if (GameObject* o = h.Get()) {
        Vec3 p = o->Position();
        p.y = Lerp1(from, y, k);
        o->SetPosition(p);
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::LocalMove(GameObject* target, Vec3 to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->transform.localPosition : to;
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localPosition = LerpV(from, to, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Scale(GameObject* target, Vec3 to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->transform.localScale : to;
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localScale = LerpV(from, to, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Scale(GameObject* target, float to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->transform.localScale : Vec3{to, to, 1.0f};
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localScale.x = Lerp1(from.x, to, k);
        o->transform.localScale.y = Lerp1(from.y, to, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Rotate(GameObject* target, float toDegrees, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, toDegrees]() -> std::function<void(float)> {
    float from = h ? h->transform.localRotation : toDegrees;
    return [h, from, toDegrees](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localRotation = Lerp1(from, toDegrees, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::RotateBy(GameObject* target, float byDegrees, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, byDegrees]() -> std::function<void(float)> {
    float from = h ? h->transform.localRotation : 0.0f;
    return [h, from, byDegrees](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localRotation = from + byDegrees * k;
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Jump(GameObject* target, Vec2 to, float height, int hops, float duration) {
  if (!target) return {};
  Handle<GameObject> h(target);
  return Jump(
      target, [h]() { return h ? h->Position().xy() : Vec2{}; },
      [h](Vec2 p) {
        if (GameObject* o = h.Get()) o->SetPosition(Vec3{p.x, p.y, o->Position().z});
      },
      to, height, hops, duration);
}

// --- values through accessors --------------------------------------------------------------

Tween TweenEngine::Float(GameObject* owner, std::function<float()> get,
                         std::function<void(float)> set, float to, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
    float from = get ? get() : to;
    return [from, to, set](float k) {
      if (set) set(Lerp1(from, to, k));
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Vector2(GameObject* owner, std::function<Vec2()> get,
                           std::function<void(Vec2)> set, Vec2 to, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = Accessors<Vec2>(std::move(get), std::move(set), to);
  return Add(std::move(e));
}

Tween TweenEngine::Vector3(GameObject* owner, std::function<Vec3()> get,
                           std::function<void(Vec3)> set, Vec3 to, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = Accessors<Vec3>(std::move(get), std::move(set), to);
  return Add(std::move(e));
}

Tween TweenEngine::ColorTo(GameObject* owner, std::function<Color()> get,
                           std::function<void(Color)> set, Color to, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = Accessors<Color>(std::move(get), std::move(set), to);
  return Add(std::move(e));
}

Tween TweenEngine::Fade(GameObject* owner, std::function<float()> getAlpha,
                        std::function<void(float)> setAlpha, float to, float duration) {
  return Float(owner, std::move(getAlpha), std::move(setAlpha), to, duration);
}

Tween TweenEngine::Jump(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                        Vec2 to, float height, int hops, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = [get = std::move(get), set = std::move(set), to, height,
              hops]() -> std::function<void(float)> {
    Vec2 from = get ? get() : to;
    return [from, to, set, height, hops](float k) {
      if (!set) return;
      Vec2 p = LerpV(from, to, k);
      p.y += HopOffset(k, height, hops);
      set(p);
    };
  };
  return Add(std::move(e));
}

Tween TweenEngine::Wait(GameObject* owner, float seconds) {
  auto e = MakeEntry(owner, seconds);
  e->ease = Ease::Linear;
  return Add(std::move(e));
}

Sequence TweenEngine::CreateSequence(GameObject* owner) {
  auto e = MakeEntry(owner, 0.0f);
  e->isSequence = true;
  uint64_t id = e->id;
  _entries.push_back(std::move(e));
  return Sequence(this, id);
}

// --- running -------------------------------------------------------------------------------

double TweenEngine::Run(Entry& e, double dt) {
  if (e.done) return -1.0;
  if (e.TargetGone()) {
    e.done = true;
    return -1.0;
  }
  e.elapsed += dt;
  if (e.elapsed < e.delay) return -1.0;
  const double t = e.elapsed - e.delay;
  if (!e.started) {
    e.started = true;
    if (e.start) e.apply = e.start();
  }

  double left = 0.0;
  if (e.isSequence) {
    // The part of this frame after the delay, then whatever each finished step left over.
    double inside = std::min(dt, t);
    while (e.step < e.steps.size()) {
      Entry& s = *e.steps[e.step];
      double l = Run(s, inside);
      if (e.done) return -1.0;  // a step's completion action stopped the sequence
      if (l < 0.0) {
        if (s.done) e.done = true;  // the step's target went away
        return -1.0;
      }
      ++e.step;
      inside = l;
    }
    left = inside;
  } else if (e.duration <= 0.0f) {
    if (e.apply) e.apply(e.EndFraction());
    e.completedLoops = std::max(e.loops, 1);
    if (e.loops < 0) return -1.0;  // an endless zero-length tween just holds its end value
    left = t;
  } else {
    const double d = e.duration;
    const bool endless = e.loops < 0;
    const int count = std::max(e.loops, 1);
    if (!endless && t >= d * count) {
      if (e.apply) e.apply(e.EndFraction());
      e.completedLoops = count;
      left = t - d * count;
    } else {
      const double loop = std::floor(t / d);
      const int loopIndex = static_cast<int>(std::fmod(loop, 2.0));
      const double local = (t - loop * d) / d;
      e.completedLoops = static_cast<int>(std::min(loop, 2.0e9));
      // Only the parity of the loop matters to the fraction, which keeps endless tweens exact.
      if (e.apply) e.apply(e.Fraction(loopIndex, local));
      return -1.0;
    }
  }

  e.done = true;
  if (e.onComplete) {
    auto action = std::move(e.onComplete);
    e.onComplete = nullptr;
    action();
  }
  return left;
}

void TweenEngine::Complete(Entry& e) {
  if (e.done) return;
  if (e.TargetGone()) {
    e.done = true;
    return;
  }
  if (!e.started) {
    e.started = true;
    if (e.start) e.apply = e.start();
  }
  if (e.isSequence) {
    for (; e.step < e.steps.size() && !e.done; ++e.step) Complete(*e.steps[e.step]);
    if (e.done) return;
  } else {
    if (e.loops < 0) {
      e.done = true;
      return;
    }
    if (e.apply) e.apply(e.EndFraction());
    e.completedLoops = std::max(e.loops, 1);
  }
  e.done = true;
  if (e.onComplete) {
    auto action = std::move(e.onComplete);
    e.onComplete = nullptr;
    action();
  }
}

void TweenEngine::Animate(float deltaTime, float unscaledDeltaTime) {
  Purge();
  // Tweens added by completion actions during this loop wait for the next frame.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = _entries[i].get();
    if (!e || e->done) continue;
    Run(*e, e->unscaled ? unscaledDeltaTime : deltaTime);
  }
  Purge();
}

void TweenEngine::Purge() {
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e || e->done; });
}

// --- control -------------------------------------------------------------------------------

TweenEngine::Entry* TweenEngine::Find(uint64_t id) const {
  std::function<Entry*(Entry&)> search = [&](Entry& e) -> Entry* {
    if (e.id == id) return &e;
    for (auto& s : e.steps)
      if (Entry* found = search(*s)) return found;
    return nullptr;
  };
  for (const auto& e : _entries)
    if (e)
      if (Entry* found = search(*e)) return found;
  return nullptr;
}

std::unique_ptr<TweenEngine::Entry> TweenEngine::Take(uint64_t id) {
  for (auto& slot : _entries) {
    if (!slot || slot->id != id) continue;
    if (slot->done || slot->started || slot->elapsed > 0.0) return nullptr;
    // The slot stays (empty) so that a running Animate loop keeps its indices.
    return std::move(slot);
  }
  return nullptr;
}

int TweenEngine::KillTweens(GameObject* target, bool complete, bool includeChildren) {
  if (!target) return 0;
  const ObjectId id = target->Id();
  int killed = 0;
  const size_t count = _entries.size();
  for (size_t i = 0; i < count && i < _entries.size(); ++i) {
    Entry* e = _entries[i].get();
    if (!e || e->done || !e->Targets(id, includeChildren)) continue;
    ++killed;
    if (complete) Complete(*e);
    e->done = true;
  }
  return killed;
}

void TweenEngine::KillAll() {
  for (auto& e : _entries)
    if (e) e->done = true;
}

int TweenEngine::ActiveCount() const {
  int n = 0;
  for (const auto& e : _entries)
    if (e && !e->done) ++n;
  return n;
}

bool TweenEngine::IsTweening(const GameObject* target) const {
  if (!target) return false;
  for (const auto& e : _entries)
    if (e && !e->done && !e->TargetGone() && e->Targets(target->Id(), false)) return true;
  return false;
}

// --- handles -------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (auto* e = _engine ? _engine->Find(_id) : nullptr) e->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* e = _engine ? _engine->Find(_id) : nullptr) e->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* e = _engine ? _engine->Find(_id) : nullptr) {
    if (e->isSequence) {
      _engine->_runtime.log.Warning("tween: loops are not supported on sequences; ignored");
      return *this;
    }
    e->loops = loops < 0 ? -1 : loops;
    e->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto* e = _engine ? _engine->Find(_id) : nullptr) e->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto* e = _engine ? _engine->Find(_id) : nullptr) e->onComplete = std::move(action);
  return *this;
}

void Tween::Kill(bool complete) {
  auto* e = _engine ? _engine->Find(_id) : nullptr;
  if (!e || e->done) return;
  if (complete) _engine->Complete(*e);
  e->done = true;
}

bool Tween::IsActive() const {
  auto* e = _engine ? _engine->Find(_id) : nullptr;
  return e && !e->done && !e->TargetGone();
}

int Tween::CompletedLoops() const {
  auto* e = _engine ? _engine->Find(_id) : nullptr;
  return e ? e->completedLoops : 0;
}

Sequence& Sequence::Append(Tween tween) {
  auto* seq = _engine ? _engine->Find(_id) : nullptr;
  if (!seq || !seq->isSequence || seq->done || tween._engine != _engine || tween._id == _id)
    return *this;
  auto taken = _engine->Take(tween._id);
  if (!taken) {
    _engine->_runtime.log.Warning(
        "tween: only a tween made this frame, not yet started, can join a sequence");
    return *this;
  }
  seq->steps.push_back(std::move(taken));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* seq = _engine ? _engine->Find(_id) : nullptr;
  if (!seq || !seq->isSequence || seq->done) return *this;
  auto step = _engine->MakeEntry(nullptr, seconds);
  step->ease = Ease::Linear;
  seq->steps.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  auto* seq = _engine ? _engine->Find(_id) : nullptr;
  if (!seq || !seq->isSequence || seq->done) return *this;
  auto step = _engine->MakeEntry(nullptr, 0.0f);
  step->onComplete = std::move(action);
  seq->steps.push_back(std::move(step));
  return *this;
}

}  // namespace pq
