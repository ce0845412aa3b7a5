/*
 * Offers a reward after a long enough pause and pays it with or without an advertisement. Start
 * finds the panel and wires the buttons before it runs the first CheckReward, and each return from
 * the background checks again. Both buttons end in ReceiveWard, which differs only in its
 * multiplier. The stored moment links the checks: it is compared first and overwritten afterwards,
 * both by a check and by taking the reward.
 */
#include "rewards/login_time_reward.h"

#include "core/cons_string.h"
#include "platform/clock/date_format.h"
#include "platform/clock/local_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/motion.h"
#include "rewards/effect_spin_wheel.h"
#include "rewards/reward_payment.h"
#include "services/local_push_notification.h"
#include "services/reward_ads.h"
#include "services/tracker.h"
#include "services/tracker_records.h"

namespace pq {
namespace {

PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

DateTime Now() { return LocalClock(Runtime::Current()).Now(); }

void StoreNow() {
  Prefs().SetString(ConsString::TimeCloseCheckRewardTimeLogin, FormatGeneral(Now()));
}

}  // namespace

void LoginTimeReward::Start() {
  GameObject* root = gameObject();
  _panel = Handle<GameObject>(root->FindDeep("PopupPanel"));
  // The listeners hold a handle instead of `this`, so a click after the component is gone finds
  // null and does nothing.
  Handle<LoginTimeReward> self(this);
  if (Button* plain = ButtonUnder(root, "ReceiveRewardBtn"))
    plain->onClick.AddListener([self] {
      if (LoginTimeReward* reward = self.Get()) reward->ReceiveWard(1);
    });
  if (Button* ads = ButtonUnder(root, "ReceiveRewardByAdsBtn"))
    ads->onClick.AddListener([self] {
      if (LoginTimeReward* reward = self.Get()) reward->ReceiveRewardByAds();
    });
  CheckReward();
}

void LoginTimeReward::OnApplicationPause(bool paused) {
  if (!paused) CheckReward();
}

void LoginTimeReward::CheckReward() {
  if (!RewardAds::IsReady()) return;
  const std::optional<DateTime> last =
      ParseGeneral(Prefs().GetString(ConsString::TimeCloseCheckRewardTimeLogin, ""));
  // A moment stored at 09:00 opens the popup at 12:00 exactly, but not at 11:59. With no readable
  // moment the popup stays shut and this check only starts the count.
  if (last && (Now() - *last).TotalHours() >= kPauseHours)
    if (GameObject* panel = _panel.Get()) {
      panel->SetActive(true);
      motion::PopOpen(panel);
    }
  // Must follow the comparison, or the measured pause would be about zero. It runs even when the
  // popup opens, so ignoring the offer also restarts the three hours.
  StoreNow();
}

// The counters are paid at once and only the effects wait, so leaving the screen early costs no
// reward. A multiplier of 3 pays 3000 coins, 15 hammers and 15 dice.
void LoginTimeReward::ReceiveWard(int multiplier) {
  const int coins = kCoins * multiplier;
  const int hammers = kHammers * multiplier;
  const int dice = kDice * multiplier;
  reward_payment::AddToCounter(RewardType::Coin, coins);
  reward_payment::AddToCounter(RewardType::Hammer, hammers);
  reward_payment::AddToCounter(RewardType::Dice, dice);
  ShowEffectLater(kCoinEffectDelay, RewardType::Coin, coins);
  ShowEffectLater(kHammerEffectDelay, RewardType::Hammer, hammers);
  ShowEffectLater(kDiceEffectDelay, RewardType::Dice, dice);
  if (GameObject* panel = _panel.Get()) panel->SetActive(false);
  // Restarts the pause from the moment of taking, which keeps it in step with the reminder
  // scheduled below.
  StoreNow();
  if (LocalPushNotification* notifications = LocalPushNotification::Instance())
    notifications->SendNotificationWithTime(kReminderText, kReminderText, kReminderHours);
}

void LoginTimeReward::ShowEffectLater(double delay, RewardType type, int amount) {
  Handle<LoginTimeReward> self(this);
  Invoke(delay, [self, type, amount] {
    // The effect is shown on this component's own object, because the panel has been hidden by
    // then.
    if (LoginTimeReward* reward = self.Get())
      EffectSpinWheel::Show(reward->gameObject(), type, amount);
  });
}

void LoginTimeReward::ReceiveRewardByAds() {
  Handle<LoginTimeReward> self(this);
  RewardAds::Ask(
      [self] {
        if (LoginTimeReward* reward = self.Get()) reward->ReceiveWard(kAdsMultiplier);
        RewardAds::LogSuccess(kAdsPosition);
      },
      [self] {
        // When the advertisement does not pay, the player still gets the plain reward, the same as
        // from the other button.
        if (LoginTimeReward* reward = self.Get()) reward->ReceiveWard(1);
        // This offer logs a video that did not pay as seen online, whatever the connection.
        Tracker::LogEvent(AdStatusRecord(Feature_AD_STATUS::ACTION_NAME::_ads_reward, kAdsPosition,
                                         Feature_AD_STATUS::STATUS_RESULT::_fail,
                                         Feature_AD_STATUS::STATUS_INTERNET::_yes));
      });
}

}  // namespace pq
