// The shipped player data content: catalogues, dice board and room templates.
#include <gtest/gtest.h>

#include <set>

#include "app/content_registration.h"
#include "core/button_room_item.h"
#include "core/catalogue_loader.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"

namespace pq::test {
namespace {

// Each test gets its own runtime, because gtest builds a new fixture object per test. Nothing one
// test loads or changes can reach the next.
class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.log.muted = true;
    RegisterAllContent(rt);
  }
  Runtime rt;
};

TEST_F(ShippedContent, CataloguesHaveEveryPackAndPetWithAPicture) {
  PackCatalogue packs;
  PetCatalogue pets;
  ReadConfigFile(rt, "config/packs.json", [&](FieldReader& r) { ReadPackCatalogue(r, packs); });
  ReadConfigFile(rt, "config/pets.json", [&](FieldReader& r) { ReadPetCatalogue(r, pets); });
  EXPECT_GE(packs.lstAccessoriesSpr.size(), 30u);
  EXPECT_GE(pets.lstPetData.size(), 8u);
  std::set<std::string> pictures(packs.lstAccessoriesSpr.begin(), packs.lstAccessoriesSpr.end());
  // The set drops duplicates, so the sizes match only when no picture name repeats. Thirty packs
  // with one shared picture would give 29 against 30.
  EXPECT_EQ(pictures.size(), packs.lstAccessoriesSpr.size()) << "every pack looks different";
  std::set<PetMoveType> moves;
  for (const PetData& pet : pets.lstPetData) moves.insert(pet.petMoveType);
  EXPECT_EQ(moves.size(), 2u) << "pets that run and pets that fly";
}

TEST_F(ShippedContent, DiceBoardHasACellRewardForEachOfItsFourteenCells) {
  DiceBoardConfig board;
  ReadConfigFile(rt, "config/dice_board.json",
                 [&](FieldReader& r) { ReadDiceBoardConfig(r, board); });
  EXPECT_EQ(board.lstBoardDiceData.size(), 14u);
  EXPECT_GT(board.totalLoop, 0);
  // The checks in the loop below would pass without looking at anything if the list were empty, so
  // the test stops here.
  ASSERT_FALSE(board.lstBigRewardDiceData.empty());
  // Starting from 0 also rejects a negative first loop. Equal neighbours are accepted: 2, 5, 5
  // passes, while 5, 2 fails at the second entry.
  int previous = 0;
  for (const BigRewardDiceData& big : board.lstBigRewardDiceData) {
    EXPECT_GE(big.loop, previous) << "big rewards in ascending loop order";
    EXPECT_LE(big.loop, board.totalLoop);
    previous = big.loop;
  }
  for (const BoardDiceData& cell : board.lstBoardDiceData) {
    EXPECT_TRUE(cell.rewardType == RewardType::Hammer || cell.rewardType == RewardType::Coin);
    EXPECT_GT(cell.value, 0);
  }
}

// An item's id must equal its index in the list of found components. A room with four items has to
// carry 0, 1, 2, 3 in that order, so a gap, a duplicate or a reordered child in the template
// fails.
TEST_F(ShippedContent, RoomTemplatesNumberTheirItemsByPosition) {
  auto rooms = rt.GetResources().LoadAll("Prefabs/Room");
  ASSERT_GE(rooms.size(), 6u);
  for (const Prefab* room : rooms) {
    GameObject* root = room->Template();
    ASSERT_NE(root, nullptr) << room->Path();
    auto items = root->GetComponentsInChildren<ButtonRoomItem>(true);
    EXPECT_GE(items.size(), 3u) << room->Path();
    EXPECT_LE(items.size(), 6u) << room->Path();
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->idItem, static_cast<int>(i)) << room->Path();
      EXPECT_GT(items[i]->needHammer, 0) << room->Path();
    }
  }
}

}  // namespace
}  // namespace pq::test
