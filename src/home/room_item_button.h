#pragma once

#include "core/button_room_item.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

namespace pq {

class Button;
class GameObject;
class Image;
class RoomItem;
class Text;

/// The behaviour of one item of a room (the content type "ButtonRoomItem"): its built and
/// ruined pictures, and for the item being built its button group with the progress circle,
/// the hits text, the badge and the build control. A press swings the hammer again and again,
/// one hammer a swing, until the item is rebuilt or the hammers run out; the hit lands (and is
/// stored) 0.2 s after its hammer was taken. While hammers remain the build control comes back
/// at once, so a further press starts a second chain of swings beside the first.
///
/// The progress circle shows hits ÷ 12 when redrawn from the store and (hits + 1) ÷
/// `needHammer` after a hit, one step ahead of the text.
///
/// Nodes found by name under its object: "ItemImg" (built), `itemDestroy` (ruined), "BtnGroup",
/// "ProgressCircleImg", "ProgressTxt", "BuildItemRoomBtn", `hammerHitRtf`, `groupZoomInOut`,
/// `notification`.
class RoomItemButton final : public ButtonRoomItem {
 public:
  /// The swing down to the hit and back up, and the pulse of a hit.
  static constexpr float kSwingSeconds = 0.2f;
  static constexpr float kSwingBackSeconds = 0.1f;
  static constexpr float kSwingDownDegrees = -7.0f;
  static constexpr float kSwingUpDegrees = 45.0f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.1f;
  /// The circle's scale when redrawn from the store: a fixed 12 hits.
  static constexpr float kCircleSteps = 12.0f;

  /// The build control: one swing, which keeps swinging (see above).
  void AnimationHammerHit();
  /// A swing's hit: stores it, redraws, and moves on to the next item once this one is built.
  void BuildItemRoom();
  /// Redraws the pictures and, for the current item, the button group.
  void SetupUi();
  /// The badge and the build control of the current item, from the hammer count.
  void RefreshHammerState();
  /// A scene has loaded (after a level controller's wipe): listen again and refresh.
  void OnSceneLoaded();

  int CurHammer() const { return _curHammer; }
  bool IsFinished() const { return _curHammer >= needHammer; }
  bool IsCurrent() const;

  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void RegisterListener();
  void RemoveListener();
  RoomItem* Room() const;

  int _curHammer = 0;
  Handle<GameObject> _itemImg, _itemDestroy, _btnGroup, _hammerHit, _groupZoomInOut, _notification;
  Handle<Image> _progressCircle;
  Handle<Text> _progressTxt;
  Handle<Button> _buildBtn;
  Handle<RoomItem> _room;
  ListenerId _hammerListener = 0;
  bool _started = false;
};

}  // namespace pq
