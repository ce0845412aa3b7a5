#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <functional>
#include <vector>

namespace pq {

class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;

/// The figure standing in the room being built (node "CharacterFigure" of each room
/// template, a skeletal figure in the interface). It wears the player's pack, or the room's
/// when the player wears none, changes outfit 0.5 s after a pack is granted or chosen, runs
/// into the teleporter when its room is finished, steps out of the other one in the next room,
/// and greets the player at the end of the first-run intro.
///
/// Children found by name: "notification" (the sign above it), "bubbleText" (speech bubble),
/// "handTapToStart" (pointing hand).
class CharacterRoom final : public Component {
 public:
  /// Off screen while a new room's character waits to step out of the teleporter.
  static constexpr float kOffScreenX = -5000.0f;
  static constexpr double kArrivalDelay = 0.5;
  static constexpr float kRunSeconds = 3.0f;
  /// From a pack event to the new outfit.
  static constexpr double kDressDelay = 0.5;
  /// Where the pointing hand of the greeting swings to, and how long each way.
  static constexpr float kHandX = 110.9f;
  static constexpr float kHandY = 41.4f;
  static constexpr float kHandSeconds = 0.6f;

  /// The room it stands in, set by the room at set-up.
  int idRoom = 0;
  Handle<GameObject> notification;
  Handle<Image> bubbleText;
  Handle<RectTransform> handTapToStart;

  /// Runs (wearing the pack of the next room, when there is one) to anchored x `x` in 3 s,
  /// then calls `callBack`.
  void SetupMoveToPosX(float x, std::function<void()> callBack);
  /// Dresses the figure in pack `packId` and makes it opaque white.
  void ActiveCharacterRoom(int packId);
  /// Dresses the figure in the player's pack; nothing while the player wears none.
  void SetupCharacterShop();
  /// The greeting at the end of the first-run intro ("EventSetupAnimIntroCharacter"): the
  /// sign blinks, the bubble fades in, and 3.5 s in `ShowHomeMenu` brings the home menu back
  /// with the pointing hand.
  void StartGreeting();
  /// The greeting's hook that shows the home menu layer (`menuUi` of the home screen) the
  /// first-run intro hid. Nothing without a home screen.
  static void ShowHomeMenu();
  /// A scene has loaded (after a level controller's wipe): listen again.
  void OnSceneLoaded();

  SkeletonGraphic* Figure() const;
  float AnchoredX() const;

  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void RegisterListeners();
  void RemoveListeners();
  void DressWithRoomPack();
  void Arrive();
  void SetAnchoredX(float x);

  Handle<SkeletonGraphic> _figure;
  Handle<RectTransform> _rect;
  std::vector<ListenerId> _listeners;
  bool _started = false;
};

}  // namespace pq
