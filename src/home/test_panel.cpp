/*
 * Drives a test panel that changes player data through the game's own managers and can jump to a
 * level or empty the store. Start finds the nodes, wires the buttons and publishes Open through a
 * hook service, so the panel can be opened from outside as well as by F9. The buttons change the
 * chosen pack, pet or level, or act on that choice, and Redraw then shows the choice again. A pack
 * or pet of -1 means that there is nothing to choose.
 */
#include "home/test_panel.h"

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/scene_flow.h"
#include "heroes/level_selector.h"
#include "home/home_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/headless/debug_steps.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pq {
namespace {

/// Levels the jump offers when the home screen has no level list to count them.
constexpr int kFallbackLevelCount = 20;

/// The entry `step` places after `current` in `list`, going round; -1 for an empty list.
int StepThrough(const std::vector<int>& list, int current, int step) {
  // An empty list has to leave here, since its size is the divisor below.
  if (list.empty()) return -1;
  auto at = std::find(list.begin(), list.end(), current);
  const int n = static_cast<int>(list.size());
  // A current value that is not in the list counts as index 0, so step 0 gives the first entry and
  // step 1 the second.
  const int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
  // In C++ the remainder of a negative number is not positive, hence the added n. In {2, 5, 9},
  // stepping -1 from 2 gives index -1, then -1 + 3 = 2, so the answer is 9.
  return list[((index + step) % n + n) % n];
}

template <class T>
Handle<T> ComponentOn(GameObject* root, const char* name) {
  GameObject* node = root->FindDeep(name);
  return Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

}  // namespace

void TestPanel::Start() {
  GameObject* root = gameObject();
  _card = Handle<GameObject>(root->FindDeep("TestPanelCard"));
  _packImg = ComponentOn<Image>(root, "TestPackImg");
  _petImg = ComponentOn<Image>(root, "TestPetImg");
  _packTxt = ComponentOn<Text>(root, "TestPackTxt");
  _petTxt = ComponentOn<Text>(root, "TestPetTxt");
  _levelTxt = ComponentOn<Text>(root, "TestLevelTxt");
  if (GameObject* card = _card.Get()) card->SetActive(false);
  WireButtons();
  Handle<TestPanel> self(this);
  // The hook outlives a single panel, so it holds a handle that is checked at each call, and
  // OnDestroy clears it.
  Runtime::Current().Service<TestPanelHook>().open = [self] {
    if (TestPanel* panel = self.Get()) panel->Open();
  };
  // Step 0 with nothing chosen yet picks the first entry of each list and draws the captions.
  ChoosePack(0);
  ChoosePet(0);
}

void TestPanel::OnDestroy() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (TestPanelHook* hook = rt->FindService<TestPanelHook>()) hook->open = nullptr;
}

void TestPanel::Update() {
  if (!Runtime::Current().Service<Input>().GetKeyDown(KeyCode::F9)) return;
  // Closing needs no permission; the settings are checked inside Open, so F9 and the hook pass the
  // same test.
  if (IsOpen())
    Close();
  else
    Open();
}

void TestPanel::WireButtons() {
  GameObject* root = gameObject();
  Handle<TestPanel> self(this);
  // A button missing from the scene is skipped. Each listener keeps its own copy of the operation,
  // because it runs long after this function has returned.
  auto wire = [root, self](const char* name, std::function<void(TestPanel&)> op) {
    GameObject* node = root->FindDeep(name);
    if (Button* button = node ? node->GetComponent<Button>() : nullptr)
      button->onClick.AddListener([self, op] {
        if (TestPanel* panel = self.Get()) op(*panel);
      });
  };
  wire("TestHammerBtn", [](TestPanel& p) { p.AddHammers(); });
  wire("TestPrePackBtn", [](TestPanel& p) { p.ChoosePack(-1); });
  wire("TestNextPackBtn", [](TestPanel& p) { p.ChoosePack(1); });
  wire("TestGivePackBtn", [](TestPanel& p) { p.GivePack(); });
  wire("TestPrePetBtn", [](TestPanel& p) { p.ChoosePet(-1); });
  wire("TestNextPetBtn", [](TestPanel& p) { p.ChoosePet(1); });
  wire("TestGivePetBtn", [](TestPanel& p) { p.GivePet(); });
  wire("TestPreLevelBtn", [](TestPanel& p) { p.ChooseLevel(-1); });
  wire("TestNextLevelBtn", [](TestPanel& p) { p.ChooseLevel(1); });
  wire("TestPlayLevelBtn", [](TestPanel& p) { p.PlayLevel(); });
  wire("TestClearBtn", [](TestPanel& p) { p.ClearStore(); });
  wire("TestCloseBtn", [](TestPanel& p) { p.Close(); });
}

void TestPanel::Open() {
  if (!TestPanelAllowed(Runtime::Current())) return;
  if (GameObject* card = _card.Get()) card->SetActive(true);
  Redraw();
}

void TestPanel::Close() {
  if (GameObject* card = _card.Get()) card->SetActive(false);
}

bool TestPanel::IsOpen() const {
  const GameObject* card = _card.Get();
  // This reads the card's own active flag, the same one that Open and Close set.
  return card && card->ActiveSelf();
}

void TestPanel::AddHammers() { GameDataManager::SetHammer(GameDataManager::Hammer() + kHammers); }

void TestPanel::ChoosePack(int step) {
  const AccessoriesManager* accessories = AccessoriesManager::Instance();
  // Without an accessories manager the choice becomes -1, which Redraw shows just like an empty
  // list.
  _pack = accessories ? StepThrough(accessories->lstPackLock, _pack, step) : -1;
  Redraw();
}

void TestPanel::ChoosePet(int step) {
  const AccessoriesManager* accessories = AccessoriesManager::Instance();
  _pet = accessories ? StepThrough(accessories->lstPetLock, _pet, step) : -1;
  Redraw();
}

void TestPanel::GivePack() {
  if (_pack < 0) return;
  // The grant must come before ChoosePack, which moves the choice on to another pack.
  AccessoriesManager::GrantPack(_pack);
  ChoosePack(1);
}

void TestPanel::GivePet() {
  if (_pet < 0) return;
  GameDataManager::SetCurPet(_pet);
  // Listeners get the pet just given, so the event has to go out before ChoosePet changes the
  // choice.
  Runtime::Current().dispatcher.Send(ConsString::EventInitPet, _pet);
  ChoosePet(1);
}

int TestPanel::LevelCount() const {
  HomeManager* home = HomeManager::instance();
  GameObject* list = home ? home->levelSelector.Get() : nullptr;
  const LevelSelector* selector = list ? list->GetComponent<LevelSelector>() : nullptr;
  // Whole pages are counted, so the result is a multiple of the levels per page unless the
  // fallback is used.
  return selector ? selector->totalPageHeroes * HomeManager::kLevelsPerPage : kFallbackLevelCount;
}

void TestPanel::ChooseLevel(int step) {
  const int count = LevelCount();
  // Levels start at 1, so the wrap is done on the level minus 1. With 20 levels, stepping -1 from
  // level 1 gives -1, then 19, then level 20; stepping 1 from level 20 gives 0, then level 1.
  _level = ((_level - 1 + step) % count + count) % count + 1;
  Redraw();
}

void TestPanel::PlayLevel() {
  // The unlocked level is only ever raised here: with 3 unlocked, choosing 7 stores 7, but with 12
  // unlocked, choosing 7 leaves 12 so that no progress is lost.
  if (LevelKeys::LockLevel(GameType::Heroes) < _level)
    LevelKeys::SetLockLevel(GameType::Heroes, _level);
  Close();
  Common::TypeGame() = GameType::Heroes;
  if (HomeManager* home = HomeManager::instance())
    home->LoadLevel(_level);
  else
    SceneFlow::StartLevel(GameType::Heroes, _level);
}

void TestPanel::ClearStore() {
  Runtime& rt = Runtime::Current();
  // The store is emptied before the managers load again; in the other order they would keep the
  // old values in memory.
  rt.Prefs().DeleteAll();
  if (GameDataManager* data = GameDataManager::Instance()) data->GetAllData();
  if (AccessoriesManager* accessories = AccessoriesManager::Instance()) {
    accessories->GetDataPackLock();
    accessories->GetDataPetLock();
    accessories->SetupDataPack();
  }
  Common::TypeGame() = GameType::Heroes;
  SceneFlow::GoHome();
}

void TestPanel::Redraw() {
  const GameDataManager* data = GameDataManager::Instance();
  // A picture or caption missing from the scene is skipped, and "lock" stands in both when nothing
  // is chosen and when there is no player data to ask.
  if (Image* image = _packImg.Get())
    image->picture = data && _pack >= 0 ? data->GetSpritePack(_pack) : "lock";
  if (Image* image = _petImg.Get())
    image->picture = data && _pet >= 0 ? data->GetSpritePet(_pet) : "lock";
  if (Text* text = _packTxt.Get())
    text->SetText(_pack >= 0 ? "PACK " + std::to_string(_pack) : "ALL OWNED");
  if (Text* text = _petTxt.Get())
    text->SetText(_pet >= 0 ? "PET " + std::to_string(_pet) : "ALL OWNED");
  if (Text* text = _levelTxt.Get()) text->SetText("LEVEL " + std::to_string(_level));
}

}  // namespace pq
