/*
 * Builds the engine's tween entries for placement, plain values, interface nodes and cameras. A
 * factory makes an entry, gives it a start closure and hands it to the engine; when the delay is
 * over, that closure reads the current value and returns the function that writes a blend for each
 * eased fraction. Creating a tween therefore changes nothing on its target. Closures over objects
 * and components keep handles and look them up again at each write, so a target that has gone
 * turns the write into a no-op.
 */
#include "platform/engine/game_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween_engine.h"
#include "platform/ui/tween_entry.h"

namespace pq {

using tween_detail::Accessors;
using tween_detail::HopOffset;
using tween_detail::LerpV;

// --- placement -----------------------------------------------------------------------------

Tween TweenEngine::Move(GameObject* target, Vec3 to, float duration) {
  // A null target gives back a default Tween and no entry is made.
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  // The start position is read when this closure runs, not when Move is called, so a change of
  // position during the delay is picked up.
  e->start = [h, to]() -> std::function<void(float)> {
    // With the target gone, the end value stands in as the start; it is never written, because the
    // apply closure checks the same handle.
    Vec3 from = h ? h->Position() : to;
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) o->SetPosition(LerpV(from, to, k));
    };
  };
  return Add(std::move(e));
}

// Drives x alone. The fraction is applied to a position read afresh each time, so a MoveY on the
// same object can run alongside without either undoing the other.
Tween TweenEngine::MoveX(GameObject* target, float x, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, x]() -> std::function<void(float)> {
    float from = h ? h->Position().x : x;
    return [h, from, x](float k) {
      if (GameObject* o = h.Get()) {
        // Reading the position once at the start and writing it back here would freeze y and z for
        // the length of the tween.
        Vec3 p = o->Position();
        p.x = LerpV(from, x, k);
        o->SetPosition(p);
      }
    };
  };
  return Add(std::move(e));
}

// The counterpart of MoveX: x and z come from the object's position at each write, and only y is
// blended.
Tween TweenEngine::MoveY(GameObject* target, float y, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, y]() -> std::function<void(float)> {
    float from = h ? h->Position().y : y;
    return [h, from, y](float k) {
      if (GameObject* o = h.Get()) {
        Vec3 p = o->Position();
        p.y = LerpV(from, y, k);
        o->SetPosition(p);
      }
    };
  };
  return Add(std::move(e));
}

// Moves in the parent's space by writing the transform field directly, where Move goes through
// SetPosition.
Tween TweenEngine::LocalMove(GameObject* target, Vec3 to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->transform.localPosition : to;
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localPosition = LerpV(from, to, k);
        // The field write tells nobody by itself, so this call has to follow it.
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

// Blends all three axes, each towards its own end value.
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

// Scales x and y to the same value and leaves z as it is. The two axes start from their own sizes,
// so a scale of (1, 2) going to 3 is (2, 2.5) at fraction 0.5.
Tween TweenEngine::Scale(GameObject* target, float to, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, to]() -> std::function<void(float)> {
    Vec3 from = h ? h->transform.localScale : Vec3{to, to, 1.0f};
    return [h, from, to](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localScale.x = LerpV(from.x, to, k);
        o->transform.localScale.y = LerpV(from.y, to, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

// Blends the angle as a plain number, without looking for the shorter way round: from 350 to 10
// degrees it passes 180 at half way, turning back by 340 degrees.
Tween TweenEngine::Rotate(GameObject* target, float toDegrees, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, toDegrees]() -> std::function<void(float)> {
    float from = h ? h->transform.localRotation : toDegrees;
    return [h, from, toDegrees](float k) {
      if (GameObject* o = h.Get()) {
        o->transform.localRotation = LerpV(from, toDegrees, k);
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

// The end angle depends on the angle found at the start: from 30 degrees, a turn by 90 is at 75 at
// fraction 0.5 and at 120 at the end. A turn by 360 is a full circle, which Rotate cannot express
// without knowing the start.
Tween TweenEngine::RotateBy(GameObject* target, float byDegrees, float duration) {
  if (!target) return {};
  auto e = MakeEntry(target, duration);
  Handle<GameObject> h(target);
  e->start = [h, byDegrees]() -> std::function<void(float)> {
    float from = h ? h->transform.localRotation : 0.0f;
    return [h, from, byDegrees](float k) {
      if (GameObject* o = h.Get()) {
        // Computed from the fixed start angle rather than added to the current one, so the number
        // of frames has no effect on the result.
        o->transform.localRotation = from + byDegrees * k;
        o->NotifyTransformChanged();
      }
    };
  };
  return Add(std::move(e));
}

// Wraps the object's position in a getter and a setter for the accessor overload below. The null
// check is made here because that overload makes an entry for whatever owner it gets.
Tween TweenEngine::Jump(GameObject* target, Vec2 to, float height, int hops, float duration) {
  if (!target) return {};
  Handle<GameObject> h(target);
  return Jump(
      target, [h]() { return h ? h->Position().xy() : Vec2{}; },
      [h](Vec2 p) {
        // The hop is flat, so z is taken from the object at each write and keeps any change made
        // meanwhile.
        if (GameObject* o = h.Get()) o->SetPosition(Vec3{p.x, p.y, o->Position().z});
      },
      to, height, hops, duration);
}

// --- values through accessors --------------------------------------------------------------

Tween TweenEngine::Float(GameObject* owner, std::function<float()> get,
                         std::function<void(float)> set, float to, float duration) {
  // The owner is passed on without a null check, unlike the targets above, since the value is
  // reached through the accessors and not through the owner.
  auto e = MakeEntry(owner, duration);
  e->start = [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
    // Without a getter the tween starts from its end value, so there is no visible change; without
    // a setter it runs and writes nothing.
    float from = get ? get() : to;
    return [from, to, set](float k) {
      if (set) set(LerpV(from, to, k));
    };
  };
  return Add(std::move(e));
}

// Shares the Accessors helper, which handles an empty getter or setter just as Float does.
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

// Alpha is blended with the other three channels, so the end colour must carry the alpha wanted at
// the end.
Tween TweenEngine::ColorTo(GameObject* owner, std::function<Color()> get,
                           std::function<void(Color)> set, Color to, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = Accessors<Color>(std::move(get), std::move(set), to);
  return Add(std::move(e));
}

// A Float under another name: the alpha is not clamped here, so the setter gets whatever the blend
// yields.
Tween TweenEngine::Fade(GameObject* owner, std::function<float()> getAlpha,
                        std::function<void(float)> setAlpha, float to, float duration) {
  return Float(owner, std::move(getAlpha), std::move(setAlpha), to, duration);
}

// Moves along the straight line between the two points and adds the hop height to y on top, so the
// path still ends on the target.
Tween TweenEngine::Jump(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                        Vec2 to, float height, int hops, float duration) {
  auto e = MakeEntry(owner, duration);
  e->start = [get = std::move(get), set = std::move(set), to, height,
              hops]() -> std::function<void(float)> {
    Vec2 from = get ? get() : to;
    return [from, to, set, height, hops](float k) {
      if (!set) return;
      Vec2 p = LerpV(from, to, k);
      // With 2 hops of height 40, fraction 0.25 is the top of the first hop and adds 40, while 0.5
      // is a landing and adds 0. At fraction 1 the offset is exactly 0.
      p.y += HopOffset(k, height, hops);
      set(p);
    };
  };
  return Add(std::move(e));
}

// Leaves the start closure unset, as there is no value to read or write: the entry only takes up
// time.
Tween TweenEngine::Wait(GameObject* owner, float seconds) {
  auto e = MakeEntry(owner, seconds);
  e->ease = Ease::Linear;
  return Add(std::move(e));
}

// --- interface nodes and cameras -----------------------------------------------------------

Tween TweenEngine::MoveAnchored(RectTransform* rect, Vec2 to, float duration) {
  if (!rect) return {};
  auto e = MakeComponentEntry(rect, duration);
  Handle<RectTransform> h(rect);
  // The zero fallback never reaches the screen, because the setter below does nothing once the
  // handle is empty.
  e->start = Accessors<Vec2>([h] { return h ? h->anchoredPosition : Vec2{}; },
                             [h](Vec2 v) {
                               if (RectTransform* r = h.Get()) r->anchoredPosition = v;
                             },
                             to);
  return Add(std::move(e));
}

// Writes the x member alone, so it can be combined with MoveAnchoredY on the same rectangle.
Tween TweenEngine::MoveAnchoredX(RectTransform* rect, float x, float duration) {
  if (!rect) return {};
  auto e = MakeComponentEntry(rect, duration);
  Handle<RectTransform> h(rect);
  e->start = Accessors<float>([h, x] { return h ? h->anchoredPosition.x : x; },
                              [h](float v) {
                                if (RectTransform* r = h.Get()) r->anchoredPosition.x = v;
                              },
                              x);
  return Add(std::move(e));
}

// Leaves the x member to others, as MoveAnchoredX leaves y.
Tween TweenEngine::MoveAnchoredY(RectTransform* rect, float y, float duration) {
  if (!rect) return {};
  auto e = MakeComponentEntry(rect, duration);
  Handle<RectTransform> h(rect);
  e->start = Accessors<float>([h, y] { return h ? h->anchoredPosition.y : y; },
                              [h](float v) {
                                if (RectTransform* r = h.Get()) r->anchoredPosition.y = v;
                              },
                              y);
  return Add(std::move(e));
}

// Reuses the accessor Jump, which knows only the owning object, and then ties the finished entry
// to the rectangle.
Tween TweenEngine::JumpAnchored(RectTransform* rect, Vec2 to, float height, int hops,
                                float duration) {
  if (!rect) return {};
  Handle<RectTransform> h(rect);
  Tween t = Jump(
      rect->gameObject(), [h] { return h ? h->anchoredPosition : Vec2{}; },
      [h](Vec2 v) {
        if (RectTransform* r = h.Get()) r->anchoredPosition = v;
      },
      to, height, hops, duration);
  // With the component recorded, TargetGone also reports true when the RectTransform is destroyed
  // while its object lives on. The entry now belongs to the engine, so it has to be looked up by
  // id.
  if (Entry* e = Find(t._id)) {
    e->component = Handle<Component>(rect);
    e->hasComponent = true;
  }
  return t;
}

// Touches only the alpha member, so the colour channels can be changed by other code during the
// fade.
Tween TweenEngine::Fade(Graphic* graphic, float to, float duration) {
  if (!graphic) return {};
  auto e = MakeComponentEntry(graphic, duration);
  Handle<Graphic> h(graphic);
  e->start = Accessors<float>([h, to] { return h ? h->color.a : to; },
                              [h](float a) {
                                if (Graphic* g = h.Get()) g->color.a = a;
                              },
                              to);
  return Add(std::move(e));
}

// Fades a whole branch of the interface, since a group's alpha is multiplied into its node and
// handed down to the nodes below.
Tween TweenEngine::Fade(CanvasGroup* group, float to, float duration) {
  if (!group) return {};
  auto e = MakeComponentEntry(group, duration);
  Handle<CanvasGroup> h(group);
  e->start = Accessors<float>([h, to] { return h ? h->alpha : to; },
                              [h](float a) {
                                if (CanvasGroup* g = h.Get()) g->alpha = a;
                              },
                              to);
  return Add(std::move(e));
}

// Writes all four channels, alpha included, so when it runs together with a Fade on the same
// graphic, the later write of each frame decides the alpha.
Tween TweenEngine::ColorTo(Graphic* graphic, Color to, float duration) {
  if (!graphic) return {};
  auto e = MakeComponentEntry(graphic, duration);
  Handle<Graphic> h(graphic);
  e->start = Accessors<Color>([h, to] { return h ? h->color : to; },
                              [h](Color c) {
                                if (Graphic* g = h.Get()) g->color = c;
                              },
                              to);
  return Add(std::move(e));
}

// Blends the size evenly: from 6 to 4, fraction 0.5 gives 5.
Tween TweenEngine::OrthoSize(Camera* camera, float to, float duration) {
  if (!camera) return {};
  auto e = MakeComponentEntry(camera, duration);
  Handle<Camera> h(camera);
  e->start = Accessors<float>([h, to] { return h ? h->orthographicSize : to; },
                              [h](float size) {
                                if (Camera* c = h.Get()) c->orthographicSize = size;
                              },
                              to);
  return Add(std::move(e));
}

// The entry starts with no duration and no steps of its own, and goes straight into the list
// instead of through Add, because the caller gets a Sequence and not a Tween.
Sequence TweenEngine::CreateSequence(GameObject* owner) {
  auto e = MakeEntry(owner, 0.0f);
  e->isSequence = true;
  // The id must be read before the move below, which leaves the pointer empty.
  uint64_t id = e->id;
  _entries.push_back(std::move(e));
  return Sequence(this, id);
}

}  // namespace pq
