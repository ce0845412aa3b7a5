/*
 * Simulates a mediation service with timers: a load counts down to a fill decision, and a shown
 * advertisement counts down to its end. `Init` must accept a key before loads start; after that
 * `Advance` drives the countdowns, and the availability checks gate the show methods. Rewarded
 * videos reload by themselves, while interstitials and banners wait for a load call. Both
 * full-screen kinds share `_presentation`, so one blocks the other, and both end through
 * `EndPlaying`.
 */
#include "platform/sdk/ads_stand_in.h"

#include <cctype>
#include <cstdlib>

namespace pq {

bool IsValidAdsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

AdsStandIn::AdsStandIn(AdsStandInSettings settings, std::function<float()> random01,
                       std::function<void(const std::string&)> log)
    : _settings(std::move(settings)), _random01(std::move(random01)), _log(std::move(log)) {}

bool AdsStandIn::Init(const std::string& appKey, const std::vector<AdKind>& kinds) {
  if (!IsValidAdsAppKey(appKey)) {
    if (_log) _log("ads: application key refused (expected 8 hexadecimal characters); no advertisements");
    _initialized = false;
    return false;
  }
  _initialized = true;
  // Only rewarded videos start loading here. A delay of 0 still counts as a load in progress,
  // settled by a later `Advance`; -1 means no load.
  for (AdKind k : kinds)
    if (k == AdKind::RewardedVideo) _rewardedLoading = _settings.loadDelaySeconds;
  return true;
}

// With fill "0.7" a draw of 0.5 fills and 0.9 does not. Text that does not start with a number
// counts as a fill, as does a missing `_random01`.
bool AdsStandIn::Fills() {
  if (_settings.fill == "always") return true;
  if (_settings.fill == "never") return false;
  char* end = nullptr;
  double p = std::strtod(_settings.fill.c_str(), &end);
  if (end == _settings.fill.c_str()) return true;
  return _random01 ? _random01() < p : true;
}

bool AdsStandIn::IsRewardedVideoAvailable() const {
  if (!_initialized || _presentation.kind != AdPresentation::Kind::None) return false;
  // An override replaces only the loaded state: it cannot get past the check above.
  if (_rewardedOverride != Override::None) return _rewardedOverride == Override::Ready;
  return _rewardedReady;
}

void AdsStandIn::Impression(const std::string& unit, const std::string& instance) {
  if (events.impression) events.impression({unit, "house", instance, 0.0125});
}

void AdsStandIn::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) return;
  _rewardedReady = false;
  _rewardedLoading = _settings.loadDelaySeconds;  // the next one starts loading at once
  _presentation = {AdPresentation::Kind::RewardedVideo, _settings.videoSeconds};
  ++_shownRewarded;
  if (events.videoOpened) events.videoOpened();
  Impression("rewarded_video", "house_rewarded");
}

void AdsStandIn::LoadInterstitial() {
  if (!_initialized || _interstitialReady || _interstitialLoading >= 0.0) return;
  _interstitialLoading = _settings.loadDelaySeconds;
  // With no delay the load is settled inside this call, so `IsInterstitialReady` can be true right
  // after it.
  if (_interstitialLoading <= 0.0) Advance(0.0);
}

bool AdsStandIn::IsInterstitialReady() const {
  if (!_initialized || _presentation.kind != AdPresentation::Kind::None) return false;
  if (_interstitialOverride != Override::None) return _interstitialOverride == Override::Ready;
  return _interstitialReady;
}

void AdsStandIn::ShowInterstitial() {
  if (!IsInterstitialReady()) return;
  _interstitialReady = false;
  _presentation = {AdPresentation::Kind::Interstitial, _settings.videoSeconds};
  ++_shownInterstitial;
  Impression("interstitial", "house_interstitial");
}

void AdsStandIn::LoadBanner() {
  if (!_initialized) {
    if (events.bannerLoadFailed) events.bannerLoadFailed(508, "mediation not initialised");
    return;
  }
  _bannerLoaded = true;
  if (events.bannerLoaded) events.bannerLoaded();
}

void AdsStandIn::DisplayBanner() {
  if (!_bannerLoaded) return;
  // Raised only on the change from hidden to shown, and before the flag changes, so a handler
  // still sees `IsBannerShown` as false.
  if (!_bannerShown && events.bannerPresented) events.bannerPresented();
  _bannerShown = true;
}

void AdsStandIn::HideBanner() {
  if (_bannerShown && events.bannerDismissed) events.bannerDismissed();
  _bannerShown = false;
}

void AdsStandIn::Advance(double realSeconds) {
  if (_rewardedLoading >= 0.0) {
    _rewardedLoading -= realSeconds;
    if (_rewardedLoading <= 0.0) {
      _rewardedLoading = -1.0;
      _rewardedReady = Fills();
      // With a load delay of 0 the next attempt comes after 5 seconds. An unfilled interstitial
      // has no such retry and stays idle until `LoadInterstitial` is called again.
      if (!_rewardedReady) _rewardedLoading = _settings.loadDelaySeconds + 5.0;  // try again later
    }
  }
  if (_interstitialLoading >= 0.0) {
    _interstitialLoading -= realSeconds;
    if (_interstitialLoading <= 0.0) {
      _interstitialLoading = -1.0;
      _interstitialReady = Fills();
    }
  }
  if (_presentation.kind != AdPresentation::Kind::None && _presentation.remainingSeconds > 0.0) {
    _presentation.remainingSeconds -= realSeconds;
    if (_presentation.remainingSeconds <= 0.0) {
      _presentation.remainingSeconds = 0.0;
      if (_settings.autoFinish) EndPlaying(true);
    }
  }
}

void AdsStandIn::CloseByPlayer() {
  if (_presentation.kind == AdPresentation::Kind::None) return;
  // A 3-second video closed after 2 seconds has 1 second left, so it closes without a reward.
  EndPlaying(_presentation.remainingSeconds <= 0.0);
}

bool AdsStandIn::FinishPlaying(bool reward) {
  if (_presentation.kind == AdPresentation::Kind::None) return false;
  EndPlaying(reward);
  return true;
}

void AdsStandIn::EndPlaying(bool reward) {
  AdPresentation::Kind kind = _presentation.kind;
  // Cleared before the events, so handlers already see no advertisement on screen; the local
  // `kind` keeps what the branches below need. The reward comes before the close event.
  _presentation = {};
  if (kind == AdPresentation::Kind::RewardedVideo) {
    if (reward && events.rewardEarned) events.rewardEarned();
    if (events.videoClosed) events.videoClosed();
  } else if (kind == AdPresentation::Kind::Interstitial) {
    if (events.interstitialClosed) events.interstitialClosed();
  }
}

int AdsStandIn::ShownCount(AdPresentation::Kind kind) const {
  return kind == AdPresentation::Kind::RewardedVideo ? _shownRewarded : _shownInterstitial;
}

}  // namespace pq
