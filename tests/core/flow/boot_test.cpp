/*
 * Checks how the game boots and which objects survive a scene change. The first tests load the
 * real Boot scene, run frames until home is open, and look at the saved keys, the order of scenes
 * and the long-lived instances. Booting again must keep the first instances and discard the
 * copies. The last test isolates that rule in a scratch scene, with small components that count
 * their hooks in a service shared through the runtime.
 */
#include "core/config_manager.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/keep_across_scenes.h"
#include "core/singleton.h"
#include "platform/store/preferences_store.h"
#include "services/tracker_controller.h"

#include "flow_fixture.h"

#include <string>
#include <vector>

namespace pq::test {
namespace {

// Objects already marked for destruction are skipped, since they can still be visited before they
// are really removed and would inflate the count.
int CountNamed(Runtime& rt, const std::string& name) {
  int n = 0;
  rt.ForEachObject([&](GameObject& o) {
    if (o.name == name && !o.IsBeingDestroyed()) ++n;
  });
  return n;
}

TEST_F(FlowTest, BootOpensHomeWithPlayerDataLoadedFirst) {
  Runtime& r = StartGame();
  std::vector<std::string> opened;
  bool dataReadyWhenHomeOpened = false;
  // The keys are sampled inside the callback, at the moment home is reported as loaded. Checking
  // them after the frame would show that the data was written, but not that it was written first.
  r.AddSceneLoadedListener([&](Scene& scene) {
    opened.push_back(scene.Name());
    if (scene.Name() == ConsString::MainHome)
      dataReadyWhenHomeOpened =
          r.Prefs().HasKey(ConsString::ClearData) && r.Prefs().HasKey(ConsString::SetupDataDefault);
  });
  ASSERT_TRUE(r.LoadSceneNow("Boot"));
  // Asked for at creation, before any frame.
  EXPECT_EQ(r.time.targetFrameRate, 60);
  EXPECT_TRUE(r.time.screenNeverSleep);
  // Loading Boot by itself does not write the defaults. They appear during the first frame, which
  // also opens home.
  EXPECT_FALSE(r.Prefs().HasKey(ConsString::SetupDataDefault));

  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainHome);
  EXPECT_EQ(opened, (std::vector<std::string>{"Boot", "MainHome"}));
  EXPECT_TRUE(dataReadyWhenHomeOpened);
  // The first visit of the home screen wrote the player's starting values.
  for (const char* key : {"CurrentLevelHeroes", "CurrentLevelDraw", "LockLevelHeroes",
                          "LockLevelDraw", "StartGame"})
    EXPECT_EQ(r.Prefs().GetInt(key), 1) << key;
  EXPECT_EQ(r.Prefs().GetInt(ConsString::Life), 3);
  // The long-lived holders came along; the loader stayed behind.
  EXPECT_NE(GameDataManager::Instance(), nullptr);
  EXPECT_NE(TrackerController::Instance(), nullptr);
  EXPECT_NE(ConfigManager::Instance(), nullptr);
  EXPECT_NE(KeepAcrossScenes::Instance(), nullptr);
  EXPECT_EQ(r.FindAnywhere("Loading"), nullptr);
  for (const char* name :
       {"GameDataManager", "TrackerController", "ConfigManager", "LongLivedServices"}) {
    GameObject* o = r.FindAnywhere(name);
    ASSERT_NE(o, nullptr) << name;
    // Belonging to the persistent scene is what lets an object outlive the switch from Boot to
    // home.
    EXPECT_EQ(o->GetScene(), &r.PersistentScene()) << name;
  }
}

TEST_F(FlowTest, SecondBootKeepsTheFirstLongLivedInstances) {
  Runtime& r = StartGame();
  ASSERT_TRUE(r.LoadSceneNow("Boot"));
  Frames(2);
  // A handle turns empty when its component is destroyed, where a raw pointer would dangle. If the
  // second boot replaced an instance, the comparisons below would therefore fail cleanly.
  Handle<GameDataManager> data(GameDataManager::Instance());
  Handle<TrackerController> tracker(TrackerController::Instance());
  Handle<ConfigManager> config(ConfigManager::Instance());
  Handle<KeepAcrossScenes> keep(KeepAcrossScenes::Instance());
  // Without this check a missing singleton would go unnoticed, because null would equal null
  // further down.
  ASSERT_TRUE(data && tracker && config && keep);

  ASSERT_TRUE(r.LoadSceneNow("Boot"));  // every long-lived holder has a copy now
  Frames(1);
  EXPECT_EQ(GameDataManager::Instance(), data.Get());
  EXPECT_EQ(TrackerController::Instance(), tracker.Get());
  EXPECT_EQ(ConfigManager::Instance(), config.Get());
  EXPECT_EQ(KeepAcrossScenes::Instance(), keep.Get());
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainHome);
  // Whole-object copies are gone; component copies died with the second boot scene.
  for (const char* name :
       {"GameDataManager", "TrackerController", "ConfigManager", "LongLivedServices"})
    EXPECT_EQ(CountNamed(r, name), 1) << name;
}

// --- the singleton rule on its own -------------------------------------------------------

struct HookCounts : RuntimeService {
  // The runtime builds this service and hands back the same instance on each request, so
  // components created by different scene loads add to the same totals.
  explicit HookCounts(Runtime&) {}
  int starts = 0;
  int updates = 0;
  int siblingStarts = 0;
  int childStarts = 0;
};

// The removal rule is a template parameter so that the two aliases are distinct types. Each then
// has its own singleton slot and they do not compete for one.
template <CopyRemoval kRemoval>
class TestKeeper final : public Component {
 public:
  // The claim is made in Awake, which runs before Start, so that a later copy can be removed
  // before it starts or updates.
  void Awake() override { ClaimSingleton(*this, kRemoval); }
  void Start() override { ++Runtime::Current().Service<HookCounts>().starts; }
  void Update() override { ++Runtime::Current().Service<HookCounts>().updates; }
};
using WholeKeeper = TestKeeper<CopyRemoval::WholeObject>;
using PartKeeper = TestKeeper<CopyRemoval::Component>;

// Sits beside a keeper on the same object and shows whether the rest of that object survives the
// keeper's removal.
class Sibling final : public Component {
 public:
  void Start() override { ++Runtime::Current().Service<HookCounts>().siblingStarts; }
};
// Sits on a child object and shows whether removing the whole object takes its children too.
class ChildProbe final : public Component {
 public:
  void Start() override { ++Runtime::Current().Service<HookCounts>().childStarts; }
};

TEST_F(FlowTest, LaterCopiesRemoveThemselvesBeforeTheirFirstFrame) {
  Write("scenes/Keepers.json", R"({"roots": [
    {"name": "Whole", "components": [{"type": "WholeKeeper"}, {"type": "Sibling"}],
     "children": [{"name": "WholeChild", "components": [{"type": "ChildProbe"}]}]},
    {"name": "Part", "components": [{"type": "PartKeeper"}, {"type": "Sibling"}]}
  ]})");
  Runtime& r = StartScratch();
  // The scene file refers to components by these names, so they must be registered before the
  // scene is loaded.
  r.registry.Register<WholeKeeper>("WholeKeeper");
  r.registry.Register<PartKeeper>("PartKeeper");
  r.registry.Register<Sibling>("Sibling");
  r.registry.Register<ChildProbe>("ChildProbe");
  auto& counts = r.Service<HookCounts>();

  ASSERT_TRUE(r.LoadSceneNow("Keepers"));
  Frames(1);
  EXPECT_EQ(counts.starts, 2);
  EXPECT_EQ(counts.siblingStarts, 2);
  EXPECT_EQ(counts.childStarts, 1);
  Handle<WholeKeeper> whole(SingletonInstance<WholeKeeper>());
  Handle<PartKeeper> part(SingletonInstance<PartKeeper>());

  ASSERT_TRUE(r.LoadSceneNow("Keepers"));
  // The baseline is taken after the second load, so the difference covers just the three frames
  // that follow. Two keepers give 6 updates; one surviving copy would make it 9.
  const int updatesBefore = counts.updates;
  Frames(3);
  EXPECT_EQ(counts.starts, 2);                       // no copy started
  EXPECT_EQ(counts.updates - updatesBefore, 2 * 3);  // only the first two update
  EXPECT_EQ(counts.childStarts, 1);                  // the whole copy took its child along
  // The first load started two siblings. The second adds one, beside the part keeper, because the
  // other was removed along with its whole object.
  EXPECT_EQ(counts.siblingStarts, 3);                // the part copy's neighbour still runs
  EXPECT_EQ(SingletonInstance<WholeKeeper>(), whole.Get());
  EXPECT_EQ(SingletonInstance<PartKeeper>(), part.Get());
  EXPECT_EQ(CountNamed(r, "Whole"), 1);
  EXPECT_EQ(CountNamed(r, "WholeChild"), 1);
  ASSERT_EQ(CountNamed(r, "Part"), 2);  // the copy's object stays with its scene
  GameObject* copy = nullptr;
  // Only the active scene is walked. The surviving original has moved out of it, so the object
  // found here is the copy.
  r.ActiveScene()->Walk([&](GameObject& o) {
    if (o.name == "Part") copy = &o;
  });
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<PartKeeper>(), nullptr);
  EXPECT_NE(copy->GetComponent<Sibling>(), nullptr);
}

}  // namespace
}  // namespace pq::test
