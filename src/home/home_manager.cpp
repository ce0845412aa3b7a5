/*
 * Runs the hub screen: it finds its nodes by name, wires their buttons, draws the saved counters
 * and settings, and starts levels. Awake resolves the nodes and opens the two outside ways to
 * start a level, the level list and the LevelStart service; Start then draws everything and
 * connects listeners and buttons. Every level start ends in LoadLevel, which takes the mode from
 * the shared Common::TypeGame(), so callers that choose a mode set it first. Saved values are the
 * source for redraws, and callbacks that may run later hold a Handle to the screen and check it
 * before touching it.
 */
#include "home/home_manager.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/plain_screens.h"
#include "core/scene_flow.h"
#include "core/singleton.h"
#include "heroes/level_selector.h"
#include "home/build_room_manager.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/headless/level_start.h"
#include "platform/sdl/haptics.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ads_control.h"
#include "services/reward_ads.h"

#include <functional>

namespace pq {
namespace {

// These labels go to both the success and the failure log of their offer, so the two outcomes can
// be compared under one name.
constexpr const char* kMoreLivePosition = "more_live_home";
// The label is the one the coin offer has always been logged under, though it pays a flat 50.
constexpr const char* kMoreCoinPosition = "x2_coin";
/// The short rumble that tells the player vibration is on.
constexpr int kVibrationFeedbackMs = 120;

PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

void PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

// Yields an empty handle when the root, the node or the component is absent. The helpers below and
// the redraws check their handles, so a scene may lack a part without further tests at the call.
template <class T>
Handle<T> ComponentOn(GameObject* root, const std::string& name) {
  GameObject* node = root ? root->FindDeep(name) : nullptr;
  return Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

void SetText(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* n = node.Get()) n->SetActive(shown);
}

}  // namespace

// Does nothing for a null or already hidden panel. LoadLevel relies on this: it closes the level
// list even when the level was started from a play button and the list was never opened.
void ClosePanel(GameObject* panel) {
  if (!panel || !panel->ActiveSelf()) return;
  if (Animator* animator = panel->GetComponent<Animator>())
    animator->SetTrigger("Close");
  else
    panel->SetActive(false);
}

HomeManager* HomeManager::instance() { return SingletonInstance<HomeManager>(); }

void HomeManager::Bind(FieldReader& fields) {
  fields.Read("onBtn", onBtn);
  fields.Read("offBtn", offBtn);
}

void HomeManager::Awake() {
  RememberInstance(this);
  // Has to come before Selector() is used below, since that reads the levelSelector handle filled
  // here.
  AssignObjects();
  // The player data store has emptied the store on the very first start (first scene).
  WriteHomeFirstRunValues();
  if (LevelSelector* list = Selector()) {
    Handle<HomeManager> self(this);
    // The list keeps this callback, so it holds a Handle and not a bare pointer; a press after the
    // screen is gone does nothing.
    list->onLoadLevel = [self](int level) {
      if (self) self->LoadLevel(level);
    };
    list->SetupData();
  }
  Handle<HomeManager> self(this);
  // Lets a level be started by mode name and number without the controls. A refusal returns false
  // with the reason in `error` and leaves mode, tick and scene as they were.
  Runtime::Current().Service<LevelStart>().Register(
      [self](const std::string& mode, int level, std::string& error) {
        if (!self) {
          error = "the home screen is gone";
          return false;
        }
        const GameType type = mode == "Heroes" ? GameType::Heroes
                              : mode == "Draw" ? GameType::Draw
                                               : GameType::None;
        // None serves here as the mark of an unknown name; the comparison is exact, so "heroes" is
        // refused.
        if (type == GameType::None) {
          error = "no mode \"" + mode + "\" (Heroes or Draw)";
          return false;
        }
        const int lock = LevelKeys::LockLevel(type);
        // Both ends are inclusive. With level 12 the highest unlocked, 1 to 12 pass, while 0 and
        // 13 are refused, the latter with "level 13 is locked (highest unlocked 12)".
        if (level < 1 || level > lock) {
          error = "level " + std::to_string(level) + " is locked (highest unlocked " +
                  std::to_string(lock) + ")";
          return false;
        }
        // The mode must be set before LoadLevel, which reads it to choose both the key the level
        // is stored under and the scene.
        Common::TypeGame() = type;
        self->PlaceTick(type);
        self->LoadLevel(level);
        return true;
      });
}

// The names are a contract with the scene: a renamed node gives an empty handle, and whatever
// depends on it is skipped without an error. The search starts at this object, so nodes outside it
// are not found.
void HomeManager::AssignObjects() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(root->FindDeep(name)); };
  levelSelector = node("LevelSelector");
  homePanel = node("homePanel");
  loadingPanel = node("loadingPanel");
  loadingMask = ComponentOn<Image>(root, "loadingMask");
  settingPanel = node("settingPanel");
  outLifePanel = node("outLifePanel");
  frontLife1 = node("frontLife1");
  frontLife2 = node("frontLife2");
  frontLife3 = node("frontLife3");
  homeLife1 = node("homeLife1");
  homeLife2 = node("homeLife2");
  homeLife3 = node("homeLife3");
  getHeart = ComponentOn<Button>(root, "getHeart");
  moreCoinPanel = node("moreCoinPanel");
  lockGameDraw = node("lockGameDraw");
  notificationGameDraw = node("notificationGameDraw");
  buttonAdsUnlockGameDraw = node("buttonAdsUnlockGameDraw");
  menuUi = node("menuUi");
  musicImg = ComponentOn<Image>(root, "musicImg");
  soundImg = ComponentOn<Image>(root, "soundImg");
  virImg = ComponentOn<Image>(root, "virImg");
  coinText = ComponentOn<Text>(root, "coinText");
  hammerText = ComponentOn<Text>(root, "hammerText");
  jewelsText = ComponentOn<Text>(root, "jewelsText");
  diceText = ComponentOn<Text>(root, "diceText");
  lockLevelText = ComponentOn<Text>(root, "lockLevelText");
  currentLevelHeroes = ComponentOn<Text>(root, "currentLevelHeroes");
  currentLevelDraw = ComponentOn<Text>(root, "currentLevelDraw");
  tickRtf = ComponentOn<RectTransform>(root, "tickRtf");
}

// Draws the whole screen from saved values first, because the listeners registered afterwards only
// react to later changes.
void HomeManager::Start() {
  SetText(lockLevelText, "LEVEL " + std::to_string(LevelKeys::LockLevel(Common::TypeGame())));
  Runtime::Current().Service<AudioPlayer>().PlayMusic(ConsString::BgHome, 1.0f);
  UpdateUI();
  UpdateSetting();
  UpdateCurrentLevel();
  UpdateLive(Prefs().GetInt(ConsString::Life, 0));
  PlaceTick(Common::TypeGame());
  RegisterListeners();
  WireButtons();
  // Once Draw mode has been bought by an advertisement there is nothing left to offer, so no
  // polling is started.
  if (!GameDataManager::IsUnlockGameDrawByAds()) WatchUnlockButton();
  if (BuildRoomManager* rooms = BuildRoomManager::Instance()) rooms->SetupUi();
}

// Teardown may come when the runtime or the service no longer exists, so both are looked up in the
// forms that can give null. Clearing the service drops the start callback registered in Awake.
void HomeManager::OnDestroy() {
  RemoveListeners();
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (LevelStart* starter = rt->FindService<LevelStart>()) starter->Clear();
}

// Connects buttons to member functions by node name. Each listener stores a Handle and a member
// pointer and looks the screen up again on every press. Call it once per screen, as it adds
// listeners without removing earlier ones.
void HomeManager::WireButtons() {
  GameObject* root = gameObject();
  Handle<HomeManager> self(this);
  auto wireUnder = [self](GameObject* under, const std::string& name, void (HomeManager::*op)()) {
    GameObject* node = under ? under->FindDeep(name) : nullptr;
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button) {
      Runtime::Current().log.Debug("home screen: no button \"" + name + "\"");
      return;
    }
    button->onClick.AddListener([self, op] {
      if (HomeManager* home = self.Get()) (home->*op)();
    });
  };
  auto wire = [root, wireUnder](const std::string& name, void (HomeManager::*op)()) {
    wireUnder(root, name, op);
  };
  auto wireSelect = [root, self](const std::string& name, int index) {
    GameObject* node = root->FindDeep(name);
    if (Button* button = node ? node->GetComponent<Button>() : nullptr)
      button->onClick.AddListener([self, index] {
        if (HomeManager* home = self.Get()) home->SelectGame(index);
      });
  };
  wireSelect("PlayHeroesBtn", 0);
  wireSelect("PlayDrawBtn", 1);
  wire("LevelsBtn", &HomeManager::ShowLevelPanel);
  // Searched under the level list and not the whole screen, so that a "CloseBtn" belonging to
  // another panel cannot be picked up instead.
  wireUnder(levelSelector.Get(), "CloseBtn", &HomeManager::HideLevelPanel);
  wire("SettingBtn", &HomeManager::ShowSettingPanel);
  wire("CloseSettingBtn", &HomeManager::CloseSettingPanel);
  wire("MusicBtn", &HomeManager::ToggleMusic);
  wire("SoundBtn", &HomeManager::ToggleSound);
  wire("VirBtn", &HomeManager::ToggleVir);
  wire("OutOfLifeBtn", &HomeManager::ShowOutOfLife);
  wire("CloseOutLifeBtn", &HomeManager::HideOutOfLife);
  wire("getHeart", &HomeManager::MoreLive);
  wire("MoreCoinBtn", &HomeManager::ShowMoreCoin);
  wire("CloseMoreCoinBtn", &HomeManager::HideMoreCoin);
  wire("GetCoinBtn", &HomeManager::MoreCoin);
  wire("buttonAdsUnlockGameDraw", &HomeManager::UnlockGameByAds);
  wire("BuildRoomBtn", &HomeManager::ShowBuildRoom);
  wire("DiceBtn", &HomeManager::ShowPopupDice);
  wire("SpinWheelBtn", &HomeManager::ShowMagicWheel);
  wire("LeagueBtn", &HomeManager::ShowPopupLeague);
  wire("ShopAccessoriesBtn", &HomeManager::ShowShopAccessories);
}

void HomeManager::RegisterListeners() {
  // Dropping the old registrations first keeps a repeated call from leaving two listeners per
  // counter.
  RemoveListeners();
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  Handle<HomeManager> self(this);
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalCoinChange, [self] {
    if (self) SetText(self->coinText, std::to_string(GameDataManager::Coin()));
  }));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalHammerChange, [self] {
    if (self) SetText(self->hammerText, std::to_string(GameDataManager::Hammer()));
  }));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventTotalDiceChange, [self] {
    if (self) SetText(self->diceText, std::to_string(GameDataManager::Dice()));
  }));
}

// Also runs from OnDestroy, when the runtime may already be gone; the ids are then just forgotten.
// Emptying the list makes a second call harmless.
void HomeManager::RemoveListeners() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt)
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void HomeManager::WatchUnlockButton() {
  // Hidden until the poll reports an advertisement ready, so the player is not offered one that
  // cannot be shown.
  Show(buttonAdsUnlockGameDraw, false);
  // The poll outlives nothing it needs: it is hosted by the scene's Master, and the button
  // may be gone by the time an advertisement is ready.
  Handle<GameObject> button = buttonAdsUnlockGameDraw;
  Master::WaitCheckAdsStatusRepeatAndDo(kAdPollPeriod, [button] { Show(button, true); });
}

// --- redraws ---------------------------------------------------------------------------------

void HomeManager::UpdateUI() {
  SetText(coinText, std::to_string(GameDataManager::Coin()));
  SetText(hammerText, std::to_string(GameDataManager::Hammer()));
  SetText(jewelsText, std::to_string(GameDataManager::Jewel()));
  SetText(diceText, std::to_string(GameDataManager::Dice()));
  UpdateDrawEntry();
}

// Any one of three conditions is enough. With the gate at 20, Heroes at level 20 and Draw at level
// 1 opens the mode; 19 and 1 does not, unless it was bought.
bool HomeManager::IsGameDrawOpen() {
  const int gate = Common::ProgressAppearGameDraw();
  return LevelKeys::LockLevel(GameType::Heroes) >= gate ||
         LevelKeys::LockLevel(GameType::Draw) >= gate || GameDataManager::IsUnlockGameDrawByAds();
}

void HomeManager::UpdateDrawEntry() {
  if (IsGameDrawOpen()) {
    Show(lockGameDraw, false);
    // A missing key reads as 1, so a new player sees the badge; SelectGame stores 0 the first time
    // Draw is chosen.
    Show(notificationGameDraw, Prefs().GetInt(ConsString::IsFirstOpenGameDraw, 1) == 1);
  } else {
    Show(lockGameDraw, true);
  }
}

// Reapplies all three switches from saved values, so each toggle only has to save its own and call
// this. Muting sets the category volume to 0 and does not stop the music.
void HomeManager::UpdateSetting() {
  AudioPlayer& audio = Runtime::Current().Service<AudioPlayer>();
  audio.SetCategoryVolume("Music", GameDataManager::MusicOn() ? 100.0f : 0.0f);
  audio.SetCategoryVolume("SFX", GameDataManager::SoundOn() ? 100.0f : 0.0f);
  auto picture = [this](const Handle<Image>& image, bool on) {
    if (Image* i = image.Get()) i->picture = on ? onBtn : offBtn;
  };
  picture(musicImg, GameDataManager::MusicOn());
  picture(soundImg, GameDataManager::SoundOn());
  picture(virImg, Prefs().GetInt(ConsString::Vir, 0) == 1);
}

// The total is pages times 20, so Heroes at level 7 with 3 pages reads "7/60". Without a level
// list the total is 0, so the caption needs the page counts to be set up before it is drawn.
void HomeManager::UpdateCurrentLevel() {
  LevelSelector* list = Selector();
  const int heroesPages = list ? list->totalPageHeroes : 0;
  const int drawPages = list ? list->totalPageDraw : 0;
  SetText(currentLevelHeroes, std::to_string(LevelKeys::LockLevel(GameType::Heroes)) + "/" +
                                  std::to_string(heroesPages * kLevelsPerPage));
  SetText(currentLevelDraw, std::to_string(LevelKeys::LockLevel(GameType::Draw)) + "/" +
                                std::to_string(drawPages * kLevelsPerPage));
}

void HomeManager::UpdateLive(int life) {
  // An out-of-range count leaves the hearts as they are, and keeps them in step with the three
  // handles in each array below.
  if (life < 0 || life > kMaxLife) return;
  const Handle<GameObject> panelHearts[] = {frontLife1, frontLife2, frontLife3};
  const Handle<GameObject> homeHearts[] = {homeLife1, homeLife2, homeLife3};
  for (int i = 0; i < kMaxLife; ++i) {
    // Hearts fill from the first one: with 2 lives, indexes 0 and 1 are shown and index 2 is
    // hidden, in both rows.
    Show(panelHearts[i], i < life);
    Show(homeHearts[i], i < life);
  }
}

// --- starting a level ------------------------------------------------------------------------

LevelSelector* HomeManager::Selector() const {
  GameObject* list = levelSelector.Get();
  return list ? list->GetComponent<LevelSelector>() : nullptr;
}

// Only Heroes gets the upper row; every other value, None included, puts the tick beside Draw.
void HomeManager::PlaceTick(GameType mode) {
  if (RectTransform* tick = tickRtf.Get())
    tick->anchoredPosition = {kTickX, mode == GameType::Heroes ? kTickHeroesY : kTickDrawY};
}

void HomeManager::SelectGame(int index) {
  PlayCue(ConsString::ClickBtnFx);
  const GameType mode = index == 0 ? GameType::Heroes : GameType::Draw;
  // Set before LoadLevel below, which would otherwise start the previously chosen mode.
  Common::TypeGame() = mode;
  PlaceTick(mode);
  if (mode == GameType::Draw) {
    Prefs().SetInt(ConsString::IsFirstOpenGameDraw, 0);
    Show(notificationGameDraw, false);
  }
  LoadLevel(LevelKeys::LockLevel(mode));
}

void HomeManager::ShowLevelPanel() {
  // Only Heroes levels need a life to be browsed here: at 0 lives the call ends silently, but with
  // Draw as the current mode the list still opens.
  if (Prefs().GetInt(ConsString::Life, 0) <= 0 && Common::TypeGame() != GameType::Draw) return;
  Show(levelSelector, true);
  if (GameObject* list = levelSelector.Get())
    if (Animator* animator = list->GetComponent<Animator>()) animator->SetTrigger("Open");
  // Refreshes the entries on each opening, so they follow the mode and progress of that moment.
  if (LevelSelector* list = Selector()) list->ShowLevelItemInfo();
}

void HomeManager::HideLevelPanel() {
  PlayCue(ConsString::ClickBtnFx);
  ClosePanel(levelSelector.Get());
}

// Stores the level before the scene is requested, then clears the home screen away. It checks
// neither lives nor locks; limits are up to the caller, as the LevelStart callback shows. Closing
// the list also plays the click cue.
void HomeManager::LoadLevel(int level) {
  const GameType mode = Common::TypeGame();
  LevelKeys::SetCurrentLevel(mode, level);
  HideLevelPanel();
  Show(homePanel, false);
  StartRoutine(FadeOut(SceneFlow::LevelSceneFor(mode)));
}

// The scene name is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference to the caller's temporary could dangle once the body resumes.
Routine HomeManager::FadeOut(std::string scene) {
  Runtime& rt = Runtime::Current();
  rt.LoadScene(scene);
  Show(loadingPanel, true);
  if (AdsControl* ads = AdsControl::instance()) ads->ShowBanner();
  float alpha = 1.0f;
  // The cover starts fully black. At 0.35 opacity per second it takes 1 / 0.35, about 2.9 s of
  // game time, to clear.
  if (Image* mask = loadingMask.Get()) mask->color = Color{0, 0, 0, alpha};
  // The new scene replaces this one at the end of the frame, which ends the fade with it; it
  // only plays out where loading takes longer than that.
  while (alpha >= 0.0f) {
    co_await NextFrame();
    alpha -= kFadeSpeed * rt.time.deltaTime;
    // The mask is fetched again on every pass because it may have been destroyed while the routine
    // was waiting.
    if (Image* mask = loadingMask.Get()) mask->color = Color{0, 0, 0, alpha};
  }
  Show(loadingPanel, false);
  // Stops the delayed and repeating work hosted by Master, such as the advertisement poll begun in
  // WatchUnlockButton.
  if (Master* master = Master::instance()) master->StopAllRoutines();
  co_await Seconds(0.1);
}

// --- settings, lives and coins ---------------------------------------------------------------

void HomeManager::ShowSettingPanel() {
  PlayCue(ConsString::ClickBtnFx);
  PlayCue(ConsString::OpenPopupFx);
  Show(settingPanel, true);
}

void HomeManager::CloseSettingPanel() {
  PlayCue(ConsString::ClickBtnFx);
  ClosePanel(settingPanel.Get());
}

void HomeManager::ToggleMusic() {
  GameDataManager::SetMusicOn(!GameDataManager::MusicOn());
  UpdateSetting();
}

void HomeManager::ToggleSound() {
  GameDataManager::SetSoundOn(!GameDataManager::SoundOn());
  UpdateSetting();
}

void HomeManager::ToggleVir() {
  const bool on = Prefs().GetInt(ConsString::Vir, 0) != 1;
  Prefs().SetInt(ConsString::Vir, on ? 1 : 0);
  // Only switching on gives a rumble, which lets the player feel the setting at once.
  if (on) Runtime::Current().Service<Haptics>().Rumble(kVibrationFeedbackMs);
  UpdateSetting();
}

void HomeManager::ShowOutOfLife() {
  PlayCue(ConsString::ClickBtnFx);
  Show(outLifePanel, true);
  // Redraws the hearts on opening, since the saved count may have changed since the last redraw.
  UpdateLive(Prefs().GetInt(ConsString::Life, 0));
}

void HomeManager::HideOutOfLife() {
  PlayCue(ConsString::ClickBtnFx);
  ClosePanel(outLifePanel.Get());
}

// Ask gets one callback for success and one for failure; only success changes the saved count.
void HomeManager::MoreLive() {
  const int life = Prefs().GetInt(ConsString::Life, 0);
  if (life > kMaxLife - 1) return;
  Handle<HomeManager> self(this);
  RewardAds::Ask(
      [self, life] {
        const int now = life + 1;
        Prefs().SetInt(ConsString::Life, now);
        // The life is saved whether or not the screen still exists; only the redraw needs it.
        // Going from 2 to 3 reaches the maximum, so the button is disabled as well.
        if (HomeManager* home = self.Get()) {
          home->UpdateLive(now);
          if (now > kMaxLife - 1)
            if (Button* heart = home->getHeart.Get()) heart->interactable = false;
        }
        RewardAds::LogSuccess(kMoreLivePosition);
      },
      [] { RewardAds::LogFailure(kMoreLivePosition); });
}

void HomeManager::ShowMoreCoin() { Show(moreCoinPanel, true); }

void HomeManager::HideMoreCoin() { ClosePanel(moreCoinPanel.Get()); }

void HomeManager::MoreCoin() {
  Handle<HomeManager> self(this);
  RewardAds::Ask(
      [self] {
        // Paid from the balance at the time of the reward, not of the press: 120 coins become 170.
        // This needs no live screen, only the redraw after it does.
        GameDataManager::SetCoin(GameDataManager::Coin() + kMoreCoinReward);
        if (HomeManager* home = self.Get()) home->UpdateUI();
        RewardAds::LogSuccess(kMoreCoinPosition);
      },
      [] { RewardAds::LogFailure(kMoreCoinPosition); });
}

// --- the other home features -----------------------------------------------------------------

void HomeManager::SendOpenEvent(const char* eventName) {
  PlayCue(ConsString::ClickBtnFx);
  Runtime::Current().dispatcher.Send(eventName);
}

// Unlocks nothing itself: it only sends the event for the new-mode intro, and without the click
// cue that SendOpenEvent adds.
void HomeManager::UnlockGameByAds() {
  Runtime::Current().dispatcher.Send(ConsString::EventOpenIntroNewMode);
}

void HomeManager::ShowBuildRoom() { SendOpenEvent(ConsString::EventOpenBuildRoom); }

void HomeManager::ShowPopupDice() { SendOpenEvent(ConsString::EventOpenDice); }

void HomeManager::ShowMagicWheel() { SendOpenEvent(ConsString::EventOpenSpinWheel); }

void HomeManager::ShowPopupLeague() { SendOpenEvent(ConsString::EventShowLeague); }

void HomeManager::ShowShopAccessories() {
  SendOpenEvent(ConsString::EventShowPanelShopAccessories);
}

}  // namespace pq
