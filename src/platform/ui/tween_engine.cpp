/*
 * Advances a list of tweens frame by frame and backs the handles that control them. Animate gives
 * each entry to Run, which waits out the delay, obtains the apply function on the first start,
 * feeds it a fraction and runs the completion action at the end; a sequence passes its time
 * through its steps in turn. Handles hold just an engine and an id, looked up by Find on each
 * call. Stopping a tween sets its done flag, and entries are erased only by Purge at the start and
 * end of Animate.
 */
#include "platform/ui/tween_engine.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/tween_entry.h"

#include <algorithm>
#include <cmath>

namespace pq {

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {}
TweenEngine::~TweenEngine() = default;

TweenEngine& Tweens() { return Runtime::Current().Service<TweenEngine>(); }

std::unique_ptr<TweenEngine::Entry> TweenEngine::MakeEntry(GameObject* target, float duration) {
  auto e = std::make_unique<Entry>();
  // Ids start at 1, so the 0 in a default handle matches no entry.
  e->id = _nextId++;
  if (target) {
    e->target = Handle<GameObject>(target);
    e->hasTarget = true;
  }
  // A negative duration becomes 0, which Run treats as an instant jump to the end.
  e->duration = std::max(duration, 0.0f);
  return e;
}

std::unique_ptr<TweenEngine::Entry> TweenEngine::MakeComponentEntry(Component* component,
                                                                    float duration) {
  // The component is dereferenced here, so it must not be null.
  auto e = MakeEntry(component->gameObject(), duration);
  e->component = Handle<Component>(component);
  e->hasComponent = true;
  return e;
}

Tween TweenEngine::Add(std::unique_ptr<Entry> entry) {
  uint64_t id = entry->id;
  _entries.push_back(std::move(entry));
  return Tween(this, id);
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
  // With a delay of 0.5, a frame of 0.25 that brings elapsed to 0.6 gives the first step only 0.1;
  // later frames pass on their full length.
  if (e.isSequence) {
    // The part of this frame after the delay, then whatever each finished step left over.
    double inside = std::min(dt, t);
    while (e.step < e.steps.size()) {
      Entry& s = *e.steps[e.step];
      double l = Run(s, inside);
      if (e.done) return -1.0;  // a step's completion action stopped the sequence
      // A negative result with the step not done means it is still running. A step that is done
      // here lost its target or was killed through its own handle; either way the sequence ends
      // without its completion action.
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
    // Returning before done is set keeps the entry active, so the end value is applied again each
    // frame until it is killed.
    if (e.loops < 0) return -1.0;  // an endless zero-length tween just holds its end value
    left = t;
  } else {
    const double d = e.duration;
    const bool endless = e.loops < 0;
    const int count = std::max(e.loops, 1);
    // Three loops of 2 seconds end at 6, so a t of 6.5 leaves 0.5 for the next step of an
    // enclosing sequence.
    if (!endless && t >= d * count) {
      if (e.apply) e.apply(e.EndFraction());
      e.completedLoops = count;
      left = t - d * count;
    } else {
      // For t = 5 and a duration of 2, two loops are complete, the parity is 0 and local is (5 -
      // 4) / 2 = 0.5.
      const double loop = std::floor(t / d);
      const int loopIndex = static_cast<int>(std::fmod(loop, 2.0));
      const double local = (t - loop * d) / d;
      // The cap keeps the conversion within the range of int however long an endless tween runs.
      e.completedLoops = static_cast<int>(std::min(loop, 2.0e9));
      // Only the parity of the loop matters to the fraction, which keeps endless tweens exact.
      if (e.apply) e.apply(e.Fraction(loopIndex, local));
      return -1.0;
    }
  }

  // Done is set first, so the tween already reads as inactive inside its own completion action.
  // The action is moved to a local so that it stays alive while it runs, even if it sets a new one
  // through the handle.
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
  // A tween completed before its first frame has no apply function yet, so it must be started here
  // for the end value to be applied.
  if (!e.started) {
    e.started = true;
    if (e.start) e.apply = e.start();
  }
  if (e.isSequence) {
    // Continues from the current step, so finished steps do not run again. An endless step is
    // merely marked done and passed over, and a step's action that kills the sequence ends the
    // loop.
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
    // The entry is held by pointer, not through its slot, because a completion action may add
    // tweens and make the vector reallocate.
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
  // Append moves entries into a sequence's steps, so the search goes down through them; a handle
  // to an appended tween therefore keeps working.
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
    // Any elapsed time counts, so a tween already partway through its delay is refused too. Only
    // top-level slots are searched, which keeps a step from being taken into a second sequence.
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
  // The count is fixed up front so that tweens added by completion actions during the loop are not
  // killed as well.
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

// Entries are flagged rather than erased, so this can be called from a completion action while
// Animate is looping.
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
  // A default handle has no engine and a purged tween is no longer found, so in both cases the
  // setter does nothing but return itself for chaining.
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
  // A sequence may not be appended to itself, since that would move its entry into its own list of
  // steps.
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
  // The pause has no target and nothing to apply; its duration alone holds back the next step.
  auto step = _engine->MakeEntry(nullptr, seconds);
  step->ease = Ease::Linear;
  seq->steps.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  auto* seq = _engine ? _engine->Find(_id) : nullptr;
  if (!seq || !seq->isSequence || seq->done) return *this;
  // With zero duration the step finishes in the same Run call that reaches it and passes all its
  // time on, so the callback costs the sequence no time.
  auto step = _engine->MakeEntry(nullptr, 0.0f);
  step->onComplete = std::move(action);
  seq->steps.push_back(std::move(step));
  return *this;
}

}  // namespace pq
