/*
 * Holds the player's persisted values in memory, with setters that also write each new value to
 * the preferences store, and builds the catalogue, unlock and room lists. Bind notes which
 * catalogues came from fields, Awake claims the singleton and fills in the others from default
 * files, and Start runs GetAllData once per run. That order matters because GetAllData derives its
 * index lists from the catalogues. The values live in a service of the current Runtime, so the
 * static properties need no instance, while catalogues and lists belong to the instance. Saved
 * text that only partly parses is logged and its readable part kept.
 */
#include "core/game_data_manager.h"

#include "core/catalogue_loader.h"
#include "core/cons_string.h"
#include "core/encodings/index_list_codec.h"
#include "core/encodings/room_record_codec.h"
#include "core/game_clock.h"
#include "core/singleton.h"
#include "platform/clock/date_format.h"
#include "platform/engine/content.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"

namespace pq {

namespace {

constexpr const char* kDefaultPackFile = "config/packs.json";
constexpr const char* kDefaultPetFile = "config/pets.json";
constexpr const char* kDefaultDiceFile = "config/dice_board.json";
constexpr const char* kRoomFolder = "Prefabs/Room";
constexpr int kDefaultTimeRemainRewardRoom = 1800;

/// The persisted values in memory for one runtime (one launch).
struct PlayerDataValues : RuntimeService {
  explicit PlayerDataValues(Runtime& /*runtime*/) {}

  // Kept here and not in the component, so another GameDataManager in the same run does not load
  // the store again over the live values.
  bool loaded = false;  ///< GetAllData ran on a first frame: the store loads once per run

  int Coin = 0;
  int Hammer = 0;
  int Dice = 0;
  int Jewel = 0;
  int CurPack = 0;
  int CurPet = 0;
  std::string PackDataStr;
  std::string PetDataStr;
  int AmountRoomUnlock = 0;
  int CurrentRoomItemId = 0;
  int CurrentStepDice = 0;
  int AmountViewAdsReward = 0;
  int AmountDayReward = 0;
  bool MusicOn = false;
  bool SoundOn = false;
  bool IsUnlockGameDrawByAds = false;
  bool isOpenGameDraw = false;
  int CurProgressPopupShop = 0;
  float CurProgressPackGame = 0.0f;
  int CurProgressAppearHammer = 0;
  std::string TimeCloseRoom;
};

Runtime& Rt() { return Runtime::Current(); }
PlayerDataValues& Values() { return Rt().Service<PlayerDataValues>(); }
PreferencesStore& Prefs() { return Rt().Prefs(); }

// A missing key and any number other than 1 read as off, which matches the 1 or 0 that the bool
// setters write.
bool ReadSwitch(const char* key) { return Prefs().GetInt(key, 0) == 1; }

/// One log line for a saved value that did not fully parse; the game goes on with what did.
void WarnDamaged(const std::string& key, const std::string& text, const std::string& fault) {
  // An empty fault means the whole text parsed. Otherwise this only logs; the damaged text stays
  // in the store until a setter replaces it.
  if (fault.empty()) return;
  Rt().log.Warning("player data: saved \"" + key + "\" = \"" + text + "\" is damaged (" +
                   fault + "); keeping the rest");
}

// Parses text the caller has already read; `key` serves only to name the entry in the warning.
std::vector<int> ReadIndexList(const char* key, const std::string& text) {
  std::string fault;
  std::vector<int> list = ParseIndexList(text, &fault);
  WarnDamaged(key, text, fault);
  return list;
}

// Takes the time from the runtime's LocalClock, so a driver that moves the game's clock also moves
// the saved time.
std::string NowAsGeneralText() { return FormatGeneral(LocalClock(Rt()).Now()); }

/// Item buttons of a room template, counted in hierarchy order. Hidden subtrees do not count:
/// the room screen only builds the items it shows.
int CountItemButtons(const Prefab* room) {
  // A null room, or one without a template object, counts as 0 items.
  GameObject* root = room ? room->Template() : nullptr;
  if (!root) return 0;
  int count = 0;
  // Depth-first walk with an explicit stack instead of recursion.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* node = stack.back();
    stack.pop_back();
    // Skipping before the children are pushed drops the whole hidden subtree. The root is exempt:
    // a template whose root is inactive still has its items counted.
    if (node != root && !node->ActiveSelf()) continue;
    for (const auto& c : node->Components())
      if (c->TypeName() == GameDataManager::kItemButtonType) ++count;
    // Pushed last to first, so the first child is popped first and the walk follows hierarchy
    // order.
    for (size_t i = node->ChildCount(); i > 0; --i) stack.push_back(node->Child(i - 1));
  }
  return count;
}

}  // namespace

GameDataManager* GameDataManager::Instance() { return SingletonInstance<GameDataManager>(); }

// --- properties ------------------------------------------------------------------------------

int GameDataManager::Coin() { return Values().Coin; }
// Memory and store are both updated before the event goes out, so a listener that calls Coin()
// gets the new total. SetHammer and SetDice keep the same order.
void GameDataManager::SetCoin(int value) {
  Values().Coin = value;
  Prefs().SetInt(ConsString::Coin, value);
  Rt().dispatcher.Send(ConsString::EventTotalCoinChange);
}
int GameDataManager::Hammer() { return Values().Hammer; }
void GameDataManager::SetHammer(int value) {
  Values().Hammer = value;
  Prefs().SetInt(ConsString::Hammer, value);
  Rt().dispatcher.Send(ConsString::EventTotalHammerChange);
}
int GameDataManager::Dice() { return Values().Dice; }
void GameDataManager::SetDice(int value) {
  Values().Dice = value;
  Prefs().SetInt(ConsString::Dice, value);
  Rt().dispatcher.Send(ConsString::EventTotalDiceChange);
}

// Getter and setter for a value without a change event. Name must also be the field's name in
// PlayerDataValues, because the macro pastes it into Values().Name; Key is the store key and may
// differ from it.
#define PQ_INT_PROPERTY(Name, Key)                 \
  int GameDataManager::Name() { return Values().Name; } \
  void GameDataManager::Set##Name(int value) {     \
    Values().Name = value;                         \
    Prefs().SetInt(Key, value);                    \
  }
// Takes the setter's name separately because isOpenGameDraw starts in lower case, and pasting
// "Set" before it would not give SetIsOpenGameDraw. The bool is stored as 1 or 0, the form
// ReadSwitch expects.
#define PQ_BOOL_PROPERTY(Name, Setter, Key)         \
  bool GameDataManager::Name() { return Values().Name; } \
  void GameDataManager::Setter(bool value) {        \
    Values().Name = value;                          \
    Prefs().SetInt(Key, value ? 1 : 0);             \
  }
#define PQ_STRING_PROPERTY(Name, Key)                            \
  std::string GameDataManager::Name() { return Values().Name; }  \
  void GameDataManager::Set##Name(const std::string& value) {    \
    Values().Name = value;                                       \
    Prefs().SetString(Key, value);                               \
  }

// Each key here must be the one GetAllData reads for the same value, or a change would be stored
// but not come back on the next launch.
PQ_INT_PROPERTY(Jewel, ConsString::Jewels)
PQ_INT_PROPERTY(CurPack, ConsString::CurPack)
PQ_INT_PROPERTY(CurPet, ConsString::CurPet)
PQ_STRING_PROPERTY(PackDataStr, ConsString::PackStr)
PQ_STRING_PROPERTY(PetDataStr, ConsString::PetStr)
PQ_INT_PROPERTY(AmountRoomUnlock, ConsString::AmountRoomUnlock)
PQ_INT_PROPERTY(CurrentRoomItemId, ConsString::CurrentRoomItemId)
PQ_INT_PROPERTY(CurrentStepDice, ConsString::CurrentStepDice)
PQ_INT_PROPERTY(AmountViewAdsReward, ConsString::AmountViewAdsReward)
PQ_INT_PROPERTY(AmountDayReward, ConsString::AmountDayReward)
PQ_BOOL_PROPERTY(MusicOn, SetMusicOn, ConsString::MusicOn)
PQ_BOOL_PROPERTY(SoundOn, SetSoundOn, ConsString::SoundOn)
PQ_BOOL_PROPERTY(IsUnlockGameDrawByAds, SetIsUnlockGameDrawByAds, ConsString::IsUnlockGameByAds)
PQ_BOOL_PROPERTY(isOpenGameDraw, SetIsOpenGameDraw, ConsString::IsOpenGameDraw)
PQ_INT_PROPERTY(CurProgressPopupShop, ConsString::CurProgressPopupShop)
PQ_INT_PROPERTY(CurProgressAppearHammer, ConsString::CurrentProgressAppearHammer)
PQ_STRING_PROPERTY(TimeCloseRoom, ConsString::TimeCloseRoom)

#undef PQ_INT_PROPERTY
#undef PQ_BOOL_PROPERTY
#undef PQ_STRING_PROPERTY

float GameDataManager::CurProgressPackGame() { return Values().CurProgressPackGame; }
// Written out because the macros cover only int, bool and string values and this one is stored as
// a float.
void GameDataManager::SetCurProgressPackGame(float value) {
  Values().CurProgressPackGame = value;
  Prefs().SetFloat(ConsString::CurrentProgressPackGame, value);
}

// --- per-room values -------------------------------------------------------------------------

int GameDataManager::GetIdCharacterRoom(int idRoom) {
  return Prefs().GetInt(KeyForNumber(ConsString::CurCharacterRoom, idRoom), 0);
}
// Per-room values have no copy in PlayerDataValues; they go straight to the store, so they can be
// read and written before GetAllData has run.
void GameDataManager::SetIdCharacterRoom(int idRoom, int idCharacter) {
  Prefs().SetInt(KeyForNumber(ConsString::CurCharacterRoom, idRoom), idCharacter);
}
// A room with no stored countdown starts at 1800 seconds, half an hour. A stored 0 is returned as
// 0, so a finished countdown does not start over.
int GameDataManager::GetTimeRemainRewardRoom(int roomId) {
  return Prefs().GetInt(KeyForNumber(ConsString::TimeRemainRewardRoom, roomId),
                        kDefaultTimeRemainRewardRoom);
}
void GameDataManager::SetTimeRemainRewardRoom(int roomId, int timeRemain) {
  Prefs().SetInt(KeyForNumber(ConsString::TimeRemainRewardRoom, roomId), timeRemain);
}

// --- loading ---------------------------------------------------------------------------------

void GameDataManager::GetAllData() {
  Runtime& rt = Rt();
  PreferencesStore& prefs = rt.Prefs();
  PlayerDataValues& v = Values();

  // 1. The very first launch wipes whatever an earlier install left behind.
  if (!prefs.HasKey(ConsString::ClearData)) {
    // The mark is set after the wipe, since DeleteAll would erase it too and the next launch would
    // wipe again. The wipe also removes SetupDataDefault, so step 3 runs in this same call.
    prefs.DeleteAll();
    prefs.SetInt(ConsString::ClearData, 1);
  }

  // 2. Room templates; their order fixes the room indices.
  lstRoomItem = rt.GetResources().LoadAll(kRoomFolder);

  // 3. First-start values: plain store writes, no change events.
  if (!prefs.HasKey(ConsString::SetupDataDefault)) {
    prefs.SetInt(ConsString::SetupDataDefault, 1);
    prefs.SetString(ConsString::PackStr, "");
    prefs.SetString(ConsString::PetStr, "");
    prefs.SetString(ConsString::TimeCloseRoom, NowAsGeneralText());
    prefs.SetInt(ConsString::Hammer, 0);
    prefs.SetInt(ConsString::Jewels, 0);
    prefs.SetInt(ConsString::Dice, 0);
    prefs.SetInt(ConsString::MusicOn, 1);
    prefs.SetInt(ConsString::SoundOn, 1);
    prefs.SetInt(ConsString::IsUnlockGameByAds, 0);
    // -1 means nothing is worn. It has to be stored explicitly, because step 7 falls back to 0 for
    // a missing key, and 0 is a real catalogue index.
    prefs.SetInt(ConsString::CurPack, -1);
    prefs.SetInt(ConsString::CurPet, -1);
    // One open room makes room 0 the one being built, as its index is AmountRoomUnlock - 1.
    prefs.SetInt(ConsString::AmountRoomUnlock, 1);
    prefs.SetInt(ConsString::Coin, 200);
    prefs.SetFloat(ConsString::CurrentProgressPackGame, 0.0f);
    prefs.SetInt(ConsString::CurrentProgressAppearHammer, 0);
    prefs.SetInt(ConsString::CurrentStepDice, 0);
    prefs.SetInt(ConsString::AmountDayReward, 1);
    prefs.SetInt(ConsString::CurProgressPopupShop, 0);
    prefs.SetInt(ConsString::IsOpenGameDraw, 0);
    prefs.SetInt(ConsString::AmountViewAdsReward, 0);
    prefs.SetInt(ConsString::CurrentRoomItemId, 0);
  }

  // 4. A default record for every room that has none. An existing record stays as it is,
  //    even if its template has gained or lost items since.
  for (size_t i = 0; i < lstRoomItem.size(); ++i) {
    std::string key = KeyForNumber(ConsString::RoomData, static_cast<int>(i));
    // A missing record and an empty one are treated alike. A template without item buttons gets ""
    // as its record, so it is counted and warned about again on every load.
    if (!prefs.GetString(key, "").empty()) continue;
    int items = CountItemButtons(lstRoomItem[i]);
    if (items == 0)
      rt.log.Warning("player data: room template \"" + lstRoomItem[i]->Path() +
                     "\" has no item buttons");
    prefs.SetString(key, DefaultRoomRecord(items));
  }

  // 5. Currencies and the unlocked lists.
  v.Coin = prefs.GetInt(ConsString::Coin, 0);
  v.PackDataStr = prefs.GetString(ConsString::PackStr, "");
  // The list is replaced, not appended to, so running GetAllData again does not double the
  // unlocked packs; the pets below work the same way.
  lstPackUnlock = ReadIndexList(ConsString::PackStr, v.PackDataStr);
  v.PetDataStr = prefs.GetString(ConsString::PetStr, "");
  lstPetUnlock = ReadIndexList(ConsString::PetStr, v.PetDataStr);
  v.TimeCloseRoom = prefs.GetString(ConsString::TimeCloseRoom, "");

  // 6. Catalogue lists; pack 0 is the default look and is never locked or offered.
  lstPackAllItem.clear();
  // Starts at 1 to leave out pack 0: a catalogue of four packs gives 1, 2, 3. Pets start at 0, so
  // three pets give 0, 1, 2.
  for (int i = 1; i < static_cast<int>(packScriptable.lstAccessoriesSpr.size()); ++i)
    lstPackAllItem.push_back(i);
  lstPetAllItem.clear();
  for (int i = 0; i < static_cast<int>(petScriptable.lstPetData.size()); ++i)
    lstPetAllItem.push_back(i);

  // 7. Everything else, then the rooms' progress.
  v.Hammer = prefs.GetInt(ConsString::Hammer, 0);
  v.CurrentRoomItemId = prefs.GetInt(ConsString::CurrentRoomItemId, 0);
  v.AmountViewAdsReward = prefs.GetInt(ConsString::AmountViewAdsReward, 0);
  v.Dice = prefs.GetInt(ConsString::Dice, 0);
  v.AmountDayReward = prefs.GetInt(ConsString::AmountDayReward, 0);
  v.CurrentStepDice = prefs.GetInt(ConsString::CurrentStepDice, 0);
  v.MusicOn = ReadSwitch(ConsString::MusicOn);
  v.SoundOn = ReadSwitch(ConsString::SoundOn);
  v.IsUnlockGameDrawByAds = ReadSwitch(ConsString::IsUnlockGameByAds);
  v.isOpenGameDraw = ReadSwitch(ConsString::IsOpenGameDraw);
  v.CurPack = prefs.GetInt(ConsString::CurPack, 0);
  v.CurPet = prefs.GetInt(ConsString::CurPet, 0);
  v.CurProgressPackGame = prefs.GetFloat(ConsString::CurrentProgressPackGame, 0.0f);
  v.CurProgressPopupShop = prefs.GetInt(ConsString::CurProgressPopupShop, 0);
  v.CurProgressAppearHammer = prefs.GetInt(ConsString::CurrentProgressAppearHammer, 0);
  v.AmountRoomUnlock = prefs.GetInt(ConsString::AmountRoomUnlock, 0);
  // Rebuilt from the store in template order, so a room's IdRoom equals its position both here and
  // in lstRoomItem. Step 4 must come first, or a new room would load with no items.
  LstRoomData.clear();
  for (size_t i = 0; i < lstRoomItem.size(); ++i) {
    RoomData room;
    room.IdRoom = static_cast<int>(i);
    std::string key = KeyForNumber(ConsString::RoomData, room.IdRoom);
    std::string text = prefs.GetString(key, "");
    std::string fault;
    room.LstItemRoomData = ParseRoomRecord(text, &fault);
    WarnDamaged(key, text, fault);
    LstRoomData.push_back(std::move(room));
  }

  // 8. The test switch: plenty of hammers for this run only, Draw mode open, no intro.
  if (isTest) {
    // Comes after step 7, which would otherwise overwrite it. Assigning the field directly leaves
    // the stored count alone and sends no event, whereas the Draw unlock below goes through its
    // setter and is stored.
    v.Hammer = 70;
    SetIsUnlockGameDrawByAds(true);
    prefs.SetInt(ConsString::isShowIntro, 1);
  }
}

// --- catalogues ------------------------------------------------------------------------------

std::string GameDataManager::GetSpritePack(int packIndex) const {
  const auto& list = packScriptable.lstAccessoriesSpr;
  // The size is cast to int so that a negative index is compared as a signed number. CurPack's -1
  // for "none" therefore ends here, with a warning and an empty name.
  if (packIndex < 0 || packIndex >= static_cast<int>(list.size())) {
    Rt().log.Warning("player data: no pack " + std::to_string(packIndex) + " in the catalogue");
    return "";
  }
  return list[static_cast<size_t>(packIndex)];
}

std::string GameDataManager::GetSpritePet(int petIndex) const {
  const auto& list = petScriptable.lstPetData;
  if (petIndex < 0 || petIndex >= static_cast<int>(list.size())) {
    Rt().log.Warning("player data: no pet " + std::to_string(petIndex) + " in the catalogue");
    return "";
  }
  return list[static_cast<size_t>(petIndex)].spr;
}

PetMoveType GameDataManager::GetPetMoveType(int petIndex) const {
  const auto& list = petScriptable.lstPetData;
  if (petIndex < 0 || petIndex >= static_cast<int>(list.size())) {
    Rt().log.Warning("player data: no pet " + std::to_string(petIndex) + " in the catalogue");
    // A usable follow mode has to be returned even for an unknown pet, so walking is the fallback.
    return PetMoveType::Run;
  }
  return list[static_cast<size_t>(petIndex)].petMoveType;
}

// --- rooms -----------------------------------------------------------------------------------

void GameDataManager::SetupCurrentHammerItemShop(int idRoom, int idItemRoom, int curHammer) {
  // Finds the room, then the item, by id and rewrites the room's whole record: 2 hits on item 1 of
  // an untouched three-item room stores 0+0_1+2_2+0. Entries that were skipped as damaged at load
  // are not in the list, so this write drops them from the store.
  for (RoomData& room : LstRoomData) {
    if (room.IdRoom != idRoom) continue;
    for (ItemRoomData& item : room.LstItemRoomData) {
      if (item.IdItemRoom != idItemRoom) continue;
      item.CurHammer = curHammer;
      Prefs().SetString(KeyForNumber(ConsString::RoomData, idRoom),
                        FormatRoomRecord(room.LstItemRoomData));
      return;
    }
    // The room was found but lacks the item; no other room is tried and the warning below is
    // logged.
    break;
  }
  Rt().log.Warning("player data: no item " + std::to_string(idItemRoom) + " in room " +
                   std::to_string(idRoom) + "; hits not stored");
}

// --- hooks -----------------------------------------------------------------------------------

void GameDataManager::Bind(FieldReader& fields) {
  // The three flags tell LoadDefaultCatalogues which catalogues were supplied by a field, so this
  // has to run before Awake.
  _packBound = ReadConfigField(fields, "packScriptable",
                               [&](FieldReader& r) { ReadPackCatalogue(r, packScriptable); });
  _petBound = ReadConfigField(fields, "petScriptable",
                              [&](FieldReader& r) { ReadPetCatalogue(r, petScriptable); });
  _diceBound = ReadConfigField(fields, "diceBoardConfig",
                               [&](FieldReader& r) { ReadDiceBoardConfig(r, diceBoardConfig); });
  fields.Read("isTest", isTest);
}

void GameDataManager::LoadDefaultCatalogues() {
  Runtime& rt = Rt();
  auto load = [&](bool& bound, const char* file, const std::function<void(FieldReader&)>& read) {
    if (bound) return;
    // Set before reading, so a file that fails is not tried again by a later call. The error is
    // caught per file, which lets the remaining catalogues load.
    bound = true;
    try {
      ReadConfigFile(rt, file, read);
    } catch (const ContentError& e) {
      rt.log.Error(std::string("player data: ") + e.what());
    }
  };
  load(_packBound, kDefaultPackFile, [&](FieldReader& r) { ReadPackCatalogue(r, packScriptable); });
  load(_petBound, kDefaultPetFile, [&](FieldReader& r) { ReadPetCatalogue(r, petScriptable); });
  load(_diceBound, kDefaultDiceFile,
       [&](FieldReader& r) { ReadDiceBoardConfig(r, diceBoardConfig); });
}

void GameDataManager::Awake() {
  // A later copy stops here, before it reads any catalogue file.
  if (!ClaimSingleton(*this, CopyRemoval::Component)) return;
  LoadDefaultCatalogues();
}

void GameDataManager::Start() {
  PlayerDataValues& v = Values();
  // Both checks are needed: the first keeps a copy from loading, the second keeps the surviving
  // store from loading twice in a run. GetAllData itself has no such guard and reloads whenever it
  // is called.
  if (Instance() != this || v.loaded) return;
  v.loaded = true;
  GetAllData();
}

void GameDataManager::OnApplicationPause(bool paused) {
  // Returning to the foreground also calls this, with `paused` false, and must not overwrite the
  // stored time.
  if (!paused || Instance() != this) return;
  SetTimeCloseRoom(NowAsGeneralText());
}

}  // namespace pq
