#include "services/ads_script_steps.h"

#include "platform/clock/date_format.h"
#include "platform/engine/runtime.h"
#include "platform/headless/script.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/sdk/service_log.h"
#include "platform/sdk/social.h"
#include "services/ads_services.h"
#include "services/service_hub.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pq {
namespace {

constexpr float kTimeScaleTolerance = 1e-4f;

AdsStandIn& StandIn(ScriptRunner& r) {
  return r.GetRuntime().Service<AdsServices>().GetAdsStandIn();
}

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void AddAdsStep(ScriptRunner& runner) {
  runner.RegisterStep(
      "ads", "ads rewarded|interstitial ready|unavailable | ads finish reward|close",
      [](const StepArgs& args) -> StepAction {
        args.Expect(2);
        const std::string& what = args.Choice(0, {"rewarded", "interstitial", "finish"});
        if (what == "finish") {
          bool reward = args.Choice(1, {"reward", "close"}) == "reward";
          return [reward](ScriptRunner& r) {
            if (!StandIn(r).FinishPlaying(reward)) r.Fail("no advertisement is on screen");
          };
        }
        auto state = args.Choice(1, {"ready", "unavailable"}) == "ready"
                         ? AdsStandIn::Override::Ready
                         : AdsStandIn::Override::Unavailable;
        if (what == "rewarded")
          return [state](ScriptRunner& r) { StandIn(r).SetRewardedOverride(state); };
        return [state](ScriptRunner& r) { StandIn(r).SetInterstitialOverride(state); };
      });
}

void AddExpectSteps(ScriptRunner& runner) {
  runner.RegisterStep("expect-timescale", "expect-timescale VALUE",
                      [](const StepArgs& args) -> StepAction {
                        args.Expect(1);
                        double want = args.Number(0);
                        return [want](ScriptRunner& r) {
                          float scale = r.GetRuntime().time.timeScale;
                          if (std::fabs(scale - want) > kTimeScaleTolerance)
                            r.Fail("the time scale is " + NumberText(scale));
                        };
                      });
  runner.RegisterStep("expect-banner", "expect-banner shown|hidden",
                      [](const StepArgs& args) -> StepAction {
                        args.Expect(1);
                        bool want = args.Choice(0, {"shown", "hidden"}) == "shown";
                        return [want](ScriptRunner& r) {
                          bool shown = StandIn(r).IsBannerShown();
                          if (shown != want)
                            r.Fail(std::string("the banner is ") + (shown ? "shown" : "hidden"));
                        };
                      });
  runner.RegisterStep(
      "expect-notifications", "expect-notifications COUNT [first=YYYY-MM-DD HH:MM]",
      [](const StepArgs& args) -> StepAction {
        args.Expect(1, 3);
        long long count = args.NonNegativeInteger(0);
        std::string first;
        if (args.Count() >= 2) {
          // Written as one quoted word or as the date and the time apart.
          first = args.Word(1);
          if (args.Count() == 3) first += " " + args.Word(2);
          const std::string prefix = "first=";
          if (first.rfind(prefix, 0) != 0)
            args.Fail("expected first=YYYY-MM-DD HH:MM, got \"" + first + "\"");
          first = first.substr(prefix.size());
          if (!ParseIso(first + ":00"))
            args.Fail("bad moment \"" + first + "\" (YYYY-MM-DD HH:MM)");
        }
        return [count, first](ScriptRunner& r) {
          auto scheduled = r.GetRuntime().Service<ServiceHub>().GetServiceLog().Notifications();
          if (static_cast<long long>(scheduled.size()) != count) {
            r.Fail(std::to_string(scheduled.size()) + " notifications are scheduled");
            return;
          }
          if (first.empty()) return;
          if (scheduled.empty()) {
            r.Fail("no notification is scheduled");
            return;
          }
          // The stored moments read "YYYY-MM-DD HH:MM:SS", so text order is time order.
          auto earliest = std::min_element(
              scheduled.begin(), scheduled.end(),
              [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
          if (earliest->fireTime.compare(0, first.size(), first) != 0)
            r.Fail("the first notification is due at " + earliest->fireTime);
        };
      });
}

void AddSocialStep(ScriptRunner& runner) {
  runner.RegisterStep("social", "social overlay shown|hidden",
                      [](const StepArgs& args) -> StepAction {
                        args.Expect(2);
                        args.Choice(0, {"overlay"});
                        bool shown = args.Choice(1, {"shown", "hidden"}) == "shown";
                        return [shown](ScriptRunner& r) {
                          r.GetRuntime().Service<ServiceHub>().GetSocial().SimulateOverlay(shown);
                        };
                      });
}

}  // namespace

void RegisterAdsScriptSteps(ScriptRunner& runner) {
  AddAdsStep(runner);
  AddExpectSteps(runner);
  AddSocialStep(runner);
}

}  // namespace pq
