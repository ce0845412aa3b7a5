#pragma once

#include "heroes/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"

#include <functional>
#include <vector>

namespace pq {

class Canvas;
class GameObject;
class Image;
class RoomItem;
class Text;

/// How the room panel hands over to the level-complete popup when its "next" control is
/// pressed in a level scene. The popup sits in a folder above the home layer, so the game's
/// start-up code fills this in; empty (tests of the home layer alone) the control only closes.
struct RoomPanelHandOver final : RuntimeService {
  explicit RoomPanelHandOver(Runtime& /*runtime*/) {}
  /// Goes on to the next level when a level-complete popup is there; false when there is none
  /// (the home scene).
  std::function<bool()> nextLevel;
};

/// The room panel: the room being built with hammers, its hammer and coin counters, the
/// reward of a finished room and the teleporter that leads to the next room. One panel lives
/// for the whole run (it is kept across scene changes), so the home screen and the top win bar
/// of both level modes open the same one by "EventOpenBuildRoom".
///
/// Closed, the panel is drawn behind everything else: at home the room stays there without the
/// panel's own controls (the home menu covers it; the first-run intro hides the menu to show
/// it), in a level scene it is hidden. Opened, it is drawn over everything with its controls
/// and its "next" control on top. The rooms are the templates of "Prefabs/Room" in file-name order;
/// the player builds room `AmountRoomUnlock` − 1. Completing the last room keeps the player in it,
/// shown complete, with the caption "AllRoomsBuiltTxt" where the build controls were.
///
/// Everything is under the child "BuildRoomPanel" (the panel; rooms are spawned as its first
/// child), its controls under "RoomTopBar". Nodes found by name under its object:
/// "ContentListRoom", "CloseBtn", "HammerTxt", "CoinTxt",
/// "RewardPackPanel", "RewardCharImg", "ReceivePackBtn", "nextLevel", "teleportIn",
/// "teleportOut", "fireworkParticle", "bgFade", "AllRoomsBuiltTxt"; in the whole scene, at each
/// `SetupUi`: "LockRoom" and "NotificationBuildRoomImg" of the home's room button.
///
/// Content: {"type": "BuildRoomManager"} on the root of a canvas.
class BuildRoomManager final : public Component, public LevelScenePanel {
 public:
  /// The drawing order of the room behind the other screens ("camera depth"): while a room
  /// reward or a room change plays, and once a new room's character has arrived.
  static constexpr int kDepthRewarding = -1;
  static constexpr int kDepthResting = -2;
  /// Sorting order of the opened panel, above every other canvas.
  static constexpr int kOpenSortingOrder = 100;

  /// The living panel; null before the first one or once it is gone.
  static BuildRoomManager* Instance();

  Handle<GameObject> nextLevel;
  Handle<GameObject> teleportIn;
  Handle<GameObject> teleportOut;
  Handle<GameObject> fireworkParticle;
  Handle<Image> bgFade;
  /// Set just before a new room is spawned through the teleporter: its character arrives
  /// through `teleportOut` instead of standing. The first character to start clears it.
  bool charAppearFromTeleport = false;

  /// The home screen's first frame: counters, the first room (first call only) and the home
  /// button's lock and badge.
  void SetupUi();
  /// Registers the level-scene listener set (after the level controller's wipe).
  void RegisterListenersGame();
  void RegisterLevelSceneListeners() override { RegisterListenersGame(); }
  /// The "next" control: closes the panel and, in a level scene, goes on to the next level.
  void NextLevel();
  /// Back to being drawn behind the other screens.
  void CloseBuilding();
  /// "EventOpenBuildRoom": drawn over everything, the current item refreshed, "next" on top.
  void OpenBuilding();
  bool IsOpen() const { return _isOpen; }

  /// Puts the room behind the other screens at `depth` (see the constants above).
  void SetRoomCameraDepth(int depth);
  int RoomCameraDepth() const { return _cameraDepth; }

  /// The room being built; null before the first set-up.
  RoomItem* CurrentRoom() const;
  /// Rooms there are (room templates).
  int RoomCount() const;
  /// The room that will be spawned for `AmountRoomUnlock`: a stored count past the last room
  /// (a damaged store) keeps the player in the last one.
  int RoomIndexToBuild() const;

  /// Hosts the delayed actions of the room and its character (the reward's second, the
  /// arrival's half second): the panel is always running, while the room is switched off in a
  /// level scene, which would stop them. Each action checks that its room is still there.
  static Component* TimerHost(Component* fallback);

  /// The reward of a finished room is up (fireworks, then the pack panel).
  void ShowFireworks(bool shown);
  /// The reward panel with the pack's picture; `newOutfit` false when the room had none left to
  /// give (its caption then says so).
  void ShowRewardPack(const std::string& picture, bool newOutfit);
  /// The last room is complete: no more building, the caption says so.
  void ShowAllRoomsBuilt(bool shown);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void WireControls();
  void RegisterHomeSet();
  void RemoveListeners();
  void AddCommonListeners(std::vector<ListenerId>& set, bool home);
  void SpawnRoom(int index);
  void CallBackEventSpawnNewRoom(const EventData& data);
  void OnCloseBtn();
  void ReceivePack();
  void RefreshCounters();
  void RefreshHomeBadge();
  void OnSceneLoaded();
  /// Where the panel is drawn now: overlay when open, else behind (hidden outside home).
  void ApplyDrawing();

  Handle<Canvas> _canvas;
  Handle<GameObject> _panel, _chrome;
  Handle<Text> _hammerTxt, _coinTxt;
  Handle<GameObject> _rewardPackPanel, _allRoomsBuilt;
  Handle<Image> _rewardCharImg;
  Handle<Text> _rewardSubtitle;
  Handle<GameObject> _lockRoom, _notificationBuildRoom;
  Handle<RoomItem> _room;
  std::vector<ListenerId> _homeSet, _gameSet;
  int _cameraDepth = kDepthResting;
  bool _isOpen = false;
  bool _isFirstSetup = true;
};

}  // namespace pq
