// Renders the daily calendar, the welcome-back reward and the league list offscreen (into
// $PINQUEST_SCREENSHOT_DIR, e.g. docs/screenshots), so their layout can be looked at.
#include "core/common.h"
#include "core/encodings/league_list_codec.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/scroll_rect.h"
#include "rewards/home_rewards_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pq::rewards_test {
namespace {

// Draws three home-screen popups to image files and checks only that each file was written, not
// what it looks like. One test makes three visits, and before each it sets the saved values so
// that the wanted popup is the one to open. The fixture's hook is not overridden here, so those
// values reach the visit unchanged.
class RewardsScreenshots : public testing::RewardsScenario {
 protected:
  void Shoot(const std::string& name) {
    std::string error;
    const auto file = testing::ScreenshotPath(name);
    EXPECT_TRUE(RenderScreenshot(h.s.runtime(), file, &error)) << name << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
  }
};

TEST_F(RewardsScreenshots, TheDailyCalendarTheWelcomeBackRewardAndTheLeagueDraw) {
  h.s.SetPref("CurrentDayReceiveReward", 3);
  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "");
  VisitAt("2026-03-07 10:00:00");
  Shoot("daily_reward");

  // Today's daily reward now counts as taken, and the stored moment lies four hours back, enough
  // for the welcome-back popup.
  h.s.SetPref("DayReceiveDailyReward", "03/07/2026");
  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "3/7/2026 6:00:00 AM");
  VisitAt("2026-03-07 10:00:00");
  Shoot("login_reward");

  h.s.SetPref("TimeCloseCheckRewardTimeLogin", "");
  Common::LeagueScore() = 14;
  VisitAt("2026-03-07 10:30:00", false);
  // The list opens half a second into the visit, so the visit's own 0.7 s leaves it still growing.
  h.s.Wait(0.7);
  Shoot("league");
  if (GameObject* view = Node("LeagueCanvas", "WarpView"))
    if (ScrollRect* scroll = view->GetComponent<ScrollRect>())
      scroll->SetScroll(scroll->MaxScroll());
  h.s.Frames(2);
  Shoot("league_pinned");
}

}  // namespace
}  // namespace pq::rewards_test
