#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class Camera;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;

/// The wordless opening of a new installation, played over the home screen the first time it
/// opens: a rocket lands at dusk, a little astronaut runs out of it and away, the hero runs in,
/// stands, and grows sad; the camera rushes into his face and back out onto the home screen,
/// where the room's character greets the player ("EventSetupAnimIntroCharacter"). It never
/// plays again once it has started ("isShowIntro" is stored first thing), and it comes back
/// only when the stored data are cleared.
///
/// The camera's zoom is what the player sees: while the camera's orthographic size differs
/// from `kNormalOrthoSize`, the layer being zoomed is scaled by normal size / size, the point
/// the camera looks at drifting to the middle (the hero's face going in; coming out, the room
/// behind the home screen).
///
/// Content: {"type": "IntroController", "introLayer": node, "bgFade": node with an Image,
///           "character": node with a SkeletonGraphic, "posXCharacter": world x,
///           "rocket": interface node, "posYRocket": anchored y, "charSmall": node with a
///           SkeletonGraphic, "faceSad": node with an Image, "camera": node with a Camera}.
/// World x is measured from the middle of the frame, `kCanvasPixelsPerUnit` canvas pixels a
/// unit (the frame is 10 units tall at the normal orthographic size).
class IntroController final : public Component {
 public:
  static constexpr float kNormalOrthoSize = 5.0f;
  static constexpr float kCanvasPixelsPerUnit = 1920.0f / (2.0f * kNormalOrthoSize);
  static constexpr float kCloseUpOrthoSize = 0.1f;
  /// Where the little astronaut runs to: out of the frame on the left.
  static constexpr float kPosXCharSmall = -3.16f;
  /// The length of each step of the opening, in game seconds.
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kRocketSeconds = 1.5f;
  static constexpr float kCharSmallSeconds = 1.0f;
  static constexpr double kBeforeHeroSeconds = 0.5;
  static constexpr float kHeroRunSeconds = 1.5f;
  static constexpr double kIdleSeconds = 1.5;
  static constexpr float kSadSeconds = 1.0f;
  static constexpr float kZoomSeconds = 0.3f;

  Handle<GameObject> introLayer;
  Handle<Image> bgFade;
  Handle<SkeletonGraphic> character;
  float posXCharacter = 0.8f;
  Handle<RectTransform> rocket;
  float posYRocket = -430.0f;
  Handle<SkeletonGraphic> charSmall;
  Handle<Image> faceSad;
  Handle<Camera> camera;

  /// The opening is playing (between its first frame and the event that ends it).
  bool IsPlaying() const { return _playing; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  /// The title drops in, the clouds drift, the rocket's flame flickers.
  void MoveScenery();
  void FadeIn();
  void LandRocket();
  void RunOutCharSmall();
  void RunInCharacter();
  void StandIdle();
  void LookSad();
  void ZoomIn();
  void ZoomOut();
  void Finish();
  /// Scales `_zoomed` for the camera's present orthographic size.
  void FollowCameraZoom();
  void StopZoom();
  /// Canvas point of the middle of the face of the main figure.
  Vec2 FaceCentre() const;

  Handle<GameObject> _zoomed;
  Vec2 _zoomFocus;
  Vec2 _zoomedRestPosition;
  bool _playing = false;
};

}  // namespace pq
