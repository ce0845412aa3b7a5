// Renders each screen of the home scene offscreen (into $PINQUEST_SCREENSHOT_DIR, e.g.
// docs/screenshots), so its layout can be looked at; a screen that cannot be drawn fails.

#include "accessories/accessories_manager.h"
#include "accessories/accessories_shop.h"
#include "core/common.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pq::testing {
namespace {

// The checks inside are EXPECTs, so one screen that fails to draw does not keep the later ones
// from being rendered.
void Shoot(HomeScenario& h, const std::string& name) { h.Shoot(name); }

TEST(HomeScreenshots, EachScreenOfTheHomeDraws) {
  {
    // Each block has its own game, destroyed at the closing brace before the next one starts; the
    // managers are reached through static accessors, so two games should not overlap.
    HomeScenario h;
    h.s.Wait(1.0);
    Shoot(h, "home");
    // The widest counters the screen is made for.
    GameDataManager::SetCoin(9999999);
    GameDataManager::SetHammer(9999999);
    GameDataManager::SetDice(9999999);
    GameDataManager::SetJewel(9999999);
    // Level 20 opens Draw, so this picture shows the mode without its lock, unlike the first one.
    h.s.SetPref("LockLevelHeroes", 20);
    h.Reopen();
    h.s.Wait(0.5);
    Shoot(h, "home_full_counters");
    h.s.TapNode("SettingBtn");
    h.s.Wait(0.5);
    Shoot(h, "home_settings");
    h.s.TapNode("CloseSettingBtn");
    h.s.SetPref("Life", 1);
    h.Reopen();
    h.s.TapNode("OutOfLifeBtn");
    h.s.Wait(0.5);
    Shoot(h, "home_out_of_lives");
  }
  {
    HomeScenario h;
    h.s.SetPref("LockLevelHeroes", 27);
    h.Reopen();
    h.s.TapNode("LevelsBtn");
    h.s.Wait(0.5);
    Shoot(h, "home_levels_heroes");
    h.s.SetPref("LockLevelDraw", 5);
    // The levels button opens the list of the mode held here, so it has to be set before the tap.
    Common::Values(h.s.runtime()).TypeGame = GameType::Draw;
    h.Reopen();
    h.s.TapNode("LevelsBtn");
    h.s.Wait(0.5);
    Shoot(h, "home_levels_draw");
  }
  {
    HomeScenario h;
    AccessoriesManager& model = *AccessoriesManager::Instance();
    // The front is read afresh on each pass, which gives five different packs as long as unlocking
    // takes a pack off the locked list.
    for (int i = 0; i < 5; ++i) model.UnlockPack(model.lstPackLock.front());
    for (int i = 0; i < 3; ++i) model.UnlockPet(model.lstPetLock.front());
    // Index 1 needs at least two unlocked packs, so the unlocking above has to come first.
    GameDataManager::SetCurPack(GameDataManager::Instance()->lstPackUnlock[1]);
    GameDataManager::SetCurPet(GameDataManager::Instance()->lstPetUnlock[0]);
    h.s.SetPref("FirstOpenShop", 0);
    h.Reopen();
    // The same event the home screen's shop button sends, so the shop opens without a tap.
    h.s.Run("send-event EventShowPanelShopAccessories\nwait 0.8\n");
    Shoot(h, "shop_packs");
    h.s.TapNode("SwitchPetBtn");
    h.s.Frames(1);
    Shoot(h, "shop_pets");
    h.s.TapNode("SwitchPackBtn");
    h.s.runtime().FindObjectOfType<AccessoriesShop>(true)->ActivePopupRewardPack();
    h.s.TapNode("PackItem2");
    h.s.Frames(1);
    Shoot(h, "shop_reserved_pack_popup");
  }
  {
    HomeScenario h;
    h.s.runtime().settings.Merge({{"debug", {{"panel", true}}}});
    h.s.Run("debug-panel\n");
    h.s.Frames(1);
    Shoot(h, "test_panel");
  }
}

}  // namespace
}  // namespace pq::testing
