#include "home/intro_controller.h"

#include "core/cons_string.h"
#include "core/master.h"
#include "home/home_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/tween_engine.h"

#include <algorithm>

namespace pq {
namespace {

/// The node the room panel draws its rooms under: what the camera zooms out onto.
constexpr const char* kRoomView = "ContentListRoom";
/// The middle of the hero's head, in figure heights from his feet (as the figure painter
/// draws him), and how far it sits towards the way he faces.
constexpr float kFaceHeight = 0.84f;
constexpr float kFaceForward = 0.02f;

// The scenery that moves while the opening plays, found by name under the intro layer.
constexpr const char* kTitlePanel = "IntroTitlePanel";
constexpr float kTitleRestY = 650.0f;
constexpr float kTitleDelay = 0.4f;
constexpr float kTitleSeconds = 1.1f;
constexpr const char* kClouds[] = {"IntroCloud1", "IntroCloud2"};
constexpr float kCloudDrift = 70.0f;
constexpr float kCloudSeconds = 4.0f;
constexpr const char* kFlame = "IntroFlame";
constexpr float kFlameFlicker = 0.12f;

void Show(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }

RectTransform* RectOf(Component* component) {
  GameObject* node = ObjectOf(component);
  return node ? node->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void IntroController::Bind(FieldReader& fields) {
  fields.Read("introLayer", introLayer);
  fields.ReadComponent("bgFade", bgFade);
  fields.ReadComponent("character", character);
  fields.Read("posXCharacter", posXCharacter);
  fields.ReadComponent("rocket", rocket);
  fields.Read("posYRocket", posYRocket);
  fields.ReadComponent("charSmall", charSmall);
  fields.ReadComponent("faceSad", faceSad);
  fields.ReadComponent("camera", camera);
}

void IntroController::Start() {
  PreferencesStore& prefs = Runtime::Current().Prefs();
  if (prefs.HasKey(ConsString::isShowIntro)) {
    Show(introLayer.Get(), false);
    return;
  }
  Show(introLayer.Get(), true);
  // Stored before anything plays, so an opening cut short is not shown again.
  prefs.SetInt(ConsString::isShowIntro, 1);
  _playing = true;
  FadeIn();
}

void IntroController::OnDestroy() {
  // The delayed steps die with this component (they are hosted by it); a zoom cut short
  // leaves the room as it was.
  StopZoom();
}

// --- the chain of steps ---------------------------------------------------------------------

void IntroController::MoveScenery() {
  GameObject* layer = introLayer.Get();
  if (!layer) return;
  if (GameObject* title = layer->FindDeep(kTitlePanel))
    if (RectTransform* rect = title->GetComponent<RectTransform>())
      Tweens()
          .MoveAnchoredY(rect, kTitleRestY, kTitleSeconds)
          .SetDelay(kTitleDelay)
          .SetEase(Ease::OutBack);
  float way = 1.0f;
  for (const char* name : kClouds) {
    if (GameObject* cloud = layer->FindDeep(name))
      if (RectTransform* rect = cloud->GetComponent<RectTransform>())
        Tweens()
            .MoveAnchoredX(rect, rect->anchoredPosition.x + way * kCloudDrift, kCloudSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    way = -way;
  }
  if (GameObject* flame = layer->FindDeep(kFlame))
    Tweens().Scale(flame, 1.0f - kFlameFlicker, 0.08f).SetLoops(-1, LoopType::Yoyo);
}

void IntroController::FadeIn() {
  MoveScenery();
  Handle<IntroController> self(this);
  Image* fade = bgFade.Get();
  if (!fade) return LandRocket();
  Tweens().Fade(fade, 0.0f, kFadeSeconds).OnComplete([self] {
    if (self) self->LandRocket();
  });
}

void IntroController::LandRocket() {
  Show(ObjectOf(bgFade.Get()), false);
  Handle<IntroController> self(this);
  RectTransform* landing = rocket.Get();
  if (!landing) return RunOutCharSmall();
  Tweens()
      .MoveAnchoredY(landing, posYRocket, kRocketSeconds)
      .SetEase(Ease::OutSine)
      .OnComplete([self] {
        if (self) self->RunOutCharSmall();
      });
}

void IntroController::RunOutCharSmall() {
  // Landed: the engine goes quiet.
  if (GameObject* layer = introLayer.Get())
    if (GameObject* flame = layer->FindDeep(kFlame)) {
      Tweens().KillTweens(flame);
      flame->SetActive(false);
    }
  Handle<IntroController> self(this);
  SkeletonGraphic* small = charSmall.Get();
  RectTransform* rect = RectOf(small);
  auto next = [self] {
    if (self)
      Master::WaitAndDo(
          kBeforeHeroSeconds,
          [self] {
            if (self) self->RunInCharacter();
          },
          self.Get());
  };
  if (!small || !rect) return next();
  small->gameObject()->SetActive(true);
  small->SetAnimation(0, "run", true);
  small->flipX = kPosXCharSmall * kCanvasPixelsPerUnit < rect->anchoredPosition.x;
  Tweens()
      .MoveAnchoredX(rect, kPosXCharSmall * kCanvasPixelsPerUnit, kCharSmallSeconds)
      .SetEase(Ease::Linear)
      .OnComplete(next);
}

void IntroController::RunInCharacter() {
  Handle<IntroController> self(this);
  SkeletonGraphic* hero = character.Get();
  RectTransform* rect = RectOf(hero);
  if (!hero || !rect) return StandIdle();
  hero->SetAnimation(0, "run", true);
  hero->flipX = posXCharacter * kCanvasPixelsPerUnit < rect->anchoredPosition.x;
  Tweens()
      .MoveAnchoredX(rect, posXCharacter * kCanvasPixelsPerUnit, kHeroRunSeconds)
      .SetEase(Ease::OutQuad)
      .OnComplete([self] {
        if (self) self->StandIdle();
      });
}

void IntroController::StandIdle() {
  if (SkeletonGraphic* hero = character.Get()) hero->SetAnimation(0, "idle", true);
  Handle<IntroController> self(this);
  Master::WaitAndDo(
      kIdleSeconds,
      [self] {
        if (self) self->LookSad();
      },
      this);
}

void IntroController::LookSad() {
  Handle<IntroController> self(this);
  Image* face = faceSad.Get();
  if (!face) return ZoomIn();
  face->gameObject()->SetActive(true);
  if (RectTransform* rect = RectOf(face)) rect->anchoredPosition = FaceCentre();
  Tweens().Fade(face, 1.0f, kSadSeconds).OnComplete([self] {
    if (self) self->ZoomIn();
  });
}

void IntroController::ZoomIn() {
  const Vec2 face = FaceCentre();
  Show(ObjectOf(character.Get()), false);
  Handle<IntroController> self(this);
  Camera* view = camera.Get();
  if (!view) return ZoomOut();
  // The whole opening grows about the sad face (the layer's parent is the full canvas, so its
  // middle is the canvas point (540, 960) and the face is given from there).
  GameObject* scene = ObjectOf(RectOf(faceSad.Get()));
  _zoomed = Handle<GameObject>(scene ? scene->Parent() : nullptr);
  _zoomFocus = face;
  _zoomedRestPosition = {};
  Tweens()
      .OrthoSize(view, kCloseUpOrthoSize, kZoomSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        if (self) self->ZoomOut();
      });
}

void IntroController::ZoomOut() {
  StopZoom();
  Show(ObjectOf(faceSad.Get()), false);
  Show(ObjectOf(character.Get()), false);
  Show(introLayer.Get(), false);
  if (HomeManager* home = HomeManager::instance()) Show(home->menuUi.Get(), false);
  Handle<IntroController> self(this);
  Camera* view = camera.Get();
  if (!view) return Finish();
  // Out of the close-up onto the room behind the home screen, about its middle.
  if (GameObject* room = Runtime::Current().Find(kRoomView)) {
    _zoomed = Handle<GameObject>(room);
    _zoomFocus = {};
    if (RectTransform* rect = room->GetComponent<RectTransform>())
      _zoomedRestPosition = rect->anchoredPosition;
  }
  FollowCameraZoom();
  Tweens()
      .OrthoSize(view, kNormalOrthoSize, kZoomSeconds)
      .SetEase(Ease::InQuart)
      .OnComplete([self] {
        if (self) self->Finish();
      });
}

void IntroController::Finish() {
  StopZoom();
  _playing = false;
  Runtime::Current().dispatcher.Send(ConsString::EventSetupAnimIntroCharacter);
}

// --- the camera's zoom on the screen --------------------------------------------------------

Vec2 IntroController::FaceCentre() const {
  RectTransform* rect = RectOf(character.Get());
  if (!rect) return {};
  const float size = std::min(rect->sizeDelta.y, rect->sizeDelta.x * 1.6f);
  const SkeletonGraphic* hero = character.Get();
  const float forward = hero && hero->flipX ? -kFaceForward : kFaceForward;
  // The figure stands on the bottom middle of its rectangle.
  const float feetY = rect->anchoredPosition.y - rect->pivot.y * rect->sizeDelta.y;
  return {rect->anchoredPosition.x + forward * size, feetY + kFaceHeight * size};
}

void IntroController::LateUpdate() { FollowCameraZoom(); }

void IntroController::FollowCameraZoom() {
  GameObject* zoomed = _zoomed.Get();
  Camera* view = camera.Get();
  if (!zoomed || !view) return;
  const float scale = kNormalOrthoSize / std::max(view->orthographicSize, kCloseUpOrthoSize);
  zoomed->transform.localScale = {scale, scale, 1.0f};
  // Scaled about its middle, the layer is moved so the point looked at drifts to the middle of
  // the frame as the camera closes in: it shows at focus / scale.
  if (RectTransform* rect = zoomed->GetComponent<RectTransform>())
    rect->anchoredPosition = _zoomedRestPosition + _zoomFocus * (1.0f / scale - scale);
}

void IntroController::StopZoom() {
  GameObject* zoomed = _zoomed.Get();
  if (zoomed) {
    zoomed->transform.localScale = {1.0f, 1.0f, 1.0f};
    if (RectTransform* rect = zoomed->GetComponent<RectTransform>())
      rect->anchoredPosition = _zoomedRestPosition;
  }
  _zoomed = Handle<GameObject>();
}

}  // namespace pq
