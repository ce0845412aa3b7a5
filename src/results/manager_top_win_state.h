#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;

/// The top win bar: shortcuts into the home features the player has reached (room building,
/// the dice board, the new mode), each with its lock picture while locked and a notification
/// dot while there are hammers or dice to spend. It comes up 2 s after a win, right after the
/// level-complete popup has advanced the level counters, and stays hidden at a win that brings
/// up the hammer bonus. Once the new mode is reached its shortcut goes, the dice take its place
/// and the two shortcuts left are centred.
///
/// Nodes found by name under its own object (a missing one is left out): "topWinPanel",
/// "baseObj" with "iconBase", "lockBaseImg", "notificationBase"; "diceObj" with "iconDice",
/// "lockDiceImg", "notificationDice"; "newModeObj". Presses on "baseObj", "diceObj" and
/// "newModeObj" go to `OpenBase`, `OpenDice` and `OpenIntroNewMode`.
///
/// Content: {"type": "ManagerTopWinState"}
class ManagerTopWinState final : public Component {
 public:
  /// Game seconds from the win to the bar, the same wait as the popup's.
  static constexpr double kAppearDelay = 2.0;
  /// Frames the bar waits past the 2 s mark for the popup to finish its own step.
  static constexpr int kMaxWaitForResultFrames = 30;

  Handle<GameObject> topWinPanel;
  Handle<GameObject> baseObj, iconBase, lockBaseImg, notificationBase;
  Handle<GameObject> diceObj, iconDice, lockDiceImg, notificationDice;
  Handle<GameObject> newModeObj;
  /// Highest unlocked level of each mode as read by the last set-up; 0 before.
  int curLevelRescue = 0;
  int curLevelRevenge = 0;

  /// Sends "EventOpenBuildRoom" once room building is open; nothing otherwise.
  void OpenBase();
  /// Sends "EventOpenDice" once the dice board is open; nothing otherwise.
  void OpenDice();
  /// Sends "EventOpenUnlockGameByAds": the new-mode offer opens.
  void OpenIntroNewMode();

  /// Shows the bar with its locks, dots and shortcut places for the current level counters.
  void SetupUi();
  /// Whether a feature gated at level `k` is open with the last set-up's level values.
  bool IsOpen(int k) const { return curLevelRescue >= k || curLevelRevenge >= k; }

  /// Listens to the win and to the hammer and dice totals; safe to call again (the earlier
  /// registration is dropped), e.g. after the dispatcher has been cleared.
  void RegisterListeners();
  void RemoveListeners();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CallBackEventGameWin();
  Routine AppearAfterWin();
  void RefreshDiceDot();
  void RefreshBaseDot();

  bool _won = false;
  // Where the scene puts the building and new-mode shortcuts, before any set-up moved them.
  Vec2 _basePlace, _newModePlace;
  ListenerId _winListener = 0;
  ListenerId _diceListener = 0;
  ListenerId _hammerListener = 0;
};

}  // namespace pq
