// The accessories shop of the home screen, driven from the first scene of the shipped game.
#include "accessories/accessories_shop.h"

#include "accessories/accessories_manager.h"
#include "accessories/item_shop_cards.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "home/home_fixture.h"
#include "platform/ui/skeleton_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pq::accessories_test {
namespace {

using pq::testing::HomeScenario;

// The helpers look up the shop, the model and the nodes again at each call and keep no pointer, so
// a test can use them both before and after it opens the home screen anew.
class ShopTest : public ::testing::Test {
 protected:
  AccessoriesShop* Shop() { return h.s.runtime().FindObjectOfType<AccessoriesShop>(true); }
  AccessoriesManager& Model() { return *AccessoriesManager::Instance(); }
  /// Packs the player does not own yet, in catalogue order.
  std::vector<int> LockedPacks() { return Model().lstPackLock; }
  // The locked packs are copied before the first unlock, so index i counts through the list as it
  // was at the start, whatever UnlockPack does to the live one. The count must not exceed the
  // number of locked packs, since the index is not checked.
  void OwnPacks(int count) {
    std::vector<int> locked = LockedPacks();
    for (int i = 0; i < count; ++i) Model().UnlockPack(locked[i]);
  }
  // Returns only after 0.8 s of script time, so callers can check or tap the panel straight away.
  void OpenShop() { h.s.Run("send-event EventShowPanelShopAccessories\nwait 0.8\n"); }
  // Reads the attachment in the figure's body skin slot. An empty result means the default outfit,
  // and pack 7 would read "7a". A figure that is not found gives "(no figure)" instead, so it
  // cannot pass for one in the default outfit.
  std::string Worn(const char* figure) {
    GameObject* node = h.s.runtime().FindAnywhere(figure);
    SkeletonGraphic* skeleton = node ? node->GetComponent<SkeletonGraphic>() : nullptr;
    return skeleton ? skeleton->GetAttachment(ConsString::BodySkin) : "(no figure)";
  }
  // Gives "(none)" both for a node that is not found and for one without a parent.
  std::string ParentOf(const std::string& node) {
    GameObject* found = h.s.runtime().FindAnywhere(node);
    return found && found->Parent() ? found->Parent()->name : "(none)";
  }
  HomeScenario h;
};

TEST_F(ShopTest, WithNoPackOwnedTheGridHasOneEmptyPageAndTheDefaultOutfit) {
  ASSERT_NE(Shop(), nullptr);
  EXPECT_EQ(Shop()->PackPageCount(), 1u);
  EXPECT_TRUE(Shop()->PackCards().empty());
  EXPECT_EQ(Worn("ShopCharacter"), "");
  OpenShop();
  EXPECT_TRUE(h.s.IsActive("PanelAccessoriesShop"));
  EXPECT_TRUE(h.s.Run("expect-text PageShopTxt 1/1\n").Passed());
}

// A page holds eight cards, and a full page already brings an empty one after it: 0 packs make 1
// page, 8 make 2, and 9 still make 2. That is why the page count below does not change when the
// ninth card arrives.
TEST_F(ShopTest, EightOwnedPacksMakeTwoPagesAndTheNinthCardOpensTheSecond) {
  OwnPacks(8);
  // OwnPacks unlocks in the model directly, so the home screen is opened again before the cards
  // are counted. GrantPack further down needs only one frame to show.
  h.Reopen();
  ASSERT_EQ(Shop()->PackPageCount(), 2u);
  EXPECT_EQ(Shop()->PackCards().size(), 8u);
  const int ninth = LockedPacks().front();
  AccessoriesManager::GrantPack(ninth);  // as the dice board does while the home screen runs
  h.s.Frames(1);
  EXPECT_EQ(Shop()->PackPageCount(), 2u);
  EXPECT_EQ(ParentOf("PackCard" + std::to_string(ninth)), "Page2");
  GameObject* page2 = h.s.runtime().FindAnywhere("Page2");
  ASSERT_NE(page2, nullptr);
  EXPECT_EQ(page2->Child(0)->name, "PackCard" + std::to_string(ninth));
}

TEST_F(ShopTest, APackGrantedWhileHomeRunsIsShownWornAndOwnedAfterARestart) {
  const int pack = Model().lstPackDice.front();
  AccessoriesManager::GrantPack(pack);
  h.s.Frames(1);
  const std::string name = "PackCard" + std::to_string(pack);
  // Being granted a pack also puts it on: besides the new card, the figure, the tick and the
  // stored list must all follow within one frame.
  ASSERT_EQ(Shop()->PackCards().size(), 1u);
  EXPECT_EQ(Shop()->PackCards().front()->packIndex, pack);
  EXPECT_EQ(Worn("ShopCharacter"), std::to_string(pack) + "a");
  EXPECT_EQ(ParentOf("TickPack"), name);
  EXPECT_EQ(h.s.PrefString("PackStr"), std::to_string(pack));
  GameDataManager::Instance()->GetAllData();  // the store read afresh, as at the next launch
  h.Reopen();
  // A count of one also rules out that the reload added the stored pack a second time.
  EXPECT_EQ(Shop()->PackCards().size(), 1u);
  EXPECT_EQ(ParentOf("TickPack"), name) << "still worn";
}

TEST_F(ShopTest, PressingAnOwnedCardWearsItAndMovesTheTick) {
  OwnPacks(2);
  // A copy, so both entries stay as they are whatever the reopening does to the live list.
  const std::vector<int> owned = GameDataManager::Instance()->lstPackUnlock;
  h.Reopen();
  OpenShop();
  const std::string second = "PackCard" + std::to_string(owned[1]);
  ASSERT_TRUE(h.s.TapNode(second));
  h.s.Frames(1);
  EXPECT_EQ(h.s.PrefInt("CurPack"), owned[1]);
  EXPECT_EQ(Worn("ShopCharacter"), std::to_string(owned[1]) + "a");
  EXPECT_EQ(ParentOf("TickPack"), second);
}

TEST_F(ShopTest, APetSitsAtTheAnchorOfHowItMoves) {
  const GameDataManager& data = *GameDataManager::Instance();
  // -1 means not found. The loop keeps the first pet of each kind, and the two asserts below stop
  // the test before a -1 could reach the events.
  int fly = -1, run = -1;
  for (size_t i = 0; i < data.petScriptable.lstPetData.size(); ++i) {
    const PetMoveType move = data.GetPetMoveType(static_cast<int>(i));
    if (move == PetMoveType::Fly && fly < 0) fly = static_cast<int>(i);
    if (move == PetMoveType::Run && run < 0) run = static_cast<int>(i);
  }
  ASSERT_GE(fly, 0);
  ASSERT_GE(run, 0);
  h.s.Run("send-event EventInitPet " + std::to_string(fly) + "\n");
  GameDataManager::SetCurPet(fly);
  h.s.Run("send-event EventChangePet " + std::to_string(fly) + "\n");
  EXPECT_EQ(ParentOf("PetImg"), "PosFly");
  h.s.Run("send-event EventInitPet " + std::to_string(run) + "\n");
  // SetCurPet is called for the flying pet only. For the running one the two events alone must
  // store CurPet and move both the picture and the tick.
  h.s.Run("send-event EventChangePet " + std::to_string(run) + "\n");
  EXPECT_EQ(ParentOf("PetImg"), "PosRun");
  EXPECT_EQ(h.s.PrefInt("CurPet"), run);
  EXPECT_EQ(ParentOf("TickPet"), "PetCard" + std::to_string(run));
  EXPECT_EQ(GameDataManager::Instance()->lstPetUnlock, (std::vector<int>{fly, run}));
}

TEST_F(ShopTest, TheReservedPacksStayAcrossRestartsAndOwnedOnesAreFadedAndRefused) {
  const std::array<int, 3> reserved = Shop()->ReservedPacks();
  for (int pack : reserved) {
    EXPECT_GE(pack, 1);
    EXPECT_EQ(std::count(Model().lstPackGamePlay.begin(), Model().lstPackGamePlay.end(), pack), 0)
        << "kept back from the level rewards";
  }
  // The stored keys count from 1 and the array from 0, so indexPack2 belongs to reserved[1], as
  // does PackItem2 below.
  EXPECT_EQ(h.s.PrefInt("indexPack2"), reserved[1]);
  AccessoriesManager::GrantPack(reserved[1]);  // the second one comes from another source
  h.s.Frames(1);
  GameDataManager::Instance()->GetAllData();
  h.Reopen();
  // The second pack is owned by now but keeps its place: no other pack is drawn for it, and its
  // button is switched off instead.
  EXPECT_EQ(Shop()->ReservedPacks(), reserved);
  Shop()->ActivePopupRewardPack();
  EXPECT_FALSE(h.ButtonOf("PackItem2")->interactable);
  EXPECT_TRUE(h.ButtonOf("PackItem1")->interactable);
  GameObject* faded = h.s.runtime().FindAnywhere("Item2Img");
  EXPECT_NEAR(faded->GetComponent<Image>()->color.a, 120.0f / 255.0f, 1e-4);

  AccessoriesManager::GrantPack(reserved[0]);
  AccessoriesManager::GrantPack(reserved[2]);
  h.Reopen();
  OpenShop();
  h.s.Run("ads rewarded ready\nwait 1.1\n");  // the ad-ready look ends while the shop is open
  EXPECT_FALSE(h.s.IsActive("ShowPopupRewardPackBtn")) << "nothing left to offer";
}

TEST_F(ShopTest, TheAdvertisementButtonWaitsForAChoiceAndTheVideoGrantsThePack) {
  // With 0 stored the shop does not count as opened for the first time, so the popup is opened by
  // the direct call below and not by the shop itself.
  h.s.SetPref("FirstOpenShop", 0);
  OpenShop();
  Shop()->ActivePopupRewardPack();
  h.s.Frames(1);
  EXPECT_TRUE(h.s.IsActive("PopupRewardPack"));
  EXPECT_FALSE(h.s.IsActive("PanelCharacter"));
  EXPECT_FALSE(h.ButtonOf("ViewAdsBtn")->IsInteractable());
  ASSERT_TRUE(h.s.TapNode("PackItem3"));
  h.s.Frames(1);
  EXPECT_TRUE(h.ButtonOf("ViewAdsBtn")->IsInteractable());
  const int chosen = Shop()->ReservedPacks()[2];
  EXPECT_EQ(Shop()->SelectedPack(), chosen);
  EXPECT_EQ(Worn("PreviewCharacter"), std::to_string(chosen) + "a");
  h.TapAndWatch("ViewAdsBtn");
  EXPECT_FALSE(h.s.IsActive("PopupRewardPack"));
  EXPECT_EQ(h.s.PrefInt("CurPack"), chosen);
  EXPECT_EQ(h.s.PrefString("PackStr"), std::to_string(chosen));
  EXPECT_EQ(ParentOf("TickPack"), "PackCard" + std::to_string(chosen));
  // One tap and one video must be reported exactly once.
  EXPECT_EQ(h.Count("ad_status", "status_Ad_position", "receive_outfit_from_shop"), 1);
}

TEST_F(ShopTest, TheFirstOpeningWithAnAdvertisementReadyShowsThePopupOnce) {
  h.s.Run("ads rewarded ready\n");
  OpenShop();
  EXPECT_TRUE(h.s.IsActive("PopupRewardPack"));
  // The fallback of 1 would come back if the key had not been written, so reading 0 proves that
  // the opening stored it.
  EXPECT_EQ(h.s.PrefInt("FirstOpenShop", 1), 0);
  ASSERT_TRUE(h.s.TapNode("SkipBtn"));
  h.s.Frames(1);
  ASSERT_TRUE(h.s.TapNode("CloseShopAccessoriesBtn"));
  OpenShop();
  EXPECT_FALSE(h.s.IsActive("PopupRewardPack"));
  EXPECT_TRUE(h.s.IsActive("PanelCharacter"));
}

}  // namespace
}  // namespace pq::accessories_test
