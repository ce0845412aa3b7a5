#pragma once

#include <functional>
#include <string>

#include "platform/sdk/ads_mediation.h"

namespace pq {

/// How the local stand-in fills requests.
struct AdsStandInSettings {
  /// "always", "never", or a probability from 0 to 1 written as a number (e.g. "0.7").
  std::string fill = "always";
  double loadDelaySeconds = 0.0;   ///< real seconds from a load to a ready advertisement
  double videoSeconds = 3.0;       ///< length of a video or an interstitial
  /// Headless: a video ends by itself after its length and earns its reward. In the window
  /// the player closes it once the countdown is over.
  bool autoFinish = true;
};

/// The state of the advertisement on screen, for whoever draws it.
struct AdPresentation {
  enum class Kind { None, RewardedVideo, Interstitial };
  Kind kind = Kind::None;
  double remainingSeconds = 0.0;  ///< countdown; the close button appears at 0
};

/// A mediation service that really works on a desktop: a shown advertisement covers the game
/// with a full-screen panel and a countdown. Advance it once per frame with real time.
class AdsStandIn final : public AdsMediation {
 public:
  /// `random01` draws a number in [0, 1] for probabilistic fill; `log` takes one line.
  AdsStandIn(AdsStandInSettings settings, std::function<float()> random01,
             std::function<void(const std::string&)> log);

  bool Init(const std::string& appKey, const std::vector<AdKind>& kinds) override;
  bool IsInitialized() const override { return _initialized; }
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  bool IsBannerShown() const override { return _bannerShown; }
  void OnApplicationPause(bool paused) override { _paused = paused; }

  /// Moves loading and the playing advertisement on by `realSeconds`.
  void Advance(double realSeconds);
  const AdPresentation& Presentation() const { return _presentation; }
  /// The player closes the advertisement on screen; a rewarded video earns its reward only
  /// once its countdown is over.
  void CloseByPlayer();

  // --- scripted control (tests and the headless script) --------------------------------------
  enum class Override { None, Ready, Unavailable };
  void SetRewardedOverride(Override o) { _rewardedOverride = o; }
  void SetInterstitialOverride(Override o) { _interstitialOverride = o; }
  /// Ends the advertisement that is playing now, with (`reward`) or without its reward.
  /// Returns false when none is playing.
  bool FinishPlaying(bool reward);
  bool IsPaused() const { return _paused; }
  int ShownCount(AdPresentation::Kind kind) const;

 private:
  bool Fills();
  void EndPlaying(bool reward);
  void Impression(const std::string& unit, const std::string& instance);

  AdsStandInSettings _settings;
  std::function<float()> _random01;
  std::function<void(const std::string&)> _log;
  bool _initialized = false;
  bool _paused = false;
  // A load in progress counts down; a filled load makes the advertisement ready.
  double _rewardedLoading = -1.0;
  bool _rewardedReady = false;
  double _interstitialLoading = -1.0;
  bool _interstitialReady = false;
  bool _bannerLoaded = false;
  bool _bannerShown = false;
  Override _rewardedOverride = Override::None;
  Override _interstitialOverride = Override::None;
  AdPresentation _presentation;
  int _shownRewarded = 0;
  int _shownInterstitial = 0;
};

}  // namespace pq
