#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pq {

enum class AdKind { RewardedVideo, Interstitial, Banner };

/// One paid impression, as the mediation service reports it.
struct AdImpression {
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::optional<double> revenue;  ///< absent when the service does not know it
};

/// What the mediation service tells the game. Every callback runs on the main thread, from
/// the frame loop; none runs inside the call that caused it unless stated.
struct AdsMediationEvents {
  std::function<void()> rewardEarned;
  std::function<void()> videoOpened;
  std::function<void()> videoClosed;
  std::function<void()> interstitialClosed;
  std::function<void(const AdImpression&)> impression;
  std::function<void()> bannerLoaded;
  std::function<void(int code, const std::string& description)> bannerLoadFailed;
  std::function<void()> bannerClicked;
  std::function<void()> bannerPresented;
  std::function<void()> bannerDismissed;
  std::function<void()> bannerLeftApplication;
};

/// The advertisement mediation service: rewarded videos, interstitials and a banner.
class AdsMediation {
 public:
  virtual ~AdsMediation() = default;

  /// Starts the service. An application key that is not 8 hexadecimal characters is refused:
  /// the service stays uninitialised and never has an advertisement ready.
  virtual bool Init(const std::string& appKey, const std::vector<AdKind>& kinds) = 0;
  virtual bool IsInitialized() const = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Plays a rewarded video when one is available; opened, reward and closed events follow.
  virtual void ShowRewardedVideo() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  /// Loads a banner of the standard size at the bottom of the screen.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShown() const = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  AdsMediationEvents events;
};

/// True for exactly 8 hexadecimal characters.
bool IsValidAdsAppKey(const std::string& key);

}  // namespace pq
