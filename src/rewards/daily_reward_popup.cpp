/*
 * Runs the daily reward from the check at start to the payment. Start collects the cards and wires
 * the two buttons, then CheckStatePopup decides whether the panel opens. Either button pays the
 * current card through HandlerReceiveReward and then calls SetupDataReceiveReward, which moves the
 * saved day on, stores the date and closes the panel. The payment has to come first, because the
 * saved day selects the card.
 */
#include "rewards/daily_reward_popup.h"

#include "accessories/accessories_manager.h"
#include "core/cons_string.h"
#include "platform/clock/date_format.h"
#include "platform/clock/local_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/motion.h"
#include "rewards/daily_reward.h"
#include "rewards/effect_spin_wheel.h"
#include "rewards/reward_payment.h"
#include "services/reward_ads.h"

namespace pq {
namespace {

PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

}  // namespace

// A saved 0 or 8 reads as 1, so callers can rely on a value from 1 to 7.
int DailyRewardPopup::CurrentDay() {
  const int day = Prefs().GetInt(ConsString::CurrentDayReceiveReward, 1);
  return day >= 1 && day <= kDays ? day : 1;
}

std::string DailyRewardPopup::Today() const {
  return FormatDate(LocalClock(Runtime::Current()).Now());
}

void DailyRewardPopup::Start() {
  GameObject* root = gameObject();
  _panel = Handle<GameObject>(root->FindDeep("PopupPanel"));
  const int day = CurrentDay();
  for (DailyReward* card : root->GetComponentsInChildren<DailyReward>(true)) {
    card->SetupUi(day);
    _cards.emplace_back(card);
  }
  // The listeners hold a handle, not a raw pointer, so a click after the popup is gone does
  // nothing.
  Handle<DailyRewardPopup> self(this);
  auto wire = [root, self](const char* name, void (DailyRewardPopup::*op)()) {
    if (Button* button = ButtonUnder(root, name))
      button->onClick.AddListener([self, op] {
        if (DailyRewardPopup* popup = self.Get()) (popup->*op)();
      });
  };
  wire("ReceiveRewardBtn", &DailyRewardPopup::ReceiveReward);
  wire("ReceiveRewardByAdsBtn", &DailyRewardPopup::ReceiveRewardByAds);
  CheckStatePopup();
}

void DailyRewardPopup::CheckStatePopup() {
  std::string taken = Prefs().GetString(ConsString::DayReceiveDailyReward,
                                        ConsString::DefaultDayReceiveDailyReward);
  // A text that is no date is replaced before the comparison, which works on strings and not on
  // parsed dates.
  if (!ParseDate(taken)) taken = ConsString::DefaultDayReceiveDailyReward;
  if (taken == Today()) return;
  if (!RewardAds::IsReady()) return;
  GameObject* panel = _panel.Get();
  if (!panel) return;
  panel->SetActive(true);
  motion::PopOpen(panel);
}

DailyReward* DailyRewardPopup::CardOfDay(int day) const {
  for (const Handle<DailyReward>& card : _cards)
    if (DailyReward* c = card.Get(); c && c->day == day) return c;
  return nullptr;
}

void DailyRewardPopup::ReceiveReward() {
  HandlerReceiveReward(CardOfDay(CurrentDay()), 1);
  SetupDataReceiveReward();
}

void DailyRewardPopup::ReceiveRewardByAds() {
  // The day is fixed at the click, so the card paid after the advertisement is the one that was on
  // offer.
  const int day = CurrentDay();
  Handle<DailyRewardPopup> self(this);
  auto pay = [self, day](int multiplier) {
    DailyRewardPopup* popup = self.Get();
    if (!popup) return;
    popup->HandlerReceiveReward(popup->CardOfDay(day), multiplier);
    popup->SetupDataReceiveReward();
  };
  RewardAds::Ask(
      [pay] {
        pay(kAdsMultiplier);
        RewardAds::LogSuccess(kAdsPosition);
      },
      [pay] {
        pay(1);
        RewardAds::LogFailure(kAdsPosition);
      });
}

void DailyRewardPopup::HandlerReceiveReward(DailyReward* card, int multiplier) {
  if (!card || card->lstDailyRewards.empty()) return;
  // The multiplier works on a copy: a reward of 100 pays 300 by advertisement while the card still
  // holds 100.
  std::vector<ListDailyReward> rewards = card->lstDailyRewards;
  for (ListDailyReward& reward : rewards) reward.value *= multiplier;
  PayOne(rewards.front());
  rewards.erase(rewards.begin());
  if (!rewards.empty()) StartRoutine(PayRest(std::move(rewards)));
}

// The list is taken by value so that it lives in the coroutine across the waits. With three
// rewards, the second comes after 0.4 s and the third after 0.8 s.
Routine DailyRewardPopup::PayRest(std::vector<ListDailyReward> rewards) {
  for (const ListDailyReward& reward : rewards) {
    co_await Seconds(kPaymentInterval);
    PayOne(reward);
  }
}

void DailyRewardPopup::PayOne(const ListDailyReward& reward) {
  // A pack ignores the value, so the advertisement multiplier does not change it; with no pack
  // left nothing is paid.
  if (reward.rewardType == RewardType::Pack) {
    AccessoriesManager* accessories = AccessoriesManager::Instance();
    if (accessories && !accessories->lstPackDailyReward.empty())
      AccessoriesManager::GrantPack(accessories->lstPackDailyReward.front());
    return;
  }
  EffectSpinWheel::Show(gameObject(), reward.rewardType, reward.value);
  reward_payment::AddToCounter(reward.rewardType, reward.value);
}

void DailyRewardPopup::SetupDataReceiveReward() {
  const int next = CurrentDay() + 1;
  // After day 7, next is 8 and wraps to 1.
  Prefs().SetInt(ConsString::CurrentDayReceiveReward, next > kDays ? 1 : next);
  Prefs().SetString(ConsString::DayReceiveDailyReward, Today());
  if (GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace pq
