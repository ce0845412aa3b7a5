/*
 * Turns two dispatcher events, a win and a request to open the offer, into one panel for Draw
 * mode. The stored flag IsUnlockGameDrawByAds links the paths: the win handler sets it, the open
 * handler reads it to choose between the two buttons, and both ways into the mode set it before
 * loading. Awake must find the nodes before Start wires the buttons and registers the listeners,
 * which hold handles rather than bare pointers.
 */
#include "results/intro_new_game_popup.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/counter.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/motion.h"
#include "services/reward_ads.h"

namespace pq {
namespace {

constexpr const char* kUnlockPosition = "unlock_game_revenge";

}  // namespace

void IntroNewGamePopup::Awake() {
  GameObject* root = gameObject();
  _panel = Handle<GameObject>(NodeUnder(root, "IntroNewGamePanel"));
  _viewAdsBtn = Handle<Button>(ButtonUnder(root, "ViewAdsUnLockNewGameBtn"));
  _tryNowBtn = Handle<GameObject>(NodeUnder(root, "TryNowBtn"));
  SetShown(_panel.Get(), false);
}

void IntroNewGamePopup::Start() {
  GameObject* root = gameObject();
  auto wire = [root](const char* name, std::function<void()> action) {
    if (Button* b = ButtonUnder(root, name)) b->onClick.AddListener(std::move(action));
  };
  wire("ViewAdsUnLockNewGameBtn", [this] { UnlockByAds(); });
  wire("SkipBtn", [this] { Skip(); });
  wire("TryNowBtn", [this] { TryNow(); });
  RegisterListens();
}

void IntroNewGamePopup::OnDestroy() { RemoveListens(); }

void IntroNewGamePopup::RegisterListens() {
  RemoveListens();
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  Handle<IntroNewGamePopup> self(this);
  _winListener = dispatcher.AddListener(ConsString::EventGameWin, [self] {
    if (self) self->CallBackEventGameWin();
  });
  _openListener = dispatcher.AddListener(ConsString::EventOpenIntroNewMode, [self] {
    if (self) self->CallBackEventOpenIntroNewMode();
  });
}

void IntroNewGamePopup::RemoveListens() {
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  // Zero means no registration, so calling this twice, or before the first registration, removes
  // nothing.
  for (ListenerId* id : {&_winListener, &_openListener}) {
    if (*id) dispatcher.RemoveListener(*id);
    *id = 0;
  }
}

void IntroNewGamePopup::CallBackEventGameWin() {
  // Read at the win itself, before the popup advances this win's level.
  const int heroes = LevelKeys::LockLevel(GameType::Heroes);
  const int draw = LevelKeys::LockLevel(GameType::Draw);
  const int gate = Common::ProgressAppearGameDraw();
  // OneMore counts the win just made, whose level isn't advanced yet: with a gate of 20, a level
  // of 19 in either mode is enough. The flag test makes the offer come once, since the flag is set
  // just below.
  if ((OneMore(heroes) < gate && OneMore(draw) < gate) || GameDataManager::IsUnlockGameDrawByAds())
    return;
  // Open from this moment, even if the player skips the offer.
  GameDataManager::SetIsUnlockGameDrawByAds(true);
  Invoke(kAppearDelay, [this] {
    motion::OpenPanel(_panel.Get());
    SetShown(_tryNowBtn.Get(), true);
    // Draw mode is already open: nothing left to buy.
    if (Button* ads = _viewAdsBtn.Get()) SetShown(ads->gameObject(), false);
  });
}

void IntroNewGamePopup::CallBackEventOpenIntroNewMode() {
  motion::OpenPanel(_panel.Get());
  // The flag is read at each opening, so a mode opened in the meantime shows the try button
  // instead of the paid one.
  const bool open = GameDataManager::IsUnlockGameDrawByAds();
  SetShown(_tryNowBtn.Get(), open);
  if (Button* ads = _viewAdsBtn.Get()) SetShown(ads->gameObject(), !open);
  if (!open) WaitForAd();
}

// Blocks the unlock button until an advertisement is ready. The callback holds only the button's
// handle, so it does nothing once the button is gone.
void IntroNewGamePopup::WaitForAd() {
  Button* ads = _viewAdsBtn.Get();
  if (!ads) return;
  ads->interactable = false;
  Handle<Button> button = _viewAdsBtn;
  Master::WaitCheckAdsStatusRepeatAndDo(kAdCheckPeriod, [button] {
    if (Button* b = button.Get()) b->interactable = true;
  });
}

void IntroNewGamePopup::TryNow() {
  GameDataManager::SetIsUnlockGameDrawByAds(true);
  SetShown(_panel.Get(), false);
  PlayDraw();
}

void IntroNewGamePopup::UnlockByAds() {
  Handle<IntroNewGamePopup> self(this);
  RewardAds::Ask(
      [self] {
        RewardAds::LogSuccess(kUnlockPosition);
        if (self) SetShown(self->_panel.Get(), false);
        // Stays outside the check on the popup: the reward is earned even if the popup went away
        // during the advertisement. PlayDraw is static for the same reason.
        GameDataManager::SetIsUnlockGameDrawByAds(true);
        PlayDraw();
      },
      [self] {
        RewardAds::LogFailure(kUnlockPosition);
        // The panel stays open after a failure, and the button waits for the next advertisement.
        if (self) self->WaitForAd();
      });
}

void IntroNewGamePopup::Skip() { SetShown(_panel.Get(), false); }

void IntroNewGamePopup::PlayDraw() {
  // The mode is set before the load because level counters and scene choice elsewhere go by it.
  Common::TypeGame() = GameType::Draw;
  SceneManager::LoadScene(ConsString::DrawMaster);
}

}  // namespace pq
