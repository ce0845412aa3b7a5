/*
 * Drives the level scene's interface from the opening fade to the end of the level. Awake finds
 * the nodes, connects the buttons and starts the fade; Start then fills the level strip and waits
 * for the advertisement check that shows the skip buttons. Wins and losses each start their own
 * delayed routine once, and both finish by framing the hero and advancing the shop popup's
 * progress. Actions that wait for an advertisement hold a Handle to this object, because their
 * callbacks can run after it is gone.
 */
#include "heroes/ui_manager.h"

#include <limits>
#include <string>

#include "core/common.h"
#include "core/cons_string.h"
#include "core/counter.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/singleton.h"
#include "heroes/game_manager.h"
#include "heroes/level_manager.h"
#include "heroes/win_bonus.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/text.h"
#include "services/level_bar.h"
#include "services/reward_ads.h"
#include "services/tracker.h"
#include "services/tracker_records.h"

namespace pq {
namespace {

constexpr Color kCurrentTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kAheadTint{0.25f, 0.25f, 0.25f, 1.0f};

/// The level-type bonus of a win.
int TypeBonus(LevelManager::LEVEL_TYPE type) {
  // Added on top of the collected bonus: 7 coins on a BIG_COIN level make 27. A value outside the
  // enum earns nothing.
  switch (type) {
    case LevelManager::LEVEL_TYPE::BIG_COIN: return 20;
    case LevelManager::LEVEL_TYPE::PRINCESS: return 30;
    case LevelManager::LEVEL_TYPE::GOBLIN: return 10;
    case LevelManager::LEVEL_TYPE::COIN: return 0;
  }
  return 0;
}

template <class T>
Handle<T> ComponentOn(GameObject* root, const std::string& name) {
  GameObject* node = NodeUnder(root, name);
  return Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

void SaveLife() {
  if (GameManager* gm = GameManager::instance())
    Runtime::Current().Prefs().SetInt(ConsString::Life, gm->_life);
}

}  // namespace

UIManager* UIManager::_instance() { return SingletonInstance<UIManager>(); }

// Integer division keeps five levels together: levels 1 to 5 give 0 and levels 6 to 10 give 5.
int UIManager::GroupStart(int level) { return 5 * ((level - 1) / 5); }

void UIManager::Bind(FieldReader& fields) { fields.Read("spriteLst", spriteLst); }

void UIManager::Awake() {
  RememberInstance(this);
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(NodeUnder(root, name)); };
  gameUIPanel = node("gameUIPanel");
  loadingPanel = node("loadingPanel");
  loadingMask = ComponentOn<Image>(root, "loadingMask");
  failResultPanel = node("failResultPanel");
  replayBtn = ComponentOn<Button>(root, "replayBtn");
  skipPopupFailedBtn = ComponentOn<Button>(root, "skipPopupFailedBtn");
  skipGamePlayBtn = ComponentOn<Button>(root, "skipGamePlayBtn");
  moreLiveBtn = ComponentOn<Button>(root, "moreLiveBtn");
  levelTextInGame = ComponentOn<Text>(root, "levelTextInGame");
  coinGamePlayText = ComponentOn<Text>(root, "coinGamePlayText");
  coinGameOverText = ComponentOn<Text>(root, "coinGameOverText");
  // Node names count from 1 and the arrays from 0. Each "Done" is looked up under its own icon,
  // since all five share that name.
  for (size_t i = 0; i < iconLst.size(); ++i) {
    GameObject* icon = NodeUnder(root, "LevelIcon" + std::to_string(i + 1));
    iconLst[i] = Handle<Image>(icon ? icon->GetComponent<Image>() : nullptr);
    doneLst[i] = Handle<GameObject>(NodeUnder(icon, "Done"));
  }
  frontLife1 = node("frontLife1");
  frontLife2 = node("frontLife2");
  frontLife3 = node("frontLife3");
  frontLifeInGame1 = node("frontLifeInGame1");
  frontLifeInGame2 = node("frontLifeInGame2");
  frontLifeInGame3 = node("frontLifeInGame3");
  if (failResultPanel) failResultPanel->SetActive(false);

  Wire("HomeBtn", &UIManager::BackHomeFromGamePlay);
  Wire("BackHomeFailedBtn", &UIManager::BackHomeFromGamePlay);
  // "ReplayBtn" and "replayBtn" are two separate buttons, one on the bar and one on the failure
  // panel, with the same action.
  Wire("ReplayBtn", &UIManager::ReplayGame);
  Wire("replayBtn", &UIManager::ReplayGame);
  Wire("skipGamePlayBtn", &UIManager::SkipLevel);
  Wire("skipPopupFailedBtn", &UIManager::SkipLevel);
  Wire("moreLiveBtn", &UIManager::BuyMoreLife);

  StartRoutine(FadeIn());
}

void UIManager::Wire(const char* name, void (UIManager::*action)()) {
  if (Button* button = ButtonUnder(gameObject(), name))
    button->onClick.AddListener([this, action] { (this->*action)(); });
}

void UIManager::Start() {
  SetupLevelPath();
  Handle<UIManager> self(this);
  // The callback goes through the handle, so it returns at once if the scene's interface no longer
  // exists.
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [self] {
    if (!self) return;
    if (Button* b = self->skipGamePlayBtn.Get()) b->gameObject()->SetActive(true);
    if (Button* b = self->skipPopupFailedBtn.Get()) b->gameObject()->SetActive(true);
  });
}

Routine UIManager::FadeIn() {
  if (loadingPanel) loadingPanel->SetActive(true);
  if (Text* caption = levelTextInGame.Get())
    caption->SetText("LEVEL " + std::to_string(LevelKeys::CurrentLevel(Common::TypeGame())));
  float a = 1.0f;
  if (Image* mask = loadingMask.Get()) mask->color = Color{0, 0, 0, a};
  // The cover stays fully opaque for one frame before the first subtraction.
  co_await NextFrame();
  Runtime& rt = Runtime::Current();
  for (;;) {
    // At 0.35 per second the cover needs about 2.9 seconds of game time to clear.
    a -= rt.time.deltaTime * kFadeSpeed;
    // Tested before the colour is written, so a negative opacity never reaches the mask; the whole
    // panel is hidden instead.
    if (a < 0.0f) {
      if (loadingPanel) loadingPanel->SetActive(false);
      co_return;
    }
    if (Image* mask = loadingMask.Get()) mask->color = Color{0, 0, 0, a};
    co_await NextFrame();
  }
}

void UIManager::SetupLevelPath() {
  const int level = LevelKeys::CurrentLevel(Common::TypeGame());
  const int start = GroupStart(level);
  // Level 7 gives start 5 and position 1: the strip covers levels 6 to 10, the first is marked
  // done, the second is bright and the last three are dark.
  const int position = (level - 1) % 5;
  LevelManager* levels = LevelManager::_instance();
  for (int i = 0; i < 5; ++i) {
    Image* icon = iconLst[i].Get();
    if (icon && levels) {
      // The last group holds levels past the largest level number; their icons stay as
      // authored.
      if (start <= std::numeric_limits<int>::max() - (i + 1)) {
        const auto type = static_cast<size_t>(levels->LevelTypeOf(start + i + 1));
        // A type without an entry in spriteLst keeps the picture the icon already has.
        if (type < spriteLst.size()) icon->picture = spriteLst[type];
      }
    }
    GameObject* done = doneLst[i].Get();
    // Finished levels get their mark and keep their icon's colour; only the current and later ones
    // are tinted.
    if (i < position) {
      SetShown(done, true);
      continue;
    }
    SetShown(done, false);
    if (icon) icon->color = i == position ? kCurrentTint : kAheadTint;
  }
}

void UIManager::UpdateLife(int life) {
  // A count outside 0 to 3 changes nothing. Otherwise the bar and the failure panel are updated
  // together, so they agree: 1 shows only the first heart in both.
  if (life < 0 || life > 3) return;
  const std::array<GameObject*, 3> bar{frontLifeInGame1.Get(), frontLifeInGame2.Get(),
                                       frontLifeInGame3.Get()};
  const std::array<GameObject*, 3> panel{frontLife1.Get(), frontLife2.Get(), frontLife3.Get()};
  for (int i = 0; i < 3; ++i) {
    SetShown(bar[i], i < life);
    SetShown(panel[i], i < life);
  }
}

void UIManager::ShowCoinText(int coin) { ShowCoinText(coinGamePlayText.Get(), coin); }

void UIManager::ShowCoinText(Text* text, int coin) {
  if (text) text->SetText(std::to_string(coin));
}

void UIManager::ShowGameClear() {
  if (_winShown) return;
  _winShown = true;
  WinBonus& bonus = WinBonus::Current();
  if (LevelManager* levels = LevelManager::_instance())
    bonus.bonusCoin += TypeBonus(levels->CurrentLevelType());
  // The total is shown and the lives are saved before the delay, so neither depends on WinSequence
  // running to its end.
  ShowCoinText(bonus.bonusCoin);
  SaveLife();
  StartRoutine(WinSequence());
}

Routine UIManager::WinSequence() {
  co_await Seconds(kResultDelay);
  RewardAds::PlayCue(ConsString::LevelPassSound);
  LookAtHero();
  AddToPopupShopProgress();
}

void UIManager::ShowGameOver() {
  if (_loseShown) return;
  _loseShown = true;
  StartRoutine(LoseSequence());
}

Routine UIManager::LoseSequence() {
  co_await Seconds(kResultDelay);
  // The manager is read after the wait, so the coins shown and stored are those held at that
  // moment, not when the level was lost.
  if (GameManager* gm = GameManager::instance()) {
    ShowCoinText(coinGameOverText.Get(), gm->currentCoin);
    GameDataManager::SetCoin(gm->currentCoin);
  }
  SaveLife();
  RewardAds::PlayCue(ConsString::LevelFailSound);
  if (failResultPanel) motion::OpenPanel(failResultPanel.Get());
  LookAtHero();
  RewardAds::ShowInterstitial("game_over");
  AddToPopupShopProgress();
}

void UIManager::LookAtHero() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  if (GameObject* hero = Runtime::Current().FindWithTag("Hero")) {
    // The position is written through a reference, so the camera object has to be told of the
    // change afterwards. Its z is left as it was.
    Vec3& at = camera->gameObject()->transform.localPosition;
    at.x = hero->transform.localPosition.x;
    at.y = hero->transform.localPosition.y;
    camera->gameObject()->NotifyTransformChanged();
  }
  // The zoom applies even when no object tagged "Hero" is found; the camera then stays where it
  // is.
  camera->orthographicSize = kEndViewHeight;
}

void UIManager::AddToPopupShopProgress() {
  GameDataManager::SetCurProgressPopupShop(OneMore(GameDataManager::CurProgressPopupShop()));
}

void UIManager::BackHomeFromGamePlay() { LevelBar::BackHome(); }

void UIManager::ReplayGame() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  SceneManager::LoadScene(ConsString::MainGame);
}

void UIManager::SkipLevel() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  LevelBar::SkipLevel("skip_level_rescue_", "skip_level_rescue", ConsString::MainGame);
}

void UIManager::BuyMoreLife() {
  GameManager* gm = GameManager::instance();
  // With 3 lives, or with no manager, no advertisement is requested.
  if (!gm || gm->_life > 2) return;
  Handle<UIManager> self(this);
  RewardAds::Ask(
      [self] {
        // The manager is fetched again because the one seen at the click may be gone when the
        // reward arrives; in that case no life is added.
        GameManager* gm = GameManager::instance();
        if (!self || !gm) return;
        gm->_life += 1;
        // Saved before the hearts are redrawn, so the extra life is stored even if the player
        // leaves straight away.
        SaveLife();
        self->UpdateLife(gm->_life);
        if (Button* b = self->replayBtn.Get()) b->gameObject()->SetActive(true);
        if (Button* b = self->skipPopupFailedBtn.Get()) b->gameObject()->SetActive(true);
        // Going from 2 to 3 lives disables the button; going from 1 to 2 leaves it usable for
        // another request.
        if (gm->_life >= 3)
          if (Button* b = self->moreLiveBtn.Get()) b->interactable = false;
        RewardAds::LogSuccess("more_live_home");
      },
      [] { RewardAds::LogFailure("more_live_home"); });
}

void UIManager::DoubleCoin() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  Handle<UIManager> self(this);
  RewardAds::Ask(
      [self] {
        // The success is logged even if this interface has gone; only the move to the next level
        // needs it.
        RewardAds::LogSuccess("x2_coin");
        if (self) self->NextLevel(true);
      },
      [] { RewardAds::LogFailure("x2_coin"); });
}

void UIManager::NextLevel(bool isRewardVideo) {
  // Without a reward the call does nothing: no level change and no scene load.
  if (!isRewardVideo) return;
  // The new level is stored before the load, so the reloaded scene reads the advanced number.
  LevelKeys::AdvanceCurrentOnly(Common::TypeGame());
  SceneManager::LoadScene(ConsString::MainGame);
}

void UIManager::LoadLevel(int _level) {
  LevelKeys::SetCurrentLevel(Common::TypeGame(), _level);
  // The fade rewrites the caption from the level just stored, but the strip keeps its old group
  // until SetupLevelPath is called.
  StartRoutine(FadeIn());
}

}  // namespace pq
