// The developers' test panel and the script steps that reach the game's features.
#include "home/test_panel.h"

#include "accessories/accessories_manager.h"
#include "accessories/accessories_shop.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "platform/engine/input.h"
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pq::home_test {
namespace {

using pq::testing::HomeScenario;

/// Runs script lines and hands back how they ended, without turning failures into test
/// failures.
ScriptResult RunQuietly(HomeScenario& h, const std::string& text) {
  // The runner writes into a local stream that is dropped on return, so a caller sees only the
  // exit code and the messages.
  std::ostringstream out;
  return h.s.script().Run(text, "test", out);
}

// The same scenario is first refused and then allowed, so the setting must be read when the panel
// is asked for, not once at the start. The refusal has to name the setting that opens it.
TEST(TestPanel, StaysShutUnlessTheSettingsAllowIt) {
  HomeScenario h;
  ScriptResult refused = RunQuietly(h, "debug-panel\n");
  EXPECT_EQ(refused.exitCode, ScriptRunner::kScriptError);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_NE(refused.messages[0].find("debug/panel"), std::string::npos) << refused.messages[0];
  h.s.runtime().Service<Input>().QueueKeyDown(KeyCode::F9);
  h.s.Frames(2);
  EXPECT_FALSE(h.s.IsActive("TestPanelCard")) << "F9 does nothing for players";

  h.s.runtime().settings.Merge({{"debug", {{"panel", true}}}});
  EXPECT_TRUE(h.s.Run("debug-panel\nexpect-active TestPanelCard true\n").Passed());
  // The step left the panel open, so the first F9 closes it and the second opens it again. The
  // frames in between let the queued key be handled.
  h.s.runtime().Service<Input>().QueueKeyDown(KeyCode::F9);
  h.s.Frames(2);
  EXPECT_FALSE(h.s.IsActive("TestPanelCard")) << "F9 closes it again";
  h.s.runtime().Service<Input>().QueueKeyDown(KeyCode::F9);
  h.s.Frames(2);
  EXPECT_TRUE(h.s.IsActive("TestPanelCard"));
}

TEST(TestPanel, GrantsHammersAPackAndAPetThroughTheShop) {
  HomeScenario h;
  h.s.runtime().settings.Merge({{"debug", {{"panel", true}}}});
  ASSERT_TRUE(h.s.Run("debug-panel\n").Passed());
  auto* panel = h.s.runtime().FindObjectOfType<TestPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(h.s.TapNode("TestHammerBtn"));
  EXPECT_EQ(h.s.PrefInt("Hammer"), TestPanel::kHammers);
  EXPECT_EQ(h.TextOf("hammerText"), std::to_string(TestPanel::kHammers));

  ASSERT_TRUE(h.s.TapNode("TestNextPackBtn"));
  // The choice is read before the pack is given, because giving it moves the choice on to another
  // pack.
  const int pack = panel->ChosenPack();
  ASSERT_GT(pack, 0);
  ASSERT_TRUE(h.s.TapNode("TestGivePackBtn"));
  h.s.Frames(1);
  EXPECT_EQ(h.s.PrefInt("CurPack"), pack);
  EXPECT_EQ(h.s.PrefString("PackStr"), std::to_string(pack));
  auto* shop = h.s.runtime().FindObjectOfType<AccessoriesShop>(true);
  // The store began empty, so the granted pack is the only card, and the shop must show it without
  // having been opened.
  ASSERT_EQ(shop->PackCards().size(), 1u);
  EXPECT_NE(panel->ChosenPack(), pack) << "the choice moves on to a pack not owned";

  const int pet = panel->ChosenPet();
  // Pets count from 0, unlike packs, where the chosen number must be above 0.
  ASSERT_GE(pet, 0);
  ASSERT_TRUE(h.s.TapNode("TestGivePetBtn"));
  h.s.Frames(1);
  EXPECT_EQ(h.s.PrefInt("CurPet"), pet);
  EXPECT_EQ(shop->PetCards().size(), 1u);
}

TEST(TestPanel, JumpsToALockedLevelAndEmptiesTheStore) {
  HomeScenario h;
  h.s.runtime().settings.Merge({{"debug", {{"panel", true}}}});
  // An amount other than the first-start 200, so that finding 200 later proves the store was
  // emptied.
  GameDataManager::SetCoin(999);
  ASSERT_TRUE(h.s.Run("debug-panel\n").Passed());
  ASSERT_TRUE(h.s.TapNode("TestClearBtn"));
  h.s.Frames(3);
  EXPECT_EQ(h.s.Scene(), ConsString::MainHome);
  EXPECT_EQ(h.s.PrefInt("Coin"), 200) << "the first-start values again";
  EXPECT_EQ(h.TextOf("coinText"), "200");
  EXPECT_EQ(h.s.PrefInt("StartGame"), 1);

  // Clearing loads the home scene afresh, so the panel has to be opened again.
  ASSERT_TRUE(h.s.Run("debug-panel\n").Passed());
  // The choice starts at level 1, and six taps lead to level 7.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(h.s.TapNode("TestNextLevelBtn"));
  EXPECT_EQ(h.TextOf("TestLevelTxt"), "LEVEL 7");
  ASSERT_TRUE(h.s.TapNode("TestPlayLevelBtn"));
  h.s.Frames(2);
  EXPECT_EQ(h.s.Scene(), ConsString::MainGame);
  EXPECT_EQ(h.s.PrefInt("CurrentLevelHeroes"), 7);
  // The highest unlocked level rises with the jump; otherwise the chosen level would still count
  // as locked.
  EXPECT_EQ(h.s.PrefInt("LockLevelHeroes"), 7);
}

TEST(SendEventStep, OpensFeaturesAndGrantsLikeTheirButtons) {
  HomeScenario h;
  EXPECT_TRUE(h.s.Run("send-event EventShowPanelShopAccessories\nwait 0.8\n"
                      "expect-active PanelAccessoriesShop true\n")
                  .Passed());
  const int pack = AccessoriesManager::Instance()->lstPackRoom.front();
  // The pack is made the current one first, and the event then does what follows a grant, such as
  // recording the pack in PackStr.
  GameDataManager::SetCurPack(pack);
  EXPECT_TRUE(h.s.Run("send-event EventInitPack " + std::to_string(pack) + "\n").Passed());
  EXPECT_EQ(h.s.PrefString("PackStr"), std::to_string(pack));
  // In turn: no event name, a value that is not a number, a number too large for a 32-bit int, and
  // one argument too many. Each must end as a script error instead of sending an event.
  for (const char* wrong : {"send-event\n", "send-event EventInitPack two\n",
                            "send-event EventInitPack 99999999999\n", "send-event A 1 2\n"})
    EXPECT_EQ(RunQuietly(h, wrong).exitCode, ScriptRunner::kScriptError) << wrong;
}

}  // namespace
}  // namespace pq::home_test
