#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"
#include "platform/ui/tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pq {

class Camera;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Runtime;

/// The runtime's tweens: values driven from their start to an end value over a duration, with
/// an ease, a delay, loops and a completion action. Tweens advance once per frame after the
/// routines, in scaled game time unless set to unscaled time (a time scale of 0 holds them).
///
/// Every tween may name a target object: the tween ends silently (no completion action) once
/// that object is destroyed, and `KillTweens(object)` stops it. Tweens made by a completion
/// action start advancing in the next frame.
class TweenEngine final : public RuntimeService {
 public:
  explicit TweenEngine(Runtime& runtime);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // --- placement of game objects -------------------------------------------------------------
  /// Moves the object's world position to `to`.
  Tween Move(GameObject* target, Vec3 to, float duration);
  /// Moves only the world x (or y); the other coordinates stay free for others to change.
  Tween MoveX(GameObject* target, float x, float duration);
  Tween MoveY(GameObject* target, float y, float duration);
  /// Moves the position relative to the parent.
  Tween LocalMove(GameObject* target, Vec3 to, float duration);
  /// Scales the local scale to `to` (z included).
  Tween Scale(GameObject* target, Vec3 to, float duration);
  /// Scales x and y uniformly to `to`; z is left as it is.
  Tween Scale(GameObject* target, float to, float duration);
  /// Turns the local rotation (degrees, counter-clockwise) to `toDegrees` along the plain
  /// difference of the angles, never wrapped: from 30 to -1800 it turns 1830 degrees clockwise.
  Tween Rotate(GameObject* target, float toDegrees, float duration);
  /// Turns the local rotation by `byDegrees` (negative: clockwise). With a whole number of turns
  /// and endless `Restart` loops it keeps turning without a visible jump.
  Tween RotateBy(GameObject* target, float byDegrees, float duration);
  /// Hops the world position to `to` in `hops` hops of `height` above the straight path. The
  /// ease applies to the way along the path.
  Tween Jump(GameObject* target, Vec2 to, float height, int hops, float duration);

  // --- any value, through a getter and a setter ----------------------------------------------
  // The getter is read once when the tween starts; the setter gets every frame's value. `owner`
  // (may be null) is the object the tween belongs to: its destruction ends the tween and
  // KillTweens(owner) stops it. These are the adapters for interface nodes and cameras.
  Tween Float(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
              float to, float duration);
  Tween Vector2(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                Vec2 to, float duration);
  Tween Vector3(GameObject* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                Vec3 to, float duration);
  Tween ColorTo(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                Color to, float duration);
  /// Drives an opacity (0..1) through the owner's alpha accessors.
  Tween Fade(GameObject* owner, std::function<float()> getAlpha,
             std::function<void(float)> setAlpha, float to, float duration);
  /// The hop of `Jump` on any 2D value (an anchored position, for one).
  Tween Jump(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
             float height, int hops, float duration);
  /// A tween that changes nothing: a timed wait that ends with its completion action.
  Tween Wait(GameObject* owner, float seconds);

  // --- interface nodes and cameras -----------------------------------------------------------
  // These target the component's object (KillTweens on it stops them, its destruction ends
  // them); a tween also ends silently when the component itself is removed.
  /// Moves an interface node's anchored position (canvas pixels).
  Tween MoveAnchored(RectTransform* rect, Vec2 to, float duration);
  /// Moves only the anchored x (or y).
  Tween MoveAnchoredX(RectTransform* rect, float x, float duration);
  Tween MoveAnchoredY(RectTransform* rect, float y, float duration);
  /// Hops the anchored position, as `Jump` does in the world.
  Tween JumpAnchored(RectTransform* rect, Vec2 to, float height, int hops, float duration);
  /// Fades a picture or a text: its colour's alpha goes to `to`.
  Tween Fade(Graphic* graphic, float to, float duration);
  /// Fades a whole subtree through its group's alpha.
  Tween Fade(CanvasGroup* group, float to, float duration);
  /// Changes a picture's or a text's colour (alpha included).
  Tween ColorTo(Graphic* graphic, Color to, float duration);
  /// Zooms a camera: its orthographic size goes to `to`.
  Tween OrthoSize(Camera* camera, float to, float duration);

  /// An empty sequence; `owner` as for the value tweens.
  Sequence CreateSequence(GameObject* owner = nullptr);

  // --- control -------------------------------------------------------------------------------
  /// Stops every tween and sequence whose target is `target` (or one of its descendants with
  /// `includeChildren`), and every sequence with a step on it. With `complete` each jumps to
  /// its end and runs its completion action first. Returns how many were stopped.
  int KillTweens(GameObject* target, bool complete = false, bool includeChildren = false);
  /// Stops everything, without completion actions.
  void KillAll();
  /// Tweens and sequences still running (steps inside sequences are not counted).
  int ActiveCount() const;
  /// True while a tween or sequence targets the object.
  bool IsTweening(const GameObject* target) const;

  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  friend class Tween;
  friend class Sequence;
  struct Entry;

  Tween Add(std::unique_ptr<Entry> entry);
  Entry* Find(uint64_t id) const;
  std::unique_ptr<Entry> Take(uint64_t id);
  std::unique_ptr<Entry> MakeEntry(GameObject* target, float duration);
  /// An entry on a component: targets its object and also ends when the component goes.
  std::unique_ptr<Entry> MakeComponentEntry(Component* component, float duration);
  /// Advances by `dt`; returns the time left over once the entry has finished, or a negative
  /// number while it runs (or when it stopped because a target went away: `dead` is then set).
  double Run(Entry& entry, double dt);
  void Complete(Entry& entry);
  void Purge();

  Runtime& _runtime;
  std::vector<std::unique_ptr<Entry>> _entries;
  uint64_t _nextId = 1;
};

/// The current runtime's tween engine (shorthand for game code).
TweenEngine& Tweens();

}  // namespace pq
