/*
 * Runs the room panel: it spawns the room being built, shows it behind or over the scene, and
 * answers the dispatcher's room and currency events. Awake claims the singleton, finds the nodes
 * and wires the buttons; Start then registers the home listeners, which a level scene swaps for
 * its own set. _isOpen and _cameraDepth hold how the panel should appear, and ApplyDrawing turns
 * them into canvas settings, so it must run after either changes. Rooms come in through SpawnRoom,
 * and a room being replaced is only flagged here, not destroyed.
 */
#include "home/build_room_manager.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_clock.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/singleton.h"
#include "home/character_room.h"
#include "home/room_item.h"
#include "home/room_item_button.h"
#include "platform/audio/audio_player.h"
#include "platform/clock/date_format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace pq {
namespace {

constexpr const char* kNewOutfitCaption = "A new outfit for you";
constexpr const char* kNoOutfitCaption = "Every room outfit is yours";
/// Confetti thrown from each point of the firework node.
constexpr int kFireworkBits = 30;

Runtime& Rt() { return Runtime::Current(); }

void Show(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

// A missing root, node or component gives an empty handle, so a panel lacking some nodes still
// starts and the check falls to each use.
template <class T>
Handle<T> ComponentUnder(GameObject* root, const char* name) {
  GameObject* node = root ? root->FindDeep(name) : nullptr;
  return Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

}  // namespace

BuildRoomManager* BuildRoomManager::Instance() { return SingletonInstance<BuildRoomManager>(); }

Component* BuildRoomManager::TimerHost(Component* fallback) {
  BuildRoomManager* panel = Instance();
  return panel ? static_cast<Component*>(panel) : fallback;
}

void BuildRoomManager::Awake() {
  // A panel that loses the claim stops here, before it finds nodes, wires buttons or adds a scene
  // listener.
  if (!ClaimSingleton(*this, CopyRemoval::WholeObject)) return;
  AssignObjects();
  WireControls();
  // Every scene load (the level controllers wipe the dispatcher first) gives the room and its
  // items and character their listeners back. The panel lives as long as the run, so this is
  // registered once.
  Handle<BuildRoomManager> self(this);
  // The listener holds a handle instead of a bare pointer because its registration is not tied to
  // the panel's lifetime.
  Rt().AddSceneLoadedListener([self](Scene&) {
    if (BuildRoomManager* panel = self.Get()) panel->OnSceneLoaded();
  });
  ApplyDrawing();
}

void BuildRoomManager::Start() {
  // Only the claimed panel may register, or each event would be handled twice.
  if (Instance() != this) return;
  RegisterHomeSet();
  Show(nextLevel.Get(), false);
}

void BuildRoomManager::OnDestroy() { RemoveListeners(); }

void BuildRoomManager::AssignObjects() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(root->FindDeep(name)); };
  _canvas = Handle<Canvas>(root->GetComponent<Canvas>());
  _panel = node("BuildRoomPanel");
  // Without a child of that name the root stands in as the panel, so spawned rooms still have a
  // parent.
  if (!_panel) _panel = Handle<GameObject>(root);
  _chrome = node("RoomTopBar");
  _hammerTxt = ComponentUnder<Text>(root, "HammerTxt");
  _coinTxt = ComponentUnder<Text>(root, "CoinTxt");
  _rewardPackPanel = node("RewardPackPanel");
  _rewardCharImg = ComponentUnder<Image>(root, "RewardCharImg");
  _rewardSubtitle = ComponentUnder<Text>(root, "RewardSubtitle");
  _allRoomsBuilt = node("AllRoomsBuiltTxt");
  nextLevel = node("nextLevel");
  teleportIn = node("teleportIn");
  teleportOut = node("teleportOut");
  fireworkParticle = node("fireworkParticle");
  bgFade = ComponentUnder<Image>(root, "bgFade");
}

void BuildRoomManager::WireControls() {
  GameObject* root = gameObject();
  Handle<BuildRoomManager> self(this);
  // Binds a button found by name to a member function. A missing button is logged and skipped, so
  // the remaining ones are still wired.
  auto wire = [root, self](const char* name, void (BuildRoomManager::*op)()) {
    GameObject* node = root->FindDeep(name);
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button) {
      Rt().log.Debug(std::string("room panel: no button \"") + name + "\"");
      return;
    }
    button->onClick.AddListener([self, op] {
      if (BuildRoomManager* panel = self.Get()) (panel->*op)();
    });
  };
  wire("CloseBtn", &BuildRoomManager::OnCloseBtn);
  wire("ReceivePackBtn", &BuildRoomManager::ReceivePack);
  wire("nextLevel", &BuildRoomManager::NextLevel);
}

// --- listeners -------------------------------------------------------------------------------

void BuildRoomManager::AddCommonListeners(std::vector<ListenerId>& set, bool home) {
  Dispatcher& d = Rt().dispatcher;
  Handle<BuildRoomManager> self(this);
  set.push_back(d.AddListener(ConsString::EventOpenBuildRoom, [self] {
    if (self) self->OpenBuilding();
  }));
  set.push_back(d.AddListener(ConsString::EventSpawnNewRoom, [self](const EventData& data) {
    if (self) self->CallBackEventSpawnNewRoom(data);
  }));
  set.push_back(d.AddListener(ConsString::EventTotalHammerChange, [self, home] {
    if (!self) return;
    if (Text* text = self->_hammerTxt.Get())
      text->SetText(std::to_string(GameDataManager::Hammer()));
    // The badge belongs to the home screen, so the level set updates only the counter text.
    if (home) self->RefreshHomeBadge();
  }));
  set.push_back(d.AddListener(ConsString::EventTotalCoinChange, [self] {
    if (!self) return;
    if (Text* text = self->_coinTxt.Get()) text->SetText(std::to_string(GameDataManager::Coin()));
  }));
}

void BuildRoomManager::RegisterHomeSet() {
  // Clearing both sets first means that home and level listeners are not active together.
  RemoveListeners();
  AddCommonListeners(_homeSet, true);
}

void BuildRoomManager::RegisterListenersGame() {
  if (Instance() != this) return;
  RemoveListeners();
  AddCommonListeners(_gameSet, false);
}

void BuildRoomManager::RemoveListeners() {
  // After a level controller's wipe these ids are gone already; removing them again is
  // harmless, and it keeps a set from being registered twice.
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    for (ListenerId id : _homeSet) rt->dispatcher.RemoveListener(id);
    for (ListenerId id : _gameSet) rt->dispatcher.RemoveListener(id);
  }
  _homeSet.clear();
  _gameSet.clear();
}

void BuildRoomManager::OnSceneLoaded() {
  // A new scene never starts with the panel over it.
  _isOpen = false;
  Show(nextLevel.Get(), false);
  ApplyDrawing();
  // Before the first room has been spawned there is nothing further to reconnect.
  RoomItem* room = CurrentRoom();
  if (!room) return;
  room->RegisterListeners();
  for (RoomItemButton* item : room->Items()) item->OnSceneLoaded();
  if (CharacterRoom* character = room->Character()) character->OnSceneLoaded();
}

// --- the home screen's set-up ----------------------------------------------------------------

void BuildRoomManager::SetupUi() {
  ApplyDrawing();
  RefreshCounters();
  // OpenBuilding shares this flag, so whichever of the two runs first spawns the first room and
  // the other leaves it alone.
  if (_isFirstSetup) {
    _isFirstSetup = false;
    SpawnRoom(RoomIndexToBuild());
  }
  Runtime& rt = Rt();
  _lockRoom = Handle<GameObject>(rt.FindAnywhere("LockRoom"));
  _notificationBuildRoom = Handle<GameObject>(rt.FindAnywhere("NotificationBuildRoomImg"));
  const int base = Common::ProgressAppearBase();
  // One mode reaching the base is enough: with a base of 5, lock levels of 2 and 5 remove the
  // lock. Below it in both modes, the lock and badge are left as the scene has them.
  if (LevelKeys::LockLevel(GameType::Heroes) >= base ||
      LevelKeys::LockLevel(GameType::Draw) >= base) {
    Show(_lockRoom.Get(), false);
    RefreshHomeBadge();
  }
  ApplyDrawing();
}

void BuildRoomManager::RefreshCounters() {
  if (Text* text = _hammerTxt.Get()) text->SetText(std::to_string(GameDataManager::Hammer()));
  if (Text* text = _coinTxt.Get()) text->SetText(std::to_string(GameDataManager::Coin()));
}

void BuildRoomManager::RefreshHomeBadge() {
  Show(_notificationBuildRoom.Get(), GameDataManager::Hammer() > 0);
}

// --- rooms -----------------------------------------------------------------------------------

RoomItem* BuildRoomManager::CurrentRoom() const {
  RoomItem* room = _room.Get();
  // The handle can still reach a room whose destruction is under way, so such a room counts as
  // none.
  return room && !room->IsBeingDestroyed() ? room : nullptr;
}

int BuildRoomManager::RoomCount() const {
  GameDataManager* data = GameDataManager::Instance();
  return data ? static_cast<int>(data->lstRoomItem.size()) : 0;
}

int BuildRoomManager::RoomIndexToBuild() const {
  const int count = RoomCount();
  // The saved amount counts from 1 and the list from 0, so an amount of 1 means index 0.
  const int index = GameDataManager::AmountRoomUnlock() - 1;
  if (index >= 0 && index < count) return index;
  Rt().log.Warning("room panel: saved AmountRoomUnlock " +
                   std::to_string(GameDataManager::AmountRoomUnlock()) + " is outside the " +
                   std::to_string(count) + " rooms; showing the nearest one");
  // With 4 rooms, a saved amount of 9 gives index 8 and is clamped to 3, while 0 gives -1 and
  // becomes 0. With no rooms the inner max keeps the upper bound at 0, as std::clamp needs ordered
  // bounds; SpawnRoom then rejects that index.
  return std::clamp(index, 0, std::max(count - 1, 0));
}

void BuildRoomManager::SpawnRoom(int index) {
  GameDataManager* data = GameDataManager::Instance();
  if (!data || index < 0 || index >= static_cast<int>(data->lstRoomItem.size())) {
    Rt().log.Error("room panel: there is no room " + std::to_string(index));
    return;
  }
  GameObject* object =
      Rt().Instantiate(data->lstRoomItem[static_cast<size_t>(index)], _panel.Get());
  if (!object) return;
  // As first child the room lies beneath its siblings, so the panel's controls stay on top of it.
  object->SetAsFirstSibling();
  if (RectTransform* rect = object->GetComponent<RectTransform>())
    rect->anchoredPosition = {0.0f, 0.0f};
  RoomItem* room = object->GetComponent<RoomItem>();
  if (!room) {
    Rt().log.Error("room panel: room template " + std::to_string(index) + " has no RoomItem");
    return;
  }
  // The place in the list decides. The index is corrected before SetupUi runs, so the room sets
  // itself up under the number it was spawned for.
  if (room->roomIndex != index) {
    Rt().log.Warning("room panel: room template " + std::to_string(index) + " says roomIndex " +
                     std::to_string(room->roomIndex) + "; its position counts");
    room->roomIndex = index;
  }
  // The failed cases have all returned by now, so _room changes only for an object that really
  // carries a RoomItem.
  _room = Handle<RoomItem>(room);
  ShowAllRoomsBuilt(false);
  room->SetupUi();
}

void BuildRoomManager::CallBackEventSpawnNewRoom(const EventData& data) {
  // The stored item id is reset before the new room sets itself up, so the old room's item does
  // not carry over.
  GameDataManager::SetCurrentRoomItemId(-1);
  SetRoomCameraDepth(kDepthRewarding);
  // The old room must be flagged before SpawnRoom, which points _room at the new one and so loses
  // the way to it.
  if (RoomItem* room = CurrentRoom()) room->isDestroy = true;
  SpawnRoom(data.first);
}

// --- drawing ---------------------------------------------------------------------------------

void BuildRoomManager::ApplyDrawing() {
  // Behind everything when closed: at home the menu covers it (the first-run intro shows the
  // room by hiding the menu); a level scene has nothing in front of it, so there it is hidden
  // (its nodes then never answer for the level's own of the same names).
  const bool home = Rt().ActiveSceneName() == ConsString::MainHome;
  Show(_panel.Get(), _isOpen || home);
  Show(_chrome.Get(), _isOpen);
  Canvas* canvas = _canvas.Get();
  if (!canvas) return;
  // Closed and at rest, the canvas is in Camera mode with order -2; opening makes it Overlay with
  // order 100. _cameraDepth is untouched by opening, so a depth set meanwhile takes effect on
  // closing.
  canvas->renderMode = _isOpen ? RenderMode::Overlay : RenderMode::Camera;
  canvas->sortingOrder = _isOpen ? kOpenSortingOrder : _cameraDepth;
}

void BuildRoomManager::SetRoomCameraDepth(int depth) {
  _cameraDepth = depth;
  ApplyDrawing();
}

void BuildRoomManager::OpenBuilding() {
  // Covers the panel being opened before SetupUi has run. After the first spawn attempt the flag
  // is down, so a missing room is not retried here.
  if (!CurrentRoom() && _isFirstSetup) {
    _isFirstSetup = false;
    SpawnRoom(RoomIndexToBuild());
  }
  _isOpen = true;
  ApplyDrawing();
  RefreshCounters();
  if (RoomItem* room = CurrentRoom()) room->CheckStateButtonItem();
  if (GameObject* next = nextLevel.Get()) {
    next->SetActive(true);
    next->SetAsLastSibling();
  }
}

void BuildRoomManager::CloseBuilding() {
  _isOpen = false;
  ApplyDrawing();
}

void BuildRoomManager::NextLevel() {
  // The panel closes before the hand-over, so it does not lie over whatever comes next.
  // CloseBuilding leaves the "next" control alone, which is why it is hidden separately.
  CloseBuilding();
  if (GameObject* next = nextLevel.Get()) {
    next->SetActive(false);
    next->SetAsFirstSibling();
  }
  // In a level scene the level-complete popup goes on to the next level (no reward video, no
  // skipped advertisement); at home there is none and the panel has only closed.
  if (auto* handOver = Rt().FindService<RoomPanelHandOver>(); handOver && handOver->nextLevel)
    handOver->nextLevel();
}

void BuildRoomManager::OnCloseBtn() {
  Rt().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  // Only the close button records a closing time; leaving through NextLevel does not.
  GameDataManager::SetTimeCloseRoom(FormatGeneral(LocalClock(Rt()).Now()));
  Show(nextLevel.Get(), false);
  CloseBuilding();
}

// --- the reward of a finished room -----------------------------------------------------------

void BuildRoomManager::ShowFireworks(bool shown) {
  GameObject* fireworks = fireworkParticle.Get();
  if (!fireworks) return;
  fireworks->SetActive(shown);
  // Hiding needs no reordering and no new burst.
  if (!shown) return;
  fireworks->SetAsLastSibling();
  // Each child point gets its own seed, 1, 2, 3 and so on, so the bursts differ from one another
  // yet repeat the same way each time.
  unsigned seed = 1;
  for (const auto& point : fireworks->Children()) motion::Burst(point.get(), kFireworkBits, seed++);
  // A node without child points throws one burst from itself.
  if (fireworks->ChildCount() == 0) motion::Burst(fireworks, kFireworkBits, seed);
}

void BuildRoomManager::ShowRewardPack(const std::string& picture, bool newOutfit) {
  // Picture, caption and panel are handled separately, so a missing one does not hold back the
  // others.
  if (Image* image = _rewardCharImg.Get()) image->picture = picture;
  if (Text* caption = _rewardSubtitle.Get())
    caption->SetText(newOutfit ? kNewOutfitCaption : kNoOutfitCaption);
  if (GameObject* panel = _rewardPackPanel.Get()) {
    panel->SetActive(true);
    panel->SetAsLastSibling();
    motion::PopOpen(panel);
  }
}

void BuildRoomManager::ShowAllRoomsBuilt(bool shown) { Show(_allRoomsBuilt.Get(), shown); }

void BuildRoomManager::ReceivePack() {
  Show(_rewardPackPanel.Get(), false);
  // The pack panel is already hidden, so the button has closed it even when no room is left to go
  // on with.
  RoomItem* room = CurrentRoom();
  if (!room) return;
  if (room->IsLastRoom()) {
    // No teleporter leads on from the last room: the player stays in it, shown complete.
    SetRoomCameraDepth(kDepthResting);
    ShowAllRoomsBuilt(true);
    return;
  }
  // For any other room the next step is the room's: it sends its character on its way.
  room->MoveChar();
}

}  // namespace pq
