/*
 * Runs one room while it is being built: adds up the saved hammer hits of its items, gives the
 * reward once they reach the total, and hands over to the next room. SetupUi has to come first,
 * since it gathers the items and totals that the other methods read. The last saved hit leads to
 * StartReward and, after a delay, to GiveReward; MoveChar then spawns the next room and destroys
 * this one. The pack won in room n is saved under n + 1, and that entry tells a resumed game that
 * it was already granted.
 */
#include "home/room_item.h"

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "home/build_room_manager.h"
#include "home/character_room.h"
#include "home/room_item_button.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween_engine.h"
#include "services/reward_ads.h"

#include <string>

namespace pq {
namespace {

/// The reward picture of an unfinished room: 108/255 grey.
constexpr float kUnfinishedGrey = 0.42352942f;
constexpr const char* kRewardEffect = "EffectSpinWheel/EffectSpinWheel";
constexpr float kRewardEffectX = -130.0f;
constexpr const char* kHammerVideoPosition = "get_hammer";

Runtime& Rt() { return Runtime::Current(); }

// Accepts null, so callers can pass the result of a lookup or handle unchecked.
void Show(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

/// The items of a room: active nodes below it carrying the item component, in hierarchy
/// order (the order the saved progress numbers them in).
void CollectItems(GameObject* node, std::vector<RoomItemButton*>& out) {
  for (const auto& child : node->Children()) {
    // A switched-off node is skipped with everything below it, so items under it add nothing to
    // the hammers the room needs.
    if (!child->ActiveSelf()) continue;
    if (auto* item = child->GetComponent<RoomItemButton>()) out.push_back(item);
    CollectItems(child.get(), out);
  }
}

/// The countdown of the timed coin reward: the seconds left are saved once a second.
Routine CountDown(int roomIndex, int seconds) {
  // The value is saved after each second, not at the start: 3 seconds saves 2, 1 and 0, and a
  // count of zero or less saves nothing.
  for (int left = seconds; left > 0;) {
    co_await Seconds(1.0);
    --left;
    GameDataManager::SetTimeRemainRewardRoom(roomIndex, left);
  }
}

}  // namespace

void RoomItem::Bind(FieldReader& fields) {
  fields.Read("roomIndex", roomIndex);
  fields.Read("rewardCoin", rewardCoin);
  fields.Read("secondWaitReward", secondWaitReward);
  if (roomIndex < 0) fields.Fail("roomIndex", "expected 0 or more");
}

void RoomItem::OnDestroy() { RemoveListeners(); }

// Leaves out items that have been destroyed, so the result can be shorter than
// `lstButtonRoomItem`.
std::vector<RoomItemButton*> RoomItem::Items() const {
  std::vector<RoomItemButton*> out;
  for (const auto& item : lstButtonRoomItem)
    if (RoomItemButton* i = item.Get()) out.push_back(i);
  return out;
}

CharacterRoom* RoomItem::Character() const { return _character.Get(); }

// Rooms count from 0, so of 5 rooms index 4 is the last. Without a panel the room counts as the
// last one.
bool RoomItem::IsLastRoom() const {
  BuildRoomManager* panel = BuildRoomManager::Instance();
  return !panel || roomIndex >= panel->RoomCount() - 1;
}

// --- set-up ----------------------------------------------------------------------------------

void RoomItem::SetupUi() {
  GameObject* root = gameObject();
  GameObject* reward = root->FindDeep("RoomRewardBtn");
  GameObject* characterImg = root->FindDeep("RoomCharacterImg");
  GameObject* figure = root->FindDeep("CharacterFigure");
  _rewardImg = Handle<Image>(reward ? reward->GetComponent<Image>() : nullptr);
  _characterImg = Handle<Image>(characterImg ? characterImg->GetComponent<Image>() : nullptr);
  _character = Handle<CharacterRoom>(figure ? figure->GetComponent<CharacterRoom>() : nullptr);
  RegisterListeners();

  // 1. Hammers.
  if (GameDataManager::CurrentRoomItemId() < 0) GameDataManager::SetCurrentRoomItemId(0);
  std::vector<RoomItemButton*> items;
  CollectItems(root, items);
  // Emptied and zeroed before the loop, so a second set-up does not count the same items twice.
  lstButtonRoomItem.clear();
  curHammer = 0;
  maxHammer = 0;
  for (RoomItemButton* item : items) {
    lstButtonRoomItem.emplace_back(item);
    curHammer += GetCurHammerItemRoom(item->idItem);
    maxHammer += item->needHammer;
  }

  // 2. The room's state: its character, the reward picture and the pack to be won.
  if (CharacterRoom* character = _character.Get()) character->idRoom = roomIndex;
  TintReward();
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  if (accessories && !accessories->lstPackRoom.empty()) {
    // The entry under this room's own index is the pack granted by the room before. Zero means
    // none was saved, and the first pack still to be won is shown instead.
    characterPack = GameDataManager::GetIdCharacterRoom(roomIndex);
    if (characterPack == 0) characterPack = accessories->lstPackRoom.front();
    if (Image* image = _characterImg.Get(); image && data)
      image->picture = data->GetSpritePack(characterPack);
  } else if (GameDataManager::GetIdCharacterRoom(roomIndex + 1) == 0) {
    // Nothing left to win here: no pack picture on the reward.
    Show(characterImg, false);
  }

  // A room already complete when it is set up: the game stopped between the last hit and the
  // reward, or before the pack was received. Its reward comes now, so no pack is lost.
  if (IsComplete()) {
    // Only the last room can end here, and only when its pack is granted or none is left. An
    // earlier room goes through the reward again even if its pack was granted, because the reward
    // is what leads the player on.
    const bool granted = GameDataManager::GetIdCharacterRoom(roomIndex + 1) != 0;
    const bool nothingToWin = !accessories || accessories->lstPackRoom.empty();
    if (IsLastRoom() && (granted || nothingToWin)) {
      if (BuildRoomManager* panel = BuildRoomManager::Instance()) panel->ShowAllRoomsBuilt(true);
    } else {
      StartReward();
    }
  }
}

// Drops an earlier registration first, so setting the room up twice does not make it answer the
// event twice.
void RoomItem::RegisterListeners() {
  RemoveListeners();
  Handle<RoomItem> self(this);
  _nextItemListener = Rt().dispatcher.AddListener(ConsString::EventCheckNextItemRoom, [self] {
    if (self) self->CallBackEventCheckNextItemRoom();
  });
}

void RoomItem::RemoveListeners() {
  // Zero stands for no registration, and the id is reset to it below, so a second call does
  // nothing.
  if (_nextItemListener == 0) return;
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->dispatcher.RemoveListener(_nextItemListener);
  _nextItemListener = 0;
}

// --- progress --------------------------------------------------------------------------------

int RoomItem::GetCurHammerItemRoom(int idItem) const {
  // Searches the saved rooms for this room's index and returns the first entry with the item's id.
  // With no data or no match it logs a warning and returns 0, so the item counts as not yet hit.
  GameDataManager* data = GameDataManager::Instance();
  if (data)
    for (const RoomData& room : data->LstRoomData) {
      if (room.IdRoom != roomIndex) continue;
      for (const ItemRoomData& item : room.LstItemRoomData)
        if (item.IdItemRoom == idItem) return item.CurHammer;
    }
  Rt().log.Warning("room " + std::to_string(roomIndex) + ": no saved hits for item " +
                   std::to_string(idItem));
  return 0;
}

// Reads the saved data afresh on each call, unlike `curHammer`, which SetupUi fills once from the
// same source.
int RoomItem::StoredHits() const {
  int hits = 0;
  for (RoomItemButton* item : Items()) hits += GetCurHammerItemRoom(item->idItem);
  return hits;
}

void RoomItem::UpdateCurrentHammerItemRoom(int idItem, int hits) {
  // Saved before StoredHits is read below, or the last hit would be missed. With items needing 3
  // and 5 hits, `maxHammer` is 8: saved hits of 3 + 4 do not start the reward, 3 + 5 do. The test
  // for `maxHammer > 0` keeps a room without items from completing at 0 of 0.
  if (GameDataManager* data = GameDataManager::Instance())
    data->SetupCurrentHammerItemShop(roomIndex, idItem, hits);
  TintReward();
  // Counted from the stored hits, not from the swings: with two chains of swings the last
  // hammer is taken before the hit before it has landed, and the reward must come once, after
  // the last hit is saved.
  if (!_rewardStarted && maxHammer > 0 && StoredHits() >= maxHammer) StartReward();
}

void RoomItem::TintReward() {
  Image* image = _rewardImg.Get();
  if (!image) return;
  // Compares `curHammer`, not the stored hits, so the picture can turn to full colour before the
  // reward starts. A room that needs no hammers shows full colour at once.
  const float c = curHammer >= maxHammer ? 1.0f : kUnfinishedGrey;
  image->color = Color{c, c, c, 1.0f};
}

void RoomItem::CheckStateButtonItem() {
  for (RoomItemButton* item : Items()) item->RefreshHammerState();
}

void RoomItem::CallBackEventCheckNextItemRoom() {
  const int id = GameDataManager::CurrentRoomItemId();
  // An id past the end means every item has had its turn: with 4 items, ids 0 to 3 set up an item,
  // while 4 goes back to 0 and sets up nothing.
  if (id >= static_cast<int>(lstButtonRoomItem.size())) {
    GameDataManager::SetCurrentRoomItemId(0);
    return;
  }
  // Matched by `idItem`, not by position in the list.
  for (RoomItemButton* item : Items())
    if (item->idItem == id) item->SetupUi();
}

// --- the reward and the way to the next room -------------------------------------------------

void RoomItem::StartReward() {
  // Set before the delay, so another hit saved during the wait cannot start a second reward.
  _rewardStarted = true;
  Rt().Service<AudioPlayer>().PlayCue(ConsString::VictoryFx);
  if (BuildRoomManager* panel = BuildRoomManager::Instance()) panel->ShowFireworks(true);
  Handle<RoomItem> self(this);
  Master::WaitAndDo(
      kRewardDelay,
      [self] {
        if (RoomItem* room = self.Get()) room->GiveReward();
      },
      BuildRoomManager::TimerHost(this));
}

void RoomItem::GiveReward() {
  BuildRoomManager* panel = BuildRoomManager::Instance();
  if (panel) {
    panel->SetRoomCameraDepth(BuildRoomManager::kDepthRewarding);
    panel->ShowFireworks(false);
  }
  // A pack already granted for this room (the game stopped before it was received) is shown
  // again, never granted twice.
  const int granted = GameDataManager::GetIdCharacterRoom(roomIndex + 1);
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  bool won = true;
  if (granted != 0) {
    characterPack = granted;
  } else if (accessories && !accessories->lstPackRoom.empty()) {
    const int pack = accessories->lstPackRoom.front();
    AccessoriesManager::GrantPack(pack);
    // Saved under the next room's index, the same entry read at the top. If room 2 wins pack 7,
    // entry 3 becomes 7, and a later call shows pack 7 instead of taking another from the list.
    GameDataManager::SetIdCharacterRoom(roomIndex + 1, pack);
    characterPack = pack;
  } else {
    won = false;  // every room pack is owned: the room still leads on
  }
  GameDataManager* data = GameDataManager::Instance();
  if (panel) panel->ShowRewardPack(data ? data->GetSpritePack(characterPack) : "", won);
}

// Works as a chain: the character runs to the teleport, the screen fades to opaque, and only then
// is the next room spawned and this one destroyed. A missing character, teleport or fade skips its
// step and goes straight to the next. Without a panel the chain stops at `afterRun` and the room
// stays.
void RoomItem::MoveChar() {
  BuildRoomManager* panel = BuildRoomManager::Instance();
  CharacterRoom* character = _character.Get();
  GameObject* in = panel ? panel->teleportIn.Get() : nullptr;
  Handle<RoomItem> self(this);
  // Runs after the character arrives, so the room and panel are looked up again rather than
  // captured as pointers that may have gone stale.
  auto afterRun = [self] {
    RoomItem* room = self.Get();
    BuildRoomManager* panel = BuildRoomManager::Instance();
    if (!room || !panel) return;
    if (CharacterRoom* c = room->_character.Get()) c->gameObject()->SetActive(false);
    Image* fade = panel->bgFade.Get();
    auto spawnNext = [self] {
      RoomItem* room = self.Get();
      BuildRoomManager* panel = BuildRoomManager::Instance();
      if (!room || !panel) return;
      // Set before the event is sent, so that whatever spawns the room can already read it.
      panel->charAppearFromTeleport = true;
      // The count goes up first, and the new room's index is the count less one: going from 2
      // unlocked rooms to 3 sends index 2.
      GameDataManager::SetAmountRoomUnlock(GameDataManager::AmountRoomUnlock() + 1);
      Rt().dispatcher.Send(ConsString::EventSpawnNewRoom, GameDataManager::AmountRoomUnlock() - 1,
                           room->characterPack);
      Show(panel->teleportIn.Get(), false);
      Show(panel->teleportOut.Get(), true);
      if (Image* f = panel->bgFade.Get()) {
        // The fade outlasts this room, which is destroyed just below, so its last callback holds
        // the image and not the room. Presses pass through again only once the fade has cleared.
        Handle<Image> fadeHandle(f);
        Rt().Service<TweenEngine>().Fade(f, 0.0f, kFadeSeconds).OnComplete([fadeHandle] {
          if (Image* done = fadeHandle.Get()) done->raycastTarget = false;
        });
      }
      // Comes last because `characterPack` is still read from the room when the event is sent.
      Destroy(room->gameObject());
    };
    if (!fade) {
      spawnNext();
      return;
    }
    // The fade takes the presses while it covers the screen.
    fade->raycastTarget = true;
    fade->gameObject()->SetAsLastSibling();
    Rt().Service<TweenEngine>().Fade(fade, 1.0f, kFadeSeconds).OnComplete(spawnNext);
  };
  if (!character || !in) {
    afterRun();
    return;
  }
  in->SetAsLastSibling();
  in->SetActive(true);
  RectTransform* rect = in->GetComponent<RectTransform>();
  // The target lies `kTeleportStopShort` to the left of the teleport's anchored x, or of 0 if it
  // has no rectangle.
  const float x = (rect ? rect->anchoredPosition.x : 0.0f) - kTeleportStopShort;
  character->SetupMoveToPosX(x, afterRun);
}

// --- offers no control makes -----------------------------------------------------------------

void RoomItem::ReceiveRewardCoin() {
  // The coins are added before the effect is looked up, so a missing template costs only the
  // picture; the countdown starts either way.
  GameDataManager::SetCoin(GameDataManager::Coin() + rewardCoin);
  if (const Prefab* effect = Master::LoadResourceTemplate(kRewardEffect)) {
    if (GameObject* marker = Rt().Instantiate(effect, gameObject()))
      if (RectTransform* rect = marker->GetComponent<RectTransform>())
        rect->anchoredPosition = {kRewardEffectX, 0.0f};
  }
  StartRoutine(CountDown(roomIndex, secondWaitReward));
}

void RoomItem::BuyHammerByCoin() {
  // Read once, so the amount checked is the amount paid. Having exactly the price is enough and
  // leaves 0 coins.
  const int price = Common::PriceBuyHammerRoom();
  if (GameDataManager::Coin() < price) return;
  GameDataManager::SetCoin(GameDataManager::Coin() - price);
  GameDataManager::SetHammer(GameDataManager::Hammer() + kHammersBought);
}

void RoomItem::BuyHammerByVideReward() {
  // The callbacks capture nothing from the room, so the hammers arrive even if it was destroyed
  // during the video. The flag is set only when the active scene is not the home scene.
  RewardAds::Ask(
      [] {
        GameDataManager::SetHammer(GameDataManager::Hammer() + kHammersForVideo);
        RewardAds::LogSuccess(kHammerVideoPosition);
        if (Rt().ActiveSceneName() != ConsString::MainHome) Common::IsBeforeViewReward() = true;
      },
      [] { RewardAds::LogFailure(kHammerVideoPosition); });
}

}  // namespace pq
