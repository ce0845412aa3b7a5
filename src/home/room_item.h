#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class CharacterRoom;
class Image;
class RoomItemButton;

/// One room: the root of a room template, spawned by the room panel. It holds the room's
/// items (in hierarchy order), adds up the hammers they need and have had, tints its reward
/// picture while unfinished, and once every item is rebuilt throws fireworks and, 1 s later,
/// hands out the room's outfit pack. The receive control then sends its character through the
/// teleporter to the next room.
///
/// Nodes found by name under its object: "RoomRewardBtn" (reward picture), "RoomCharacterImg"
/// (picture of the pack the room's character wears or will win), "CharacterFigure" (the
/// `CharacterRoom`).
///
/// Content: {"type": "RoomItem", "roomIndex": 0, "rewardCoin": 100, "secondWaitReward": 1800}
class RoomItem final : public Component {
 public:
  /// Seconds from the fireworks of a finished room to its pack.
  static constexpr double kRewardDelay = 1.0;
  /// Canvas pixels the character stops short of the teleporter.
  static constexpr float kTeleportStopShort = 30.0f;
  /// Seconds of each half of the fade between two rooms.
  static constexpr float kFadeSeconds = 1.0f;
  /// Hammers and their coin price, and the hammers of an advertisement (offers no control
  /// makes).
  static constexpr int kHammersBought = 10;
  static constexpr int kHammersForVideo = 5;

  /// The room's index; must equal its position among the room templates.
  int roomIndex = 0;
  /// Coins and seconds of the timed coin reward (an offer no control makes).
  int rewardCoin = 0;
  int secondWaitReward = 0;
  /// Hammers the room needs (sum of its items' `needHammer`) and has had; worked out at set-up.
  int maxHammer = 0;
  int curHammer = 0;
  std::vector<Handle<RoomItemButton>> lstButtonRoomItem;
  /// Set once the room is being replaced by the next one: its items stop advancing.
  bool isDestroy = false;
  /// The pack this room's character wears (0: the default look).
  int characterPack = 0;

  /// Called once, right after the room is spawned: nodes, listener, hammers, room state, and
  /// the reward when the room was already complete (the game stopped before it).
  void SetupUi();
  /// (Again) listens to "EventCheckNextItemRoom"; also after a level controller's wipe.
  void RegisterListeners();
  void RemoveListeners();
  /// Stored hits of item `idItem` of this room (0 for an item the record lacks, logged).
  int GetCurHammerItemRoom(int idItem) const;
  /// Stores the hits of an item, re-tints the reward picture and starts the reward once every
  /// stored hit is in.
  void UpdateCurrentHammerItemRoom(int idItem, int curHammer);
  /// Every item redraws its badge and build control from the hammer count.
  void CheckStateButtonItem();
  /// The receive control: the character walks into the teleporter, the screen fades, and the
  /// next room is spawned.
  void MoveChar();
  /// Whether every item has had all its hits.
  bool IsComplete() const { return maxHammer > 0 && curHammer >= maxHammer; }
  /// The last room of the series: no teleporter leads on from it.
  bool IsLastRoom() const;
  CharacterRoom* Character() const;
  /// The items as found at set-up (active children carrying the item component).
  std::vector<RoomItemButton*> Items() const;

  // Offers no control of the game makes (kept for content that binds them).
  /// The timed coin reward: coins, the reward marker and a countdown saved every second.
  void ReceiveRewardCoin();
  /// 10 hammers for 2000 coins, when the coins cover it.
  void BuyHammerByCoin();
  /// 5 hammers for a rewarded advertisement.
  void BuyHammerByVideReward();

  void Bind(FieldReader& fields) override;
  void OnDestroy() override;

 private:
  void CallBackEventCheckNextItemRoom();
  void TintReward();
  void StartReward();
  void GiveReward();
  int StoredHits() const;

  Handle<Image> _rewardImg;
  Handle<Image> _characterImg;
  Handle<CharacterRoom> _character;
  ListenerId _nextItemListener = 0;
  bool _rewardStarted = false;
};

}  // namespace pq
