#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/player_data_records.h"
#include "platform/engine/component.h"

namespace pq {

class Prefab;

/// The one owner of the player's lasting progress: coins, hammers, dice, the pack and pet
/// worn, the unlocked packs and pets, every room's building progress, the sound switches and a
/// few counters. It loads everything from the preferences store on its first frame (once per
/// run), keeps the values in memory and writes every change through at once; nobody ever
/// calls a save step.
///
/// The persisted values are process-wide: read and write them through the static properties
/// at any time, with or without a live instance (they are 0 / empty until the first load).
/// Setters never check or clamp; callers pass the new total:
///
///   GameDataManager::SetCoin(GameDataManager::Coin() - price);
///
/// The catalogues and the lists built at load time are fields of the instance:
///
///   GameDataManager::Instance()->lstPackUnlock
///
/// Singleton: the first GameDataManager created becomes `Instance()` and is kept across scene
/// changes; a later copy (its scene loaded again) removes its component in Awake before it
/// loads anything.
///
/// Authored fields (all optional):
///   "packScriptable":  pack catalogue, a file below assets or inline (default "config/packs.json")
///   "petScriptable":   pet catalogue, likewise (default "config/pets.json")
///   "diceBoardConfig": dice board, likewise (default "config/dice_board.json")
///   "isTest":          test switch, false in a normal build
class GameDataManager : public Component {
 public:
  /// The live store; null before the first one is created.
  static GameDataManager* Instance();

  // --- persisted properties (static; each setter stores at once) -------------------------
  /// Coins. The setter sends "EventTotalCoinChange", even when the value is unchanged.
  static int Coin();
  static void SetCoin(int value);
  /// Hammers for building room items. The setter sends "EventTotalHammerChange".
  static int Hammer();
  static void SetHammer(int value);
  /// Dice for the dice board. The setter sends "EventTotalDiceChange".
  static int Dice();
  static void SetDice(int value);
  /// Jewels (key "Jewels"): never read back, so every launch starts at 0 in memory.
  static int Jewel();
  static void SetJewel(int value);
  /// Index of the outfit pack worn; -1 = none.
  static int CurPack();
  static void SetCurPack(int value);
  /// Index of the pet beside the hero; -1 = none.
  static int CurPet();
  static void SetCurPet(int value);
  /// Unlocked packs as saved ("5+12+3", key "PackStr"). Setting it does not touch
  /// `lstPackUnlock`; whoever unlocks a pack updates both.
  static std::string PackDataStr();
  static void SetPackDataStr(const std::string& value);
  /// Unlocked pets as saved (key "PetStr"); likewise.
  static std::string PetDataStr();
  static void SetPetDataStr(const std::string& value);
  /// Rooms opened so far; the room being built is AmountRoomUnlock − 1.
  static int AmountRoomUnlock();
  static void SetAmountRoomUnlock(int value);
  /// Item being built in the current room; -1 while a new room is set up.
  static int CurrentRoomItemId();
  static void SetCurrentRoomItemId(int value);
  /// Steps made on the dice board.
  static int CurrentStepDice();
  static void SetCurrentStepDice(int value);
  /// Rewarded advertisements watched to the end.
  static int AmountViewAdsReward();
  static void SetAmountViewAdsReward(int value);
  /// Kept and loaded; no feature uses it.
  static int AmountDayReward();
  static void SetAmountDayReward(int value);
  /// Music switch, saved as 1 or 0; reads true only for a stored 1.
  static bool MusicOn();
  static void SetMusicOn(bool value);
  /// Sound-effect switch, saved as 1 or 0.
  static bool SoundOn();
  static void SetSoundOn(bool value);
  /// Draw mode opened by a rewarded advertisement (key "IsUnlockGameByAds").
  static bool IsUnlockGameDrawByAds();
  static void SetIsUnlockGameDrawByAds(bool value);
  /// Kept and loaded; no feature uses it (key "IsOpenGameDraw").
  static bool isOpenGameDraw();
  static void SetIsOpenGameDraw(bool value);
  /// Levels finished since the accessories shop last showed its reward-pack popup.
  static int CurProgressPopupShop();
  static void SetCurProgressPopupShop(int value);
  /// Progress towards the next outfit won by playing (key "CurrentProgressPackGame").
  static float CurProgressPackGame();
  static void SetCurProgressPackGame(float value);
  /// Wins towards the next hammer bonus (key "CurrentProgressAppearHammer").
  static int CurProgressAppearHammer();
  static void SetCurProgressAppearHammer(int value);
  /// When the room screen was last closed or the app last went to the background, as general
  /// date-and-time text ("12/9/1999 5:07:28 PM"). Written, never read by the game.
  static std::string TimeCloseRoom();
  static void SetTimeCloseRoom(const std::string& value);

  // --- per-room values kept in the store ---------------------------------------------------
  /// Pack index of the character placed in room `idRoom` ("CurCharacterRoom" + idRoom), 0 when
  /// none was stored.
  static int GetIdCharacterRoom(int idRoom);
  static void SetIdCharacterRoom(int idRoom, int idCharacter);
  /// Seconds left on the reward countdown of room `roomId` ("TimeRemainRewardRoom" + roomId),
  /// 1800 when none was stored.
  static int GetTimeRemainRewardRoom(int roomId);
  static void SetTimeRemainRewardRoom(int roomId, int timeRemain);

  // --- instance fields ---------------------------------------------------------------------
  PackCatalogue packScriptable;
  PetCatalogue petScriptable;
  DiceBoardConfig diceBoardConfig;
  /// Test switch: 70 hammers in memory, Draw mode unlocked, the intro skipped.
  bool isTest = false;
  /// Unlocked packs and pets, in unlock order; the unlock model appends to them.
  std::vector<int> lstPackUnlock;
  std::vector<int> lstPetUnlock;
  /// Every pack index but 0 (1 … packs − 1), and every pet index (0 … pets − 1).
  std::vector<int> lstPackAllItem;
  std::vector<int> lstPetAllItem;
  /// The room templates in the order the "Prefabs/Room" folder lists them (by file name); the
  /// room index is the position here. Owned by the runtime's resources.
  std::vector<const Prefab*> lstRoomItem;
  /// Building progress of every room, one entry per room template, in the same order.
  std::vector<RoomData> LstRoomData;

  // --- operations --------------------------------------------------------------------------
  /// Loads everything from the store, in a fixed order: the first-run wipe, the room
  /// templates, the first-start values, the default room records, then every value and list.
  /// Runs by itself on the first frame; a debug panel may run it again after emptying the
  /// store.
  void GetAllData();
  /// Picture name of pack `packIndex`; "" (logged) outside the catalogue.
  std::string GetSpritePack(int packIndex) const;
  /// Picture name of pet `petIndex`; "" (logged) outside the catalogue.
  std::string GetSpritePet(int petIndex) const;
  /// How pet `petIndex` follows its owner; Run (logged) outside the catalogue.
  PetMoveType GetPetMoveType(int petIndex) const;
  /// Sets the hits spent on item `idItemRoom` of room `idRoom` and stores the room's record,
  /// entries in list order. A room or item that is not in `LstRoomData` changes nothing
  /// (logged): templates and records are always built together.
  void SetupCurrentHammerItemShop(int idRoom, int idItemRoom, int curHammer);

  /// The registered type name of room item buttons, counted to build a room's default record.
  static constexpr const char* kItemButtonType = "ButtonRoomItem";

  // --- hooks -------------------------------------------------------------------------------
  void Bind(FieldReader& fields) override;
  /// Claims the singleton, or removes this later copy.
  void Awake() override;
  /// The first frame: loads the store once per run.
  void Start() override;
  /// Going to the background stores the moment in `TimeCloseRoom`.
  void OnApplicationPause(bool paused) override;

 private:
  /// Loads the shipped catalogue files that no authored field replaced.
  void LoadDefaultCatalogues();

  bool _packBound = false;
  bool _petBound = false;
  bool _diceBound = false;
};

}  // namespace pq
