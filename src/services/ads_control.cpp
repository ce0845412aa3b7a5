#include "services/ads_control.h"

#include "core/counter.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "core/scene_flow.h"
#include "core/singleton.h"
#include "platform/audio/audio_player.h"
#include "platform/clock/date_format.h"
#include "platform/clock/local_clock.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ads_mediation.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/social.h"
#include "services/ads_services.h"
#include "services/service_hub.h"
#include "services/tracker.h"

#include <charconv>
#include <cstddef>

namespace pq {
namespace {

constexpr const char* kAppKeySetting = "ads/appKey";
constexpr double kHideBannerAfterSeconds = 0.5;
constexpr double kFirstInterstitialAfterSeconds = 4.0;
constexpr double kReadFrequencyAfterSeconds = 5.0;

using AdAction = Feature_AD_STATUS::ACTION_NAME;
using AdResult = Feature_AD_STATUS::STATUS_RESULT;
using AdInternet = Feature_AD_STATUS::STATUS_INTERNET;

/// Revenue as plain decimal text, the shortest that reads back to the same value
/// ("0.0125", never "1.25e-02").
std::string RevenueText(double revenue) {
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, revenue, std::chars_format::fixed);
  if (result.ec != std::errc()) return "";
  return std::string(text, result.ptr);
}

/// The lifetime counts of earned rewards that are milestones.
std::optional<ML_EVENT_TYPE> RewardMilestone(int count) {
  switch (count) {
    case 5:
      return ML_EVENT_TYPE::Feature_selected_ads_reward_5;
    case 7:
      return ML_EVENT_TYPE::Feature_selected_ads_reward_7;
    case 10:
      return ML_EVENT_TYPE::Feature_selected_ads_reward_10;
    default:
      return std::nullopt;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<int> ParseInterFrequency(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  int value = 0;
  auto result = std::from_chars(text.data() + begin, text.data() + end, value);
  if (result.ec != std::errc() || result.ptr != text.data() + end || value < 1) return std::nullopt;
  return value;
}

AdsControl* AdsControl::instance() { return SingletonInstance<AdsControl>(); }

void AdsControl::Bind(FieldReader& fields) {
  if (fields.Has("_isDebug")) fields.Read("_isDebug", _isDebug);
}

void AdsControl::Awake() {
  if (!ClaimSingleton(*this, CopyRemoval::WholeObject)) {
    _isCopy = true;
    return;
  }
  ACtionT = nullptr;
  Master::SetRewardReadyCheck([] {
    AdsControl* ads = instance();
    return ads && ads->IsRewardReady();
  });
  Runtime& rt = Runtime::Current();
  idAds = rt.settings.String(kAppKeySetting);
  rt.Service<ServiceHub>().GetSocial().Initialize();
  // Every level started from the home screen is played with the banner up; the ways home
  // from a level hide it again.
  rt.Service<SceneFlowHooks>().levelStarting = [] {
    if (AdsControl* ads = AdsControl::instance()) ads->ShowBanner();
  };
}

void AdsControl::Start() {
  if (_isCopy) return;
  countInterAds = 0;
  AdsMediation& ads = Mediation();
  ads.Init(idAds, {AdKind::RewardedVideo, AdKind::Interstitial, AdKind::Banner});
  RegisterEvents();
  ads.LoadBanner();
  // The delayed steps are hosted here rather than by the scene's Master: the first scene is
  // replaced after its first frame, and its Master with it, long before 0.5 s have passed.
  Master::WaitAndDo(
      kHideBannerAfterSeconds, [this] { HideBanner(); }, this);
  Invoke(kFirstInterstitialAfterSeconds, [this] { Mediation().LoadInterstitial(); });
  Master::WaitAndDo(
      kReadFrequencyAfterSeconds, [this] { ReadRemoteFrequency(); }, this);
}

void AdsControl::OnDestroy() {
  if (_isCopy) return;
  Runtime* rt = Runtime::CurrentOrNull();
  if (SceneFlowHooks* hooks = rt ? rt->FindService<SceneFlowHooks>() : nullptr)
    hooks->levelStarting = nullptr;
  if (!_registered) return;
  if (AdsServices* services = rt ? rt->FindService<AdsServices>() : nullptr)
    services->GetAds().events = {};
  _registered = false;
}

AdsMediation& AdsControl::Mediation() const {
  return Runtime::Current().Service<AdsServices>().GetAds();
}

void AdsControl::RegisterEvents() {
  Handle<AdsControl> self(this);
  auto with = [self](void (AdsControl::*handler)()) {
    return [self, handler] {
      if (AdsControl* c = self.Get()) (c->*handler)();
    };
  };
  AdsMediationEvents& events = Mediation().events;
  events.rewardEarned = with(&AdsControl::OnRewardEarned);
  events.videoOpened = with(&AdsControl::OnVideoOpened);
  events.videoClosed = with(&AdsControl::OnVideoClosed);
  events.interstitialClosed = [self] {
    if (AdsControl* c = self.Get()) c->Mediation().LoadInterstitial();
  };
  events.impression = [self](const AdImpression& impression) {
    if (AdsControl* c = self.Get()) c->OnImpression(impression);
  };
  // Banner events only go to the debug log.
  auto debug = [](const std::string& line) {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->log.Debug(line);
  };
  events.bannerLoaded = [debug] { debug("ads: banner loaded"); };
  events.bannerLoadFailed = [debug](int code, const std::string& description) {
    debug("ads: banner failed to load (code " + std::to_string(code) + ": " + description + ")");
  };
  events.bannerClicked = [debug] { debug("ads: banner clicked"); };
  events.bannerPresented = [debug] { debug("ads: banner presented its screen"); };
  events.bannerDismissed = [debug] { debug("ads: banner dismissed its screen"); };
  events.bannerLeftApplication = [debug] { debug("ads: banner left the application"); };
  _registered = true;
}

bool AdsControl::IsRewardReady() const {
  return _isDebug || Mediation().IsRewardedVideoAvailable();
}

void AdsControl::PlayDelegateRewardVideo(std::function<void()> _action,
                                         std::function<void()> _actionF) {
  ACtionT = std::move(_action);
  if (IsRewardReady()) {
    Mediation().ShowRewardedVideo();
    return;
  }
  if (_actionF) _actionF();
}

void AdsControl::OnVideoOpened() {
  Runtime& rt = Runtime::Current();
  rt.time.timeScale = 0.0f;
  rt.Service<AudioPlayer>().PauseAll();
}

void AdsControl::OnVideoClosed() {
  Runtime& rt = Runtime::Current();
  rt.time.timeScale = 1.0f;
  rt.Service<AudioPlayer>().ResumeAll();
}

void AdsControl::OnRewardEarned() {
  Invoke(
      kRewardDelaySeconds,
      [this] {
        // Taken out before it runs, so a new request made by the action itself is kept.
        std::function<void()> action = std::move(ACtionT);
        ACtionT = nullptr;
        if (action) action();
      },
      /*realTime=*/true);
  const int count = OneMore(GameDataManager::AmountViewAdsReward());
  GameDataManager::SetAmountViewAdsReward(count);
  if (auto milestone = RewardMilestone(count)) Tracker::LogEventML(*milestone);
}

void AdsControl::ShowInterstitial(const std::string& adPosition) {
  ++countInterAds;
  if (countInterAds < _frequency && adPosition != kPositionGameOver) return;
  AdsMediation& ads = Mediation();
  if (ads.IsInterstitialReady()) {
    ads.ShowInterstitial();
    countInterAds = 0;
    Tracker::LogEvent(
        AdStatusRecord(AdAction::_force_ads, adPosition, AdResult::_succeed, AdInternet::_yes));
    return;
  }
  ads.LoadInterstitial();
  const AdInternet internet = Master::isInternetConnected() ? AdInternet::_yes : AdInternet::_no;
  Tracker::LogEvent(AdStatusRecord(AdAction::_force_ads, adPosition, AdResult::_fail, internet));
}

void AdsControl::ShowBanner() { Mediation().DisplayBanner(); }

void AdsControl::HideBanner() { Mediation().HideBanner(); }

void AdsControl::OnApplicationPause(bool paused) {
  if (_isCopy) return;
  Runtime& rt = Runtime::Current();
  Mediation().OnApplicationPause(paused);
  const DateTime now = LocalClock(rt).Now();
  if (paused) {
    _timeOut = FormatDateTime(now);
    return;
  }
  if (_timeOut.empty()) return;
  auto since = ParseDateTime(_timeOut);
  if (since && (now - *since).TotalMinutes() >= kResumeAfterMinutes)
    ShowInterstitial(kPositionResumeGame);
}

void AdsControl::OnImpression(const AdImpression& impression) {
  Feature_AD_IMPRESSION record;
  record.ad_platform = "android";
  record.ad_source = impression.adNetwork;
  record.ad_unit_name = impression.adUnit;
  record.ad_format = impression.instanceName;
  record.currency = "USD";
  record.value = impression.revenue ? RevenueText(*impression.revenue) : std::string();
  Tracker::LogEvent(record);
}

void AdsControl::ReadRemoteFrequency() {
  Runtime& rt = Runtime::Current();
  const std::string text = rt.Service<ServiceHub>().GetRemoteConfig().GetString(kInterFrequencyKey);
  _frequency = 1;
  if (text.empty()) return;
  if (auto frequency = ParseInterFrequency(text)) {
    _frequency = *frequency;
    return;
  }
  rt.log.Warning(
      std::string("ads: remote ") + kInterFrequencyKey + " \"" + text +
      "\" is not a whole number of 1 or more; every interstitial request stays eligible");
}

}  // namespace pq
