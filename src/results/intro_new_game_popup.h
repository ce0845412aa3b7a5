#pragma once

#include "heroes/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

namespace pq {

class Button;
class GameObject;

/// The new-mode offer. After the first win with 19 or more levels unlocked in either mode it
/// opens Draw mode for good and, 2 s later (with the result), offers to try it now. Opened by
/// "EventOpenUnlockGameByAds" (the top win bar, the home screen) it unlocks Draw mode for a
/// rewarded advertisement; once Draw mode is open it offers to try it instead, so nobody
/// watches an advertisement for something already theirs.
///
/// Nodes found by name under its own object: "IntroNewGamePanel" (the panel),
/// "ViewAdsUnLockNewGameBtn" (unlock by rewarded advertisement), "TryNowBtn", "SkipBtn".
///
/// Content: {"type": "IntroNewGamePopup"}
class IntroNewGamePopup final : public Component, public LevelScenePanel {
 public:
  /// Game seconds from the win to the offer, the same wait as the result's.
  static constexpr double kAppearDelay = 2.0;
  /// How often the unlock button looks for a ready advertisement, in game seconds.
  static constexpr double kAdCheckPeriod = 1.0;

  /// Listens to "EventGamWin" and "EventOpenUnlockGameByAds". Safe to call again (the Heroes
  /// referee does, after it has cleared the dispatcher): the earlier registration is dropped.
  void RegisterListens();
  /// A level scene has cleared the dispatcher: listen again.
  void RegisterLevelSceneListeners() override { RegisterListens(); }

  /// The win rule: opens Draw mode and schedules the offer, once.
  void CallBackEventGameWin();
  /// Shows the panel with the unlock-by-advertisement button.
  void CallBackEventOpenIntroNewMode();
  /// Opens Draw mode and loads it.
  void TryNow();
  /// Asks for a rewarded advertisement; its reward opens Draw mode and loads it.
  void UnlockByAds();
  void Skip();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RemoveListens();
  void WaitForAd();
  static void PlayDraw();

  Handle<GameObject> _panel;
  Handle<Button> _viewAdsBtn;
  Handle<GameObject> _tryNowBtn;
  ListenerId _winListener = 0;
  ListenerId _openListener = 0;
};

}  // namespace pq
