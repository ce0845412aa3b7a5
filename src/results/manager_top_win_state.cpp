/*
 * Brings up the shortcut bar after a win and keeps its dots up to date. The win event starts a
 * routine that waits for the level-complete popup, gives up if the hammer panel is there, and
 * otherwise calls SetupUi. SetupUi stores the two level values that IsOpen compares, so locks,
 * dots and button presses all depend on it having run. Dice and hammer events refresh only their
 * own dot.
 */
#include "results/manager_top_win_state.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "results/win_popup.h"
#include "services/reward_ads.h"

namespace pq {

void ManagerTopWinState::Awake() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(NodeUnder(root, name)); };
  topWinPanel = node("topWinPanel");
  baseObj = node("baseObj");
  iconBase = node("iconBase");
  lockBaseImg = node("lockBaseImg");
  notificationBase = node("notificationBase");
  diceObj = node("diceObj");
  iconDice = node("iconDice");
  lockDiceImg = node("lockDiceImg");
  notificationDice = node("notificationDice");
  newModeObj = node("newModeObj");
  SetShown(topWinPanel.Get(), false);
  // A missing node or rectangle counts as the origin.
  auto place = [](const Handle<GameObject>& o) {
    RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition : Vec2{};
  };
  // Taken once, before SetupUi moves anything. Each set-up computes from these places, so running
  // it again doesn't shift the shortcuts further.
  _basePlace = place(baseObj);
  _newModePlace = place(newModeObj);

  auto wire = [root](const char* name, std::function<void()> action) {
    if (Button* b = ButtonUnder(root, name)) b->onClick.AddListener(std::move(action));
  };
  wire("baseObj", [this] { OpenBase(); });
  wire("diceObj", [this] { OpenDice(); });
  wire("newModeObj", [this] { OpenIntroNewMode(); });
}

void ManagerTopWinState::Start() { RegisterListeners(); }

void ManagerTopWinState::OnDestroy() { RemoveListeners(); }

void ManagerTopWinState::RegisterListeners() {
  // Dropping the old ids first keeps a repeated call from registering a listener twice.
  RemoveListeners();
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  Handle<ManagerTopWinState> self(this);
  _winListener = dispatcher.AddListener(ConsString::EventGameWin, [self] {
    if (self) self->CallBackEventGameWin();
  });
  _diceListener = dispatcher.AddListener(ConsString::EventTotalDiceChange, [self] {
    if (self) self->RefreshDiceDot();
  });
  _hammerListener = dispatcher.AddListener(ConsString::EventTotalHammerChange, [self] {
    if (self) self->RefreshBaseDot();
  });
}

void ManagerTopWinState::RemoveListeners() {
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  for (ListenerId* id : {&_winListener, &_diceListener, &_hammerListener}) {
    if (*id) dispatcher.RemoveListener(*id);
    *id = 0;
  }
}

void ManagerTopWinState::CallBackEventGameWin() {
  // Nothing here resets the flag, so the bar's routine starts at most once in the component's
  // life.
  if (_won) return;
  _won = true;
  StartRoutine(AppearAfterWin());
}

Routine ManagerTopWinState::AppearAfterWin() {
  co_await Seconds(kAppearDelay);
  // The popup's own 2 s step may fall in this frame after ours: the bar has to see the hammer
  // panel of this win and the level counters the popup has just advanced.
  for (int i = 0; i < kMaxWaitForResultFrames; ++i) {
    WinPopup* popup = WinPopup::Instance();
    if (!popup || popup->HasShownResult()) break;
    co_await NextFrame();
  }
  // This test must follow the wait: WinStep opens the hammer panel first and marks the result as
  // shown afterwards. If the popup is missing or the frame limit runs out, the bar goes on with
  // what it finds.
  if (Runtime::Current().Find("HammerPanel")) co_return;
  SetupUi();
}

void ManagerTopWinState::SetupUi() {
  SetShown(topWinPanel.Get(), true);
  // Read before the first IsOpen below, which compares these fields. Either mode can open a
  // feature: with levels 12 and 1, a gate of 10 is open.
  curLevelRescue = LevelKeys::LockLevel(GameType::Heroes);
  curLevelRevenge = LevelKeys::LockLevel(GameType::Draw);
  const bool baseOpen = IsOpen(Common::ProgressAppearBase());
  const bool diceOpen = IsOpen(Common::ProgressAppearDice());
  SetShown(lockBaseImg.Get(), !baseOpen);
  SetShown(lockDiceImg.Get(), !diceOpen);
  SetShown(iconDice.Get(), diceOpen);
  SetShown(iconBase.Get(), baseOpen);
  RefreshDiceDot();
  RefreshBaseDot();

  GameDataManager* data = GameDataManager::Instance();
  const bool testing = data && data->isTest;
  if (curLevelRevenge > 1 || testing) {
    // The dice take the new mode's place, and the two shortcuts left sit centred in the bar.
    GameObject* dice = diceObj.Get();
    GameObject* base = baseObj.Get();
    RectTransform* diceRect = dice ? dice->GetComponent<RectTransform>() : nullptr;
    RectTransform* baseRect = base ? base->GetComponent<RectTransform>() : nullptr;
    // Without the new-mode node its remembered place would be the origin, so the dice stay where
    // they are.
    if (diceRect && newModeObj) {
      // Half the sum of the two x values, negated, centres the pair on x = 0. With the base at
      // -300 and the new mode at 100 the shift is 100, which puts the base at -200 and the dice at
      // 200. With no base, the dice take the new mode's place unshifted.
      const float shift = baseRect ? -(_basePlace.x + _newModePlace.x) * 0.5f : 0.0f;
      diceRect->anchoredPosition = _newModePlace + Vec2{shift, 0.0f};
      if (baseRect) baseRect->anchoredPosition = _basePlace + Vec2{shift, 0.0f};
    }
    SetShown(newModeObj.Get(), false);
  }
}

// Dice events can arrive before the first set-up. The levels are still 0 then, so a gate above 0
// keeps the dot hidden.
void ManagerTopWinState::RefreshDiceDot() {
  SetShown(notificationDice.Get(),
           GameDataManager::Dice() > 0 && IsOpen(Common::ProgressAppearDice()));
}

void ManagerTopWinState::RefreshBaseDot() {
  SetShown(notificationBase.Get(),
           GameDataManager::Hammer() > 0 && IsOpen(Common::ProgressAppearBase()));
}

void ManagerTopWinState::OpenBase() {
  // The gate is checked on the press as well, because SetupUi swaps only the pictures and leaves a
  // locked shortcut pressable.
  if (IsOpen(Common::ProgressAppearBase()))
    Runtime::Current().dispatcher.Send(ConsString::EventOpenBuildRoom);
}

void ManagerTopWinState::OpenDice() {
  if (IsOpen(Common::ProgressAppearDice()))
    Runtime::Current().dispatcher.Send(ConsString::EventOpenDice);
}

void ManagerTopWinState::OpenIntroNewMode() {
  // Sent without a gate; the offer itself decides whether to show its unlock or its try button.
  Runtime::Current().dispatcher.Send(ConsString::EventOpenIntroNewMode);
}

}  // namespace pq
