// The outfit shop after a win: the cards it deals, what makes their buttons pressable, and
// what a purchase does, in both level scenes.

#include "accessories/accessories_manager.h"
#include "home/item_shop_out_fit.h"
#include "home/shop_out_fit.h"
#include "platform/engine/game_object.h"
#include "platform/sdl/screenshot.h"
#include "results/level_fixture.h"
#include "results/win_popup.h"
#include "services/reward_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace pq::testing {
namespace {

/// From the win to the result panel with its progress step done.
constexpr double kResultUp = 4.0;

// The list is fetched from the live shop on each call, because a new deal replaces the cards. With
// no shop it is empty, and a loop over it then checks nothing, so tests assert the size where that
// matters.
std::vector<ItemShopOutFit*> Cards() {
  ShopOutFit* shop = ShopOutFit::Instance();
  return shop ? shop->Cards() : std::vector<ItemShopOutFit*>{};
}

// The search starts at the card's own object, since several cards carry a button of the same name.
// A missing node counts as not shown.
bool ButtonShown(ItemShopOutFit* card, const char* name) {
  GameObject* node = NodeUnder(card->gameObject(), name);
  return node && node->ActiveInHierarchy();
}

// A missing button reads as not pressable, the same answer as for a button that is there but
// disabled.
bool ButtonPressable(ItemShopOutFit* card, const char* name) {
  Button* button = ButtonUnder(card->gameObject(), name);
  return button && button->IsInteractable();
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// A Heroes level won with the GamePlay source holding `packs`, the shop opened.
void WinWithPacks(LevelScenario& g, const std::vector<int>& packs) {
  // The packs go in after the level is up and before the win, because the win is what deals the
  // cards. A failed ASSERT leaves only this helper, and the calling test carries on.
  g.Play(3, 3);
  AccessoriesManager::Instance()->lstPackGamePlay = packs;
  g.Win();
  g.s.Wait(kResultUp);
  ASSERT_TRUE(g.s.TapNode("ShowShopBtn"));
  g.s.Wait(0.5);
  ASSERT_TRUE(g.Shown("ShopPanel"));
}

TEST(OutfitShopTest, AWinDealsUpToFiveDifferentPacksWithExactlyOneAdvertisementCard) {
  struct Case {
    std::vector<int> packs;
    size_t cards;
  };
  // Seven packs are cut down to five cards, three packs give three, and a single pack gives one
  // card, which must then be the advertisement card.
  for (const Case& c : {Case{{2, 4, 6, 8, 10, 12, 14}, 5}, Case{{3, 5, 7}, 3}, Case{{9}, 1}}) {
    SCOPED_TRACE(c.packs.size());
    // Several seeds keep the result from hanging on one lucky draw.
    for (uint64_t seed : {1, 2, 3}) {
      LevelScenario g(seed);
      WinWithPacks(g, c.packs);
      const auto cards = Cards();
      ASSERT_EQ(cards.size(), c.cards);
      std::set<int> dealt;
      int adsCards = 0;
      for (ItemShopOutFit* card : cards) {
        EXPECT_TRUE(Contains(c.packs, card->IndexPack())) << card->IndexPack();
        dealt.insert(card->IndexPack());
        // The flag adds 0 or 1, so the sum is the number of advertisement cards.
        adsCards += card->IsReceiveFromAds();
        // Each card shows exactly the button of its way of paying.
        EXPECT_EQ(ButtonShown(card, "BuyOutFitByAdsBtn"), card->IsReceiveFromAds());
        EXPECT_EQ(ButtonShown(card, "BuyOutFitByCoinBtn"), !card->IsReceiveFromAds());
      }
      EXPECT_EQ(dealt.size(), c.cards) << "no pack twice";
      EXPECT_EQ(adsCards, 1);
    }
  }
}

TEST(OutfitShopTest, EachWinDealsAFreshChoiceAndTheOldCardsGo) {
  LevelScenario g;
  g.Play(3, 3);
  const std::vector<int> packs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  AccessoriesManager::Instance()->lstPackGamePlay = packs;
  std::set<std::vector<int>> deals;
  // The win event is sent four times within one level, with no scene load that could clear the
  // shop in between.
  for (int win = 0; win < 4; ++win) {
    g.s.Run("send-event EventGamWin\n");
    g.s.Frames(1);
    std::vector<int> dealt;
    for (ItemShopOutFit* card : Cards()) dealt.push_back(card->IndexPack());
    // Five and not ten after the second win: the cards of the earlier deal must be gone within the
    // one frame.
    EXPECT_EQ(dealt.size(), 5u);
    // The packs are kept in card order, so the same five in another order also count as a
    // different deal. The four wins need only two distinct deals between them.
    deals.insert(dealt);
  }
  EXPECT_GT(deals.size(), 1u) << "the same five cards at every win";
}

TEST(OutfitShopTest, CoinButtonsWakeTheMomentCoinsReachThePriceAndTheAdButtonWhenAVideoIsReady) {
  LevelScenario g;
  GameDataManager::SetCoin(3999);
  WinWithPacks(g, {2, 4, 6, 8, 10, 12, 14});
  // One coin short of the price of 4000, set again after the win so that the checks below start
  // from a known amount.
  GameDataManager::SetCoin(3999);  // the win paid its coins
  for (ItemShopOutFit* card : Cards()) {
    if (card->IsReceiveFromAds()) {
      EXPECT_FALSE(ButtonPressable(card, "BuyOutFitByAdsBtn")) << "no video ready yet";
    } else {
      EXPECT_FALSE(ButtonPressable(card, "BuyOutFitByCoinBtn"));
    }
  }
  GameDataManager::SetCoin(4000);  // a coin reward, no frame in between
  // No frame has run since SetCoin, so a button that refreshed itself only once per frame would
  // fail here.
  for (ItemShopOutFit* card : Cards())
    if (!card->IsReceiveFromAds()) EXPECT_TRUE(ButtonPressable(card, "BuyOutFitByCoinBtn"));
  g.Ads("rewarded ready");
  // The advertisement button gets just over a second to notice the video, unlike the coin buttons,
  // which are checked at once.
  g.s.Wait(1.1);
  for (ItemShopOutFit* card : Cards())
    if (card->IsReceiveFromAds()) EXPECT_TRUE(ButtonPressable(card, "BuyOutFitByAdsBtn"));
}

TEST(OutfitShopTest, BuyingWearsThePackAndGoesOnWithoutAnInterstitial) {
  for (bool byAds : {false, true}) {
    SCOPED_TRACE(byAds ? "advertisement card" : "coin card");
    LevelScenario g;
    // With an interstitial ready, the count of 0 for win_game below shows that the purchase
    // skipped it, not that there was none to show.
    g.Ads("interstitial ready");
    WinWithPacks(g, {2, 4, 6, 8, 10, 12, 14});
    // Set after the win so that its payout does not count: a coin purchase leaves 4500 - 4000 =
    // 500, a video leaves all 4500.
    GameDataManager::SetCoin(4500);
    int pack = -1;
    // Just one card is paid by advertisement, so this finds its pack. For coins it yields the last
    // match, and the coin branch below replaces it with the pack of the button that is really
    // tapped.
    for (ItemShopOutFit* card : Cards())
      if (card->IsReceiveFromAds() == byAds) pack = card->IndexPack();
    // The handle turns false once the popup is destroyed, which a raw pointer could not tell after
    // the scene change.
    Handle<WinPopup> popup(WinPopup::Instance());
    // What the character room and the accessories shop hear to dress their figures.
    auto changed = std::make_shared<std::vector<int>>();
    // The listener shares ownership of the list because the dispatcher belongs to the scenario,
    // which is destroyed after this block's later locals.
    g.s.runtime().dispatcher.AddListener(
        ConsString::EventChangePack,
        [changed](const EventData& d) { changed->push_back(d.first); });
    if (byAds) {
      g.TapAndWatch("BuyOutFitByAdsBtn");
    } else {
      // The first coin card on the screen.
      GameObject* button = g.s.Find("BuyOutFitByCoinBtn");
      ASSERT_NE(button, nullptr);
      // The card component sits on the button's parent. Its pack is read before the tap, as the
      // purchase leaves the scene and takes the card with it.
      pack = button->Parent()->GetComponent<ItemShopOutFit>()->IndexPack();
      ASSERT_TRUE(g.s.TapNode("BuyOutFitByCoinBtn"));
      g.s.Frames(2);
    }
    EXPECT_EQ(GameDataManager::Coin(), byAds ? 4500 : 500);
    EXPECT_EQ(GameDataManager::CurPack(), pack);
    // Exactly one event, carrying the bought pack: a second announcement would make the list
    // longer and fail.
    EXPECT_EQ(*changed, std::vector<int>{pack});
    EXPECT_EQ(g.s.PrefString("PackStr"), std::to_string(pack));
    EXPECT_FALSE(popup) << "the next level's scene is up";
    EXPECT_EQ(g.s.Scene(), "MainGame");
    // Level 3 was played and won, so the purchase moves on to level 4, as the next-level button
    // does.
    EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 4);
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "win_game"), 0);
    EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "buy_out_fit_in_shop"), byAds ? 1 : 0);
    AccessoriesManager* accessories = AccessoriesManager::Instance();
    // Only lstPackGamePlay was filled by the test, but a pack can be listed under other sources
    // too, so the six lists are checked for it.
    for (const std::vector<int>* list :
         {&accessories->lstPackGamePlay, &accessories->lstPackRoom, &accessories->lstPackWheel,
          &accessories->lstPackDice, &accessories->lstPackDailyReward, &accessories->lstPackLock})
      EXPECT_FALSE(Contains(*list, pack)) << "the bought pack is still offered";
  }
}

TEST(OutfitShopTest, AFailedVideoLeavesTheCardAndTheCoins) {
  LevelScenario g;
  WinWithPacks(g, {3, 5, 7});
  const int coins = GameDataManager::Coin();
  g.Ads("rewarded ready");
  g.s.Wait(1.1);
  // The order matters: the video must first be ready for long enough to wake the button, and is
  // withdrawn only then, so that the tap gets through and the showing itself fails.
  g.Ads("rewarded unavailable");
  ASSERT_TRUE(g.s.TapNode("BuyOutFitByAdsBtn"));
  g.s.Frames(2);
  EXPECT_EQ(g.Count("ad_status", "status_Ad_position", "buy_out_fit_in_shop"), 1);
  EXPECT_EQ(GameDataManager::Coin(), coins);
  // No pack is worn, which CurPack reports as -1.
  EXPECT_EQ(GameDataManager::CurPack(), -1);
  EXPECT_TRUE(g.Shown("ShopPanel"));
  EXPECT_EQ(Cards().size(), 3u);
  // The failed attempt also puts the button back to sleep, so it cannot be pressed again while
  // there is no video.
  for (ItemShopOutFit* card : Cards())
    if (card->IsReceiveFromAds()) EXPECT_FALSE(ButtonPressable(card, "BuyOutFitByAdsBtn"));
}

TEST(OutfitShopTest, NextLevelLeavesTheShopEvenWithNoCards) {
  LevelScenario g;
  // An empty source still has to open the panel, which the helper asserts, and it deals no cards.
  WinWithPacks(g, {});
  EXPECT_TRUE(Cards().empty());
  Handle<WinPopup> popup(WinPopup::Instance());
  ASSERT_TRUE(g.s.TapNode("NextLevelBtn"));
  g.s.Frames(2);
  EXPECT_FALSE(popup);
  EXPECT_EQ(g.s.Scene(), "MainGame");
  EXPECT_EQ(g.Pref("CurrentLevelHeroes"), 4);
}

TEST(OutfitShopTest, TheDrawSceneHasTheShopToo) {
  LevelScenario g;
  // The level and the mode are set before the load, so the Draw scene comes up at level 2 and the
  // purchase below leads to level 3.
  g.s.SetPref("CurrentLevelDraw", 2);
  g.s.SetPref("LockLevelDraw", 2);
  Common::Values(g.s.runtime()).TypeGame = GameType::Draw;
  g.s.Load(ConsString::DrawMaster);
  g.s.Frames(2);
  AccessoriesManager::Instance()->lstPackGamePlay = {2, 4, 6, 8, 10, 12, 14};
  g.s.Run("send-event EventGamWin\n");
  g.s.Wait(kResultUp);
  ASSERT_TRUE(g.s.TapNode("ShowShopBtn"));
  g.s.Wait(0.5);
  ASSERT_EQ(Cards().size(), 5u);
  // Exactly the price, so the purchase must go through and leave 0.
  GameDataManager::SetCoin(4000);
  ASSERT_TRUE(g.s.TapNode("BuyOutFitByCoinBtn"));
  g.s.Frames(2);
  EXPECT_EQ(GameDataManager::Coin(), 0);
  EXPECT_EQ(g.s.Scene(), ConsString::DrawMaster);
  EXPECT_EQ(g.Pref("CurrentLevelDraw"), 3);
}

TEST(OutfitShopTest, TheShopDrawsInBothLevelScenes) {
  for (GameType mode : {GameType::Heroes, GameType::Draw}) {
    const bool draw = mode == GameType::Draw;
    LevelScenario g;
    if (draw) {
      Common::Values(g.s.runtime()).TypeGame = GameType::Draw;
      g.s.Load(ConsString::DrawMaster);
      g.s.Frames(2);
    } else {
      g.Play(3, 3);
    }
    AccessoriesManager::Instance()->lstPackGamePlay = {2, 4, 6, 8, 10, 12, 14};
    // One amount lies above the price of 4000 and one below, so the Draw picture has coin buttons
    // that can be pressed and the Heroes picture has sleeping ones.
    GameDataManager::SetCoin(draw ? 4200 : 1800);
    g.Ads("rewarded ready");
    g.s.Run("send-event EventGamWin\n");
    g.s.Wait(kResultUp);
    ASSERT_TRUE(g.s.TapNode("ShowShopBtn"));
    g.s.Wait(1.2);
    std::string error;
    const auto file = ScreenshotPath(draw ? "outfit_shop_draw" : "outfit_shop_heroes");
    // The check is that rendering succeeds and leaves a file; what the picture looks like is not
    // compared.
    EXPECT_TRUE(RenderScreenshot(g.s.runtime(), file, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace pq::testing
