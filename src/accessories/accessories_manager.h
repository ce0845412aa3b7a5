#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace pq {

class ComponentRegistry;

/// Which outfit packs and pets the player still lacks, which packs each reward source may
/// still hand out and in which order, and how an unlock is recorded. It keeps nothing of its
/// own in the store: the unlocked sets live in `GameDataManager` ("PackStr", "PetStr") and
/// every list here is derived from them when it starts and after each pack unlock.
///
/// Long-lived: the first one becomes `Instance()` and survives every scene change; a later
/// copy removes its whole object before it does anything. Put it after `GameDataManager` in
/// the first scene, so the player data has loaded when it starts.
///
/// The source lists and how each source picks from them:
///   Room, Wheel, Dice, DailyReward: the first entry;
///   GamePlay: a random entry (level rewards, hammer bonus), or one of a shuffled list (shops);
///   pets: `lstPetLock`, shuffled, its first entry (hammer bonus).
/// An empty source list means that source has no pack left to give: never read an entry of it.
///
/// Content: {"type": "AccessoriesManager", "lstPackRoomStr": "1,2,3", "lstPackWheelStr": ...,
///           "lstPackGamePlayStr": ..., "lstPackDiceStr": ..., "lstPackDailyRewardStr": ...}
/// Each string lists pack indices (1 … packs − 1) separated by "," without spaces; anything
/// else is a content fault.
class AccessoriesManager final : public Component {
 public:
  /// The living manager; null before the first one starts or once it is gone.
  static AccessoriesManager* Instance();

  /// Packs and pets the player does not own yet, ascending after start-up; each unlock
  /// removes its index and they are never rebuilt.
  std::vector<int> lstPackLock;
  std::vector<int> lstPetLock;

  /// Content: the packs each source hands out, in order.
  std::string lstPackRoomStr;
  std::string lstPackWheelStr;
  std::string lstPackGamePlayStr;
  std::string lstPackDiceStr;
  std::string lstPackDailyRewardStr;

  /// What each source can still hand out: its configuration without owned packs. Rebuilt
  /// after every pack unlock, so a caller's shuffle or removal does not outlive an unlock.
  std::vector<int> lstPackGamePlay;
  std::vector<int> lstPackRoom;
  std::vector<int> lstPackWheel;
  std::vector<int> lstPackDice;
  std::vector<int> lstPackDailyReward;

  /// Records that the player owns `packIndex`: drops it from `lstPackLock`, appends it to the
  /// saved "PackStr" and to `lstPackUnlock`, logs the five-outfit milestone when exactly five
  /// packs are owned, and rebuilds every source list. Sets no `CurPack` and sends no event.
  /// The caller passes a pack taken from these lists (ownership is not checked).
  void UnlockPack(int packIndex);
  /// The same for a pet ("PetStr", `lstPetUnlock`): no milestone, no rebuild.
  void UnlockPet(int petIndex);

  /// The pack grant of the features that run on the home screen and elsewhere: the character
  /// wears `packIndex` at once; on the home screen "EventInitPack" is sent with it (the
  /// accessories shop there performs the unlock), anywhere else it is unlocked here.
  /// Nothing happens without a living manager.
  static void GrantPack(int packIndex);

  /// Rebuilds the five source lists: Room, Wheel, GamePlay, Dice, DailyReward.
  void SetupDataPack();
  /// `lstPackLock` = every pack but 0 without the owned ones, ascending.
  void GetDataPackLock();
  /// `lstPetLock` = every pet without the owned ones, ascending.
  void GetDataPetLock();

  /// A source list: the indices of `config` in their order, each once, without `owned`.
  static std::vector<int> SourceList(const std::string& config, const std::vector<int>& owned);
  /// The indices of a configuration string; false for an empty string or a piece that is
  /// not a decimal number.
  static bool ParsePackList(const std::string& config, std::vector<int>& out);

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;

 private:
  bool _isCopy = false;
};

/// Registers "AccessoriesManager" and the accessories shop's "AccessoriesShop", "PackItemShop"
/// and "PetItemShop" for scene content.
void RegisterAccessoriesContent(ComponentRegistry& registry);

}  // namespace pq
