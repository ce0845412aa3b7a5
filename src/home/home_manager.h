#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <string>
#include <vector>

namespace pq {

class Button;
class GameObject;
class Image;
class LevelSelector;
class RectTransform;
class Text;

/// The home screen "MainHome", the hub between levels: the counters (coins, hammers, jewels,
/// dice, lives), the level reached in each mode, starting a level of either mode, a life or
/// 50 coins for a rewarded advertisement, the music, sound and vibration switches, and the
/// buttons that open the other home features, each by one dispatcher event. Draw mode is
/// offered from level 20 of either mode (or once bought by an advertisement) and marked new
/// until the player first chooses it.
///
/// Its nodes are found by the field's name under its own object (inactive ones included; the
/// level list is the node "LevelSelector"); the buttons, also found by name: "PlayHeroesBtn"
/// (`SelectGame(0)`), "PlayDrawBtn"
/// (`SelectGame(1)`), "LevelsBtn", the level list's "CloseBtn", "SettingBtn", "CloseSettingBtn",
/// "MusicBtn", "SoundBtn", "VirBtn", "OutOfLifeBtn", "CloseOutLifeBtn", `getHeart`,
/// "MoreCoinBtn", "CloseMoreCoinBtn", "GetCoinBtn", `buttonAdsUnlockGameDraw`,
/// "BuildRoomBtn", "DiceBtn", "SpinWheelBtn", "LeagueBtn", "ShopAccessoriesBtn".
/// A missing node or button is left out (a debug line says so).
///
/// Panels close by the trigger "Close" of their Animator, which deactivates them when it ends;
/// a panel without one is hidden at once.
class HomeManager final : public Component {
 public:
  /// Where the tick beside the chosen mode sits (anchored position).
  static constexpr float kTickX = 298.0f;
  static constexpr float kTickHeroesY = 127.0f;
  static constexpr float kTickDrawY = -224.0f;
  /// Levels on one page of the level list, for the progress captions.
  static constexpr int kLevelsPerPage = 20;
  /// How fast the loading cover clears: opacity per second of game time.
  static constexpr float kFadeSpeed = 0.35f;
  /// Coins a rewarded advertisement gives.
  static constexpr int kMoreCoinReward = 50;
  /// Lives at most; no advertisement is offered at this count.
  static constexpr int kMaxLife = 3;
  /// Seconds between two looks for a ready rewarded advertisement.
  static constexpr double kAdPollPeriod = 1.0;

  /// The newest home screen; null once it is gone.
  static HomeManager* instance();

  // --- scene references ----------------------------------------------------------------------
  Handle<GameObject> levelSelector;
  Handle<GameObject> homePanel;
  Handle<GameObject> loadingPanel;
  Handle<Image> loadingMask;
  Handle<GameObject> settingPanel;
  Handle<GameObject> outLifePanel;
  Handle<GameObject> frontLife1, frontLife2, frontLife3;
  Handle<Button> getHeart;
  Handle<GameObject> moreCoinPanel;
  Handle<GameObject> lockGameDraw;
  Handle<GameObject> notificationGameDraw;
  Handle<GameObject> buttonAdsUnlockGameDraw;
  /// The home menu layer the intro hides and the character room shows again.
  Handle<GameObject> menuUi;
  Handle<Image> musicImg, soundImg, virImg;
  /// The pictures of a switch that is on and of one that is off.
  std::string onBtn = "switch_on";
  std::string offBtn = "switch_off";
  Handle<Text> coinText, hammerText, jewelsText, diceText;
  Handle<Text> lockLevelText;
  Handle<Text> currentLevelHeroes, currentLevelDraw;
  Handle<RectTransform> tickRtf;
  /// The hearts shown on the home screen itself (beside the out-of-lives button), when the
  /// scene has them: "homeLife1" … "homeLife3".
  Handle<GameObject> homeLife1, homeLife2, homeLife3;

  // --- operations bound to the controls --------------------------------------------------------
  /// Starts the mode (0 Heroes, anything else Draw) at its highest unlocked level. Checks
  /// neither lives nor the Draw lock: the lock overlay keeps the Draw button from presses.
  void SelectGame(int index);
  /// Opens the level list of the mode being played, when a life is left or the mode is Draw.
  void ShowLevelPanel();
  void HideLevelPanel();
  /// Starts level `level` of the mode being played (the level list calls this too).
  void LoadLevel(int level);
  void ShowSettingPanel();
  void CloseSettingPanel();
  void ToggleMusic();
  void ToggleSound();
  /// "Vir" = 1 when it was anything else, else 0; a device that can rumble gives a short
  /// rumble when vibration comes on.
  void ToggleVir();
  void ShowOutOfLife();
  void HideOutOfLife();
  /// One life for a rewarded advertisement; nothing at 3 lives or more.
  void MoreLive();
  void ShowMoreCoin();
  void HideMoreCoin();
  /// 50 coins for a rewarded advertisement.
  void MoreCoin();
  void UnlockGameByAds();
  void ShowBuildRoom();
  void ShowPopupDice();
  void ShowMagicWheel();
  void ShowPopupLeague();
  void ShowShopAccessories();

  // --- redraws -------------------------------------------------------------------------------
  /// The four counters, then the Draw-mode entry (lock overlay and "new" badge).
  void UpdateUI();
  /// Audio volumes and the three switch pictures.
  void UpdateSetting();
  /// Both progress captions: highest unlocked level over the mode's level total.
  void UpdateCurrentLevel();
  /// Shows 0 to 3 hearts; any other count changes nothing.
  void UpdateLive(int life);

  /// Whether Draw mode is open: level 20 reached in either mode, or bought.
  static bool IsGameDrawOpen();

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void WireButtons();
  void RegisterListeners();
  void RemoveListeners();
  void WatchUnlockButton();
  void UpdateDrawEntry();
  void PlaceTick(GameType mode);
  void SendOpenEvent(const char* eventName);
  Routine FadeOut(std::string scene);
  LevelSelector* Selector() const;

  std::vector<ListenerId> _listeners;
};

/// Closes a panel: its Animator's trigger "Close" when it has one, else it is hidden at once.
void ClosePanel(GameObject* panel);

}  // namespace pq
