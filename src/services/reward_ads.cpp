/*
 * Forwards advertisement requests to the ads control and status records to the tracker, keeping no
 * state of its own. The ads control is looked up again on each call, so in a game without one a
 * reward request answers with `onNoAd`, readiness is false, and interstitial and banner calls do
 * nothing. The node helpers pass null along in the same way, so lookups can be chained without
 * checks.
 */
#include "services/reward_ads.h"

#include "core/master.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "services/ads_control.h"
#include "services/tracker.h"
#include "services/tracker_records.h"

namespace pq {

void RewardAds::Ask(std::function<void()> onReward, std::function<void()> onNoAd) {
  AdsControl* ads = AdsControl::instance();
  // `onNoAd` runs here before `Ask` returns, so the caller's state must be ready for it by then.
  // An empty callback is skipped, since calling an empty std::function throws.
  if (!ads) {
    if (onNoAd) onNoAd();
    return;
  }
  ads->PlayDelegateRewardVideo(std::move(onReward), std::move(onNoAd));
}

bool RewardAds::IsReady() {
  AdsControl* ads = AdsControl::instance();
  return ads && ads->IsRewardReady();
}

void RewardAds::LogSuccess(const std::string& position) {
  Tracker::LogEvent(RewardedAdPaidRecord(position));
}

void RewardAds::LogFailure(const std::string& position) {
  // Connectivity is read when the failure is logged, not when the advertisement was asked for.
  const auto internet = Master::isInternetConnected() ? Feature_AD_STATUS::STATUS_INTERNET::_yes
                                                      : Feature_AD_STATUS::STATUS_INTERNET::_no;
  Tracker::LogEvent(AdStatusRecord(Feature_AD_STATUS::ACTION_NAME::_ads_reward, position,
                                   Feature_AD_STATUS::STATUS_RESULT::_fail, internet));
}

void RewardAds::ShowInterstitial(const std::string& position) {
  if (AdsControl* ads = AdsControl::instance()) ads->ShowInterstitial(position);
}

void RewardAds::HideBanner() {
  if (AdsControl* ads = AdsControl::instance()) ads->HideBanner();
}

void RewardAds::PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

GameObject* NodeUnder(GameObject* root, const std::string& name) {
  return root ? root->FindDeep(name) : nullptr;
}

Button* ButtonUnder(GameObject* root, const std::string& name) {
  GameObject* node = NodeUnder(root, name);
  return node ? node->GetComponent<Button>() : nullptr;
}

void SetShown(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace pq
