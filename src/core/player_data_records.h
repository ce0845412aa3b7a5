#pragma once

#include <string>
#include <vector>

#include "core/enums.h"

namespace pq {

// Plain records of the player data and of the reward configuration. Fields are public and
// start at 0 or empty. The "configuration" records come with the game's content (files under
// assets/config/) and are only read by the game; the others are built from saved state.

/// Configuration: the outfit packs. Pack index = position; pack 0 is the default look and is
/// never locked, offered or granted. A picture is a picture name ("pack_7").
struct PackCatalogue {
  std::vector<std::string> lstAccessoriesSpr;
};

/// Configuration: one pet.
struct PetData {
  PetMoveType petMoveType = PetMoveType::Run;
  std::string spr;  ///< picture name ("pet_3")
};

/// Configuration: the pets. Pet index = position.
struct PetCatalogue {
  std::vector<PetData> lstPetData;
};

/// Configuration: a big reward of the dice board, paid when `loop` loops are completed.
struct BigRewardDiceData {
  int loop = 0;
  RewardType rewardType = RewardType::Hammer;
  int value = 0;
};

/// Configuration: the reward of one dice board cell.
struct BoardDiceData {
  RewardType rewardType = RewardType::Hammer;
  int value = 0;
};

/// Configuration: the dice board.
struct DiceBoardConfig {
  int totalLoop = 0;  ///< loops after which the board starts over
  std::vector<BigRewardDiceData> lstBigRewardDiceData;  ///< ascending `loop`
  std::vector<BoardDiceData> lstBoardDiceData;          ///< entry k is cell k
};

/// Configuration: one slice of the spin wheel.
struct ItemSpinWheel {
  int indexSpin = 0;
  RewardType rewardType = RewardType::Hammer;
  int percent = 0;
  int reward = 0;
};

/// Configuration: one day of the daily reward calendar.
struct ListDailyReward {
  RewardType rewardType = RewardType::Hammer;
  int value = 0;
};

/// One league player (the player or a generated opponent).
struct UserData {
  std::string name;
  int avatar = 0;
  int leagueScore = 0;
  int curReward = 0;

  bool operator==(const UserData&) const = default;
};

/// The league's players, saved as JSON under "ListUserLeague".
struct ListUserData {
  std::vector<UserData> lstUserData;

  bool operator==(const ListUserData&) const = default;
};

/// Building progress of one room item.
struct ItemRoomData {
  int IdItemRoom = 0;  ///< the item's index within its room
  int CurHammer = 0;   ///< hammer hits already spent on it

  bool operator==(const ItemRoomData&) const = default;
};

/// Building progress of one room, saved under "RoomData" + room index.
struct RoomData {
  int IdRoom = 0;  ///< the room index (position in the room template list)
  std::vector<ItemRoomData> LstItemRoomData;

  bool operator==(const RoomData&) const = default;
};

}  // namespace pq
