#pragma once

#include "platform/engine/component.h"

#include <functional>
#include <optional>
#include <string>

namespace pq {

class AdsMediation;
struct AdImpression;

/// The one component that talks to the ads mediation service: it starts the service, keeps
/// the banner, paces interstitials and runs rewarded videos for every feature that pays a
/// reward for watching one. Long-lived: the first one becomes `instance()` and survives every
/// scene change; a later copy removes its whole object before it does anything.
///
/// Start-up, counted from its first frame: the service is started with `idAds` (the setting
/// "ads/appKey"; a key that is not 8 hexadecimal characters is refused and no advertisement is
/// ever ready) and a banner is loaded; the banner is hidden after 0.5 s, the first interstitial
/// loaded after 4 s, and the remote "ads_inter_frequency" read after 5 s, all in game time.
///
/// While a rewarded video is on screen the game's time scale is 0 and all sound is held.
///
/// Authored field: "_isDebug" (bool, default false): every rewarded advertisement counts as
/// ready, so the game offers every advertisement button at once; showing still depends on the
/// service.
class AdsControl final : public Component {
 public:
  /// Interstitial positions this component uses itself or treats specially.
  static constexpr const char* kPositionGameOver = "game_over";
  static constexpr const char* kPositionResumeGame = "resume_game";
  /// The remote setting that paces interstitials.
  static constexpr const char* kInterFrequencyKey = "ads_inter_frequency";
  /// Minutes in the background after which coming back asks for an interstitial.
  static constexpr double kResumeAfterMinutes = 2.0;
  /// Real seconds between the reward event and the reward action.
  static constexpr double kRewardDelaySeconds = 0.2;

  /// The live component; null before the first one or once it is gone.
  static AdsControl* instance();

  /// The reward action of the latest rewarded request, until the reward arrives.
  std::function<void()> ACtionT;
  /// Interstitial requests since the last interstitial shown; never stored.
  int countInterAds = 0;
  /// The mediation application key (setting "ads/appKey").
  std::string idAds;

  /// True with `_isDebug`; otherwise whether the service has a rewarded video ready.
  bool IsRewardReady() const;
  /// Asks for a rewarded video. `_action` replaces any pending reward action and runs 0.2 s of
  /// real time after the service reports the reward (even while the time scale is 0). When no
  /// video is ready, `_actionF` runs at once, before this call returns. A video closed without
  /// its reward runs neither.
  void PlayDelegateRewardVideo(std::function<void()> _action, std::function<void()> _actionF);
  /// Asks for an interstitial at `adPosition` (never empty). Only every `_frequency`-th request
  /// since the last shown one is eligible, a "game_over" request always; an eligible request
  /// shows the interstitial when one is ready, otherwise asks for a load and leaves the count,
  /// so the next request is eligible again. Eligible requests are reported to analytics.
  void ShowInterstitial(const std::string& adPosition);
  /// Displays the loaded banner at the bottom of the screen.
  void ShowBanner();
  void HideBanner();

  /// The interstitial pacing period: 1 until the remote setting has been read.
  int Frequency() const { return _frequency; }
  /// When the game last went to the background, as "MM/dd/yyyy HH:mm:ss" ("" before that).
  const std::string& TimeOut() const { return _timeOut; }
  bool IsDebug() const { return _isDebug; }

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  AdsMediation& Mediation() const;
  void RegisterEvents();
  void ReadRemoteFrequency();
  void OnVideoOpened();
  void OnVideoClosed();
  void OnRewardEarned();
  void OnImpression(const AdImpression& impression);

  int _frequency = 1;
  std::string _timeOut;
  bool _isDebug = false;
  /// A later copy that is removing itself: it touches nothing.
  bool _isCopy = false;
  /// This one's handlers are installed on the service (cleared when it goes).
  bool _registered = false;
};

/// Reads the remote "ads_inter_frequency" text as a pacing period: a decimal integer of 1 or
/// more, blanks around it allowed. Empty for any other text.
std::optional<int> ParseInterFrequency(const std::string& text);

}  // namespace pq
