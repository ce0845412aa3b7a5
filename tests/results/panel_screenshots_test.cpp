// Renders each win and failure panel offscreen (into $PINQUEST_SCREENSHOT_DIR, e.g.
// docs/screenshots), so the layout can be looked at; a panel that draws nothing fails.

#include "platform/sdl/screenshot.h"
#include "results/level_fixture.h"
#include "results/win_popup.h"

#include <gtest/gtest.h>

namespace pq::testing {
namespace {

/// Game seconds for a panel to finish opening.
constexpr double kOpened = 0.35;

void Shoot(LevelScenario& g, const std::string& name) {
  std::string error;
  const auto file = ScreenshotPath(name);
  EXPECT_TRUE(RenderScreenshot(g.s.runtime(), file, &error)) << name << ": " << error;
  EXPECT_TRUE(std::filesystem::exists(file)) << name;
}

TEST(PanelScreenshots, EachPanelOfALevelDraws) {
  {
    LevelScenario g;
    g.Play(7, 7);
    g.s.Wait(3.0);
    Shoot(g, "level_bar");
    g.Lose();
    g.s.Wait(2.1 + kOpened);
    Shoot(g, "failure_panel");
  }
  {
    LevelScenario g;
    GameDataManager::SetCurProgressPackGame(3.0f);
    g.Ads("rewarded ready");
    g.Play(4, 4);
    g.Win();
    g.s.Wait(2.1 + kOpened);  // the card is up, coins and confetti still in the air
    Shoot(g, "result_panel");
    g.s.Wait(2.0);
    Shoot(g, "reward_pack_panel");
  }
  {
    LevelScenario g;
    GameDataManager::SetCurProgressAppearHammer(5);
    g.Play(4, 4);
    g.Win();
    g.s.Wait(2.1 + kOpened);
    Shoot(g, "hammer_panel");
  }
  {
    LevelScenario g;
    g.s.SetPref("RateInt", 2);
    g.Play(4, 4);
    g.s.Wait(kOpened);
    Shoot(g, "rate_prompt");
  }
}

}  // namespace
}  // namespace pq::testing
