/*
 * Builds the interface's stock movements out of tweens: opening panels, pictures flying to a
 * target and confetti. Each function sets the starting state at once, hands the rest to the tween
 * engine and returns without waiting. The flying effects add temporary nodes to the root canvas
 * above the source node, and a callback at the end of each node's motion destroys it. Such
 * callbacks hold a Handle rather than a pointer, because the node may be gone before they run.
 */
#include "platform/ui/motion.h"

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween_engine.h"

#include <cmath>

namespace pq::motion {
namespace {

/// The fade of an opening panel is a little quicker than its growth, so the card is solid
/// while it overshoots.
constexpr float kPanelFadeSeconds = 0.2f;
/// Pictures flying to a counter: spring out, then fly in one after the other.
constexpr float kSpringSeconds = 0.3f;
constexpr float kFlySeconds = 0.6f;
constexpr float kFlyStagger = 0.06f;
/// Confetti.
constexpr float kBurstSeconds = 1.2f;
constexpr unsigned kConfettiColors[] = {0xffd23f, 0xff5e5b, 0x3bceac, 0x5f8cff, 0xff9f1c, 0xc86bfa};
// The golden angle in radians, about 137.5 degrees. Stepping by it spreads any number of pieces
// around a circle without lining them up.
constexpr float kGoldenAngle = 2.39996323f;

void SetScale(GameObject* o, float s) {
  o->transform.localScale.x = s;
  o->transform.localScale.y = s;
  // The scale is written straight into the transform, so the object has to be told of the change.
  o->NotifyTransformChanged();
}

/// The root canvas the node is drawn on, or null.
GameObject* RootCanvasOf(GameObject* node) {
  // The walk goes on to the top, so the outermost root canvas wins.
  GameObject* root = nullptr;
  for (GameObject* o = node; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) root = o;
  return root;
}

/// The node's centre in canvas pixels, measured from the canvas' middle (where an anchored
/// position of a child of the root canvas is measured from).
Vec2 CanvasCentre(GameObject* node) {
  RectTransform* rect = node->GetComponent<RectTransform>();
  // A node without a RectTransform counts as sitting in the canvas' middle.
  if (!rect) return {};
  return rect->CanvasRect().Center() - Vec2{540.0f, 960.0f};
}

/// A picture node under the root canvas, at `at` (canvas pixels from the middle).
GameObject* Spawn(GameObject* canvas, const char* name, Vec2 at, Vec2 size, Image** image) {
  // The node takes no presses (raycastTarget is turned off below), so buttons it passes over keep
  // working.
  GameObject* o = canvas->CreateChild(name);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  *image = o->AddComponent<Image>();
  (*image)->raycastTarget = false;
  return o;
}

/// A small deterministic spread in [0, 1) from a seed and an index.
float Spread(unsigned seed, unsigned i, unsigned salt) {
  // Unsigned arithmetic wraps by definition, so the same inputs give the same value on every run.
  // Different salts give one piece unrelated values for its size, path and timing.
  unsigned h = seed * 747796405u + i * 2891336453u + salt * 277803737u;
  h ^= h >> 16;
  h *= 2246822519u;
  h ^= h >> 13;
  // Only the low 16 bits count, so the largest result is 65535 / 65536, just under 1.
  return static_cast<float>(h & 0xffffu) / 65536.0f;
}

}  // namespace

void OpenPanel(GameObject* panel, GameObject* card) {
  if (!panel) return;
  if (!card) {
    for (const auto& child : panel->Children()) {
      const std::string& n = child->name;
      // The length is tested first because size() - 4 is unsigned and would wrap for shorter
      // names.
      if (n.size() >= 4 && n.compare(n.size() - 4, 4, "Card") == 0) {
        card = child.get();
        break;
      }
    }
  }
  if (!card) card = panel;
  panel->SetActive(true);
  TweenEngine& tweens = Tweens();
  CanvasGroup* group = panel->GetComponent<CanvasGroup>();
  if (!group) group = panel->AddComponent<CanvasGroup>();
  // Starts from transparent even if the group was visible, so opening the panel again replays the
  // fade.
  group->alpha = 0.0f;
  tweens.Fade(group, 1.0f, kPanelFadeSeconds).SetEase(Ease::OutQuad).SetUnscaledTime();
  SetScale(card, kPanelStartScale);
  tweens.Scale(card, 1.0f, kPanelOpenSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
}

Sequence PopOpen(GameObject* panel) {
  if (!panel) return {};
  TweenEngine& tweens = Tweens();
  SetScale(panel, 0.0f);
  Sequence s = tweens.CreateSequence(panel);
  // Appended steps run one after the other: 0.5 s up to 1.05, then 0.15 s back to 1.
  s.Append(tweens.Scale(panel, 1.05f, 0.5f).SetEase(Ease::OutBack));
  s.Append(tweens.Scale(panel, 1.0f, 0.15f).SetEase(Ease::OutBack));
  return s;
}

void FlyPictures(GameObject* from, GameObject* to, const std::string& picture, int count,
                 float size, std::function<void()> onEachArrives) {
  if (!from || !to || count <= 0) return;
  GameObject* canvas = RootCanvasOf(from);
  if (!canvas) return;
  // Both ends are measured once, here; a target that moves later is not followed.
  const Vec2 start = CanvasCentre(from), end = CanvasCentre(to);
  TweenEngine& tweens = Tweens();
  for (int i = 0; i < count; ++i) {
    Image* image = nullptr;
    GameObject* coin = Spawn(canvas, "FlyingPicture", start, {size, size}, &image);
    image->picture = picture;
    RectTransform* rect = coin->GetComponent<RectTransform>();
    const float angle = kGoldenAngle * static_cast<float>(i);
    // The distance cycles through three rings: for size 90 they are 90, 121.5 and 153 pixels.
    const float reach = size * (1.0f + 0.35f * static_cast<float>(i % 3));
    const Vec2 out = start + Vec2{std::cos(angle), std::sin(angle)} * reach;
    Handle<GameObject> h(coin);
    Sequence s = tweens.CreateSequence(coin);
    s.Append(tweens.MoveAnchored(rect, out, kSpringSeconds).SetEase(Ease::OutCubic));
    // All pictures spring out together, then wait longer by their index. Picture 5 waits 0.3 s and
    // lands at 0.3 + 0.3 + 0.6 = 1.2 s.
    s.AppendInterval(kFlyStagger * static_cast<float>(i));
    s.Append(tweens.MoveAnchored(rect, end, kFlySeconds).SetEase(Ease::InOutQuint));
    s.AppendCallback([h, onEachArrives] {
      // The caller's function runs first and might itself destroy the picture, so the handle is
      // only resolved afterwards.
      if (onEachArrives) onEachArrives();
      if (GameObject* o = h.Get()) Destroy(o);
    });
  }
}

void Burst(GameObject* at, int count, unsigned seed) {
  if (!at || count <= 0) return;
  GameObject* canvas = RootCanvasOf(at);
  if (!canvas) return;
  const Vec2 start = CanvasCentre(at);
  TweenEngine& tweens = Tweens();
  for (int i = 0; i < count; ++i) {
    const auto n = static_cast<unsigned>(i);
    Image* image = nullptr;
    const Vec2 size{18.0f + 14.0f * Spread(seed, n, 1), 30.0f + 16.0f * Spread(seed, n, 2)};
    GameObject* bit = Spawn(canvas, "Confetti", start, size, &image);
    // The seed also shifts which colour comes first, and the modulo keeps the index inside the
    // table.
    image->color = Color::Hex(kConfettiColors[(n + seed) % std::size(kConfettiColors)]);
    image->cornerRadius = 4.0f;
    RectTransform* rect = bit->GetComponent<RectTransform>();
    // Thrown up and out, landing lower down and further out.
    const float angle = kGoldenAngle * static_cast<float>(i) + Spread(seed, n, 3);
    const float side = std::cos(angle);
    // Lands 220 to 480 pixels below the start and up to 500 to either side, depending on the
    // angle.
    const Vec2 land = start + Vec2{side * (260.0f + 240.0f * Spread(seed, n, 4)),
                                   -220.0f - 260.0f * Spread(seed, n, 5)};
    const float height = 180.0f + 260.0f * Spread(seed, n, 6);
    // Between 0.9 and 1.2 s. The jump, the turn and the fade all derive from this value so that
    // they end together.
    const float seconds = kBurstSeconds * (0.75f + 0.25f * Spread(seed, n, 7));
    tweens.JumpAnchored(rect, land, height, 1, seconds).SetEase(Ease::Linear);
    // Pieces flying left turn the opposite way to those flying right, by one to two full turns.
    tweens.Rotate(bit, (side < 0 ? 1.0f : -1.0f) * (360.0f + 360.0f * Spread(seed, n, 8)), seconds)
        .SetEase(Ease::Linear);
    Handle<GameObject> h(bit);
    // The fade covers the last 40%: for 1 s it waits 0.6 s and fades for 0.4 s, so the node is
    // destroyed as it lands.
    tweens.Fade(image, 0.0f, seconds * 0.4f)
        .SetDelay(seconds * 0.6f)
        .SetEase(Ease::Linear)
        .OnComplete([h] {
          if (GameObject* o = h.Get()) Destroy(o);
        });
  }
}

}  // namespace pq::motion
