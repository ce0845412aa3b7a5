/*
 * Works out which packs and pets are still locked and which packs each reward source can still
 * offer, by subtracting the owned sets in GameDataManager from the full or configured lists. Bind
 * checks the configured strings, Awake settles which instance lives on, and Start then builds the
 * lists, so the player data has to be loaded by that point. An unlock writes both the saved string
 * and the owned list in memory, because the source lists are derived from the latter. GrantPack is
 * the static entry point that either unlocks directly or leaves that to a listener on the home
 * screen.
 */
#include "accessories/accessories_manager.h"

#include "accessories/accessories_shop.h"
#include "accessories/item_shop_cards.h"

#include <algorithm>
#include <charconv>

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/singleton.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "services/tracker.h"

namespace pq {
namespace {

/// How many owned packs make the five-outfit milestone.
constexpr size_t kOutfitMilestone = 5;

/// `all` without the entries of `owned`, order kept, repeats dropped after the first.
std::vector<int> Without(const std::vector<int>& all, const std::vector<int>& owned) {
  // For example, all = 4,2,4,7 with owned = 7 gives 4,2. The linear searches suit short lists and
  // keep the configured order, which a set would lose.
  std::vector<int> out;
  for (int index : all) {
    if (std::find(owned.begin(), owned.end(), index) != owned.end()) continue;
    if (std::find(out.begin(), out.end(), index) != out.end()) continue;
    out.push_back(index);
  }
  return out;
}

/// "3+7" and index 12 give "3+7+12"; the empty string gives "12".
std::string Appended(const std::string& stored, int index) {
  return stored.empty() ? std::to_string(index) : stored + "+" + std::to_string(index);
}

void RemoveAll(std::vector<int>& list, int index) {
  list.erase(std::remove(list.begin(), list.end(), index), list.end());
}

}  // namespace

AccessoriesManager* AccessoriesManager::Instance() { return SingletonInstance<AccessoriesManager>(); }

bool AccessoriesManager::ParsePackList(const std::string& config, std::vector<int>& out) {
  out.clear();
  if (config.empty()) return false;
  size_t start = 0;
  // The bound is inclusive so that a trailing comma is caught: for "1,2," the last pass starts at
  // 4, the string's size, finds an empty piece and returns false.
  while (start <= config.size()) {
    size_t end = config.find(',', start);
    if (end == std::string::npos) end = config.size();
    const char* first = config.data() + start;
    const char* last = config.data() + end;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Requiring ptr to reach the comma rejects pieces such as "3x" or "3 ". On failure, out keeps
    // the indices read before the bad piece.
    if (first == last || ec != std::errc() || ptr != last) return false;
    out.push_back(value);
    start = end + 1;
  }
  return true;
}

std::vector<int> AccessoriesManager::SourceList(const std::string& config,
                                                const std::vector<int>& owned) {
  std::vector<int> parsed;
  // The result is ignored on purpose here: an empty string simply yields an empty source list.
  ParsePackList(config, parsed);
  return Without(parsed, owned);
}

void AccessoriesManager::Bind(FieldReader& fields) {
  const std::pair<const char*, std::string*> strings[] = {
      {"lstPackRoomStr", &lstPackRoomStr},         {"lstPackWheelStr", &lstPackWheelStr},
      {"lstPackGamePlayStr", &lstPackGamePlayStr}, {"lstPackDiceStr", &lstPackDiceStr},
      {"lstPackDailyRewardStr", &lstPackDailyRewardStr}};
  for (auto [key, target] : strings) {
    if (!fields.Has(key)) continue;
    fields.Read(key, *target);
    std::vector<int> parsed;
    if (!ParsePackList(*target, parsed))
      fields.Fail(key, "expected pack indices separated by \",\" (\"" + *target + "\")");
    // The parser accepts 0 and negative numbers, so the lower limit is enforced here.
    for (int index : parsed)
      if (index < 1) fields.Fail(key, "pack " + std::to_string(index) + " is never handed out");
  }
}

void AccessoriesManager::Awake() {
  if (!ClaimSingleton(*this, CopyRemoval::WholeObject)) {
    _isCopy = true;
    return;
  }
}

void AccessoriesManager::Start() {
  // A rejected copy must not build lists.
  if (_isCopy) return;
  GetDataPackLock();
  GetDataPetLock();
  SetupDataPack();
}

void AccessoriesManager::GetDataPackLock() {
  GameDataManager* data = GameDataManager::Instance();
  // Without player data the list is empty, not full, so nothing is offered as locked.
  lstPackLock = data ? Without(data->lstPackAllItem, data->lstPackUnlock) : std::vector<int>{};
  std::sort(lstPackLock.begin(), lstPackLock.end());
}

void AccessoriesManager::GetDataPetLock() {
  GameDataManager* data = GameDataManager::Instance();
  lstPetLock = data ? Without(data->lstPetAllItem, data->lstPetUnlock) : std::vector<int>{};
  std::sort(lstPetLock.begin(), lstPetLock.end());
}

void AccessoriesManager::SetupDataPack() {
  GameDataManager* data = GameDataManager::Instance();
  const std::vector<int> none;
  // Binds to the live list without copying it; the empty local stands in when there is no player
  // data.
  const std::vector<int>& owned = data ? data->lstPackUnlock : none;
  lstPackRoom = SourceList(lstPackRoomStr, owned);
  lstPackWheel = SourceList(lstPackWheelStr, owned);
  lstPackGamePlay = SourceList(lstPackGamePlayStr, owned);
  lstPackDice = SourceList(lstPackDiceStr, owned);
  lstPackDailyReward = SourceList(lstPackDailyRewardStr, owned);
}

void AccessoriesManager::UnlockPack(int packIndex) {
  RemoveAll(lstPackLock, packIndex);
  // The saved string is extended even when no GameDataManager is alive; only the list in memory
  // and the milestone are skipped then.
  GameDataManager::SetPackDataStr(Appended(GameDataManager::PackDataStr(), packIndex));
  if (GameDataManager* data = GameDataManager::Instance()) {
    data->lstPackUnlock.push_back(packIndex);
    // Equality, not "at least", keeps the event from being logged again at the sixth pack and
    // beyond.
    if (data->lstPackUnlock.size() == kOutfitMilestone)
      Tracker::LogEventML(ML_EVENT_TYPE::Feature_selected_unlock_outfit_5);
  }
  // Has to follow the push_back above, or the new pack would still be offered: "1,2,3" with 2
  // owned becomes just 3 once 1 is unlocked.
  SetupDataPack();
}

void AccessoriesManager::UnlockPet(int petIndex) {
  RemoveAll(lstPetLock, petIndex);
  GameDataManager::SetPetDataStr(Appended(GameDataManager::PetDataStr(), petIndex));
  if (GameDataManager* data = GameDataManager::Instance()) data->lstPetUnlock.push_back(petIndex);
}

void AccessoriesManager::GrantPack(int packIndex) {
  AccessoriesManager* manager = Instance();
  if (!manager) return;
  GameDataManager::SetCurPack(packIndex);
  Runtime& rt = Runtime::Current();
  // Only one branch may record the unlock, since each call to UnlockPack appends the index to the
  // saved string again.
  if (rt.ActiveSceneName() == ConsString::MainHome)
    rt.dispatcher.Send(ConsString::EventInitPack, packIndex);
  else
    manager->UnlockPack(packIndex);
}

void RegisterAccessoriesContent(ComponentRegistry& registry) {
  registry.Register<AccessoriesManager>("AccessoriesManager");
  registry.Register<AccessoriesShop>("AccessoriesShop");
  registry.Register<PackItemShop>("PackItemShop");
  registry.Register<PetItemShop>("PetItemShop");
}

}  // namespace pq
