/*
 * Runs JSON scenes and prefabs from a temporary assets folder through a real Runtime. The good
 * cases follow content from file to bound component fields and instantiated objects; the bad ones
 * check that a failed load returns an error with file, JSON path and reason while the open scene
 * survives. Further tests cover prefab loops, deep nesting, resource paths that try to leave their
 * folder, and the current Runtime after a restart or destruction.
 */
#include "engine_fixture.h"

namespace pq::test {
namespace {

// Covers both ways a prefab enters a scene: as a reference held in a component field, instantiated
// later by code, and as a node that is built from it during the load.
TEST_F(EngineTest, PrefabFieldsAndReferencesAreBound) {
  Write("prefabs/Things/Coin.json", R"({"name": "Coin", "tag": "Coin", "layer": "Default"})");
  Write("scenes/Main.json", R"({"roots": [
    {"name": "Spawner", "position": [1, 2],
     "components": [{"type": "Probe", "label": "sp", "speed": 3, "target": "Spawner/Aim",
                     "spawn": "Prefabs/Things/Coin"}],
     "children": [{"name": "Aim", "position": [0, 1]}]},
    {"name": "Placed", "prefab": "Prefabs/Things/Coin", "position": [5, 0]}
  ]})");
  Runtime& r = Start();
  ASSERT_TRUE(r.LoadSceneNow("Main"));
  auto* probe = r.Find("Spawner")->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->speed, 3);
  // The path "Spawner/Aim" names a child of the very node that holds the component, so the
  // reference can only be resolved against the nodes of the scene itself.
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->name, "Aim");
  // Position() is the world position: the parent's y of 2 plus the child's own 1 gives 3.
  EXPECT_FLOAT_EQ(probe->target->Position().y, 3.0f);
  ASSERT_NE(probe->spawn, nullptr);
  // The position passed in decides where the copy stands, while its tag comes from the prefab
  // file.
  GameObject* coin = r.Instantiate(probe->spawn, {4, 4, 0}, 0.0f);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->tag, "Coin");
  EXPECT_FLOAT_EQ(coin->Position().x, 4.0f);
  // The scene node's name and position win over those of the prefab, so this one is found as
  // "Placed", but its tag still comes from Coin.json.
  GameObject* placed = r.Find("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->tag, "Coin");
  EXPECT_FLOAT_EQ(placed->Position().x, 5.0f);
  // The template itself is never active and is found only by the search of everything loaded.
  GameObject* tmpl = probe->spawn->Template();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
}

// MayHoldName is a filter that may err in one direction only. False allows a search to skip the
// template, so it must be certain; true merely means that the template has to be looked at.
TEST_F(EngineTest, SearchesByNameSkipOnlyTemplatesThatCannotHoldTheName) {
  Write("prefabs/Parts/Inner.json", R"({"name": "Inner", "children": [{"name": "Deep"}]})");
  Write("prefabs/Parts/Outer.json",
        R"({"name": "Outer", "children": [{"name": "Box", "prefab": "Prefabs/Parts/Inner"}]})");
  Write("prefabs/Parts/Loop.json",
        R"({"name": "Loop", "children": [{"prefab": "Prefabs/Parts/Loop"}]})");
  Write("scenes/Main.json", R"({"roots": [{"name": "Root"}]})");
  Runtime& r = Start();
  ASSERT_TRUE(r.LoadSceneNow("Main"));
  // Load succeeds for Loop as well, because the loop only matters once its content is built.
  const Prefab* outer = r.GetResources().Load("Prefabs/Parts/Outer");
  const Prefab* loop = r.GetResources().Load("Prefabs/Parts/Loop");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(loop, nullptr);
  // The nested template's own names count; a template that nests itself cannot be told.
  for (const char* name : {"Outer", "Box", "Inner", "Deep"})
    EXPECT_TRUE(outer->MayHoldName(name)) << name;
  EXPECT_FALSE(outer->MayHoldName("Elsewhere"));
  EXPECT_TRUE(loop->MayHoldName("Elsewhere"));
  // The search has to go through Outer's template, since no scene node has this name. The node
  // that nests Inner keeps its own name, Box, and receives Inner's child Deep.
  GameObject* box = r.FindAnywhere("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Parent()->name, "Outer");
  ASSERT_EQ(box->Children().size(), 1u);
  EXPECT_EQ(box->Children().front()->name, "Deep");
  // Loop can't be ruled out by its names, so this search also shows that a template nesting itself
  // ends in a null result.
  EXPECT_EQ(r.FindAnywhere("Elsewhere"), nullptr);
}

// One broken scene with the JSON path and the piece of message that its error must contain. The
// pointers refer to string literals, which live as long as the program.
struct FaultCase {
  const char* scene;
  const char* path;
  const char* message;
};

// Joins the fixture's temporary folder with the table, so each fault runs as its own test with a
// fresh Runtime.
class ContentFaults : public EngineTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaults, NameTheFileAndJsonPath) {
  Write("scenes/Bad.json", GetParam().scene);
  Write("scenes/Good.json", R"({"roots": [{"name": "Still"}]})");
  Runtime& r = Start();
  // A good scene is opened first, so that the failed load has something it could damage.
  ASSERT_TRUE(r.LoadSceneNow("Good"));
  std::string error;
  EXPECT_FALSE(r.LoadSceneNow("Bad", &error));
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(r.ActiveSceneName(), "Good");  // the open scene stays
  EXPECT_NE(r.Find("Still"), nullptr);
}

// The number rows meet different limits. 99999999999 doesn't fit a 32-bit int. 1e39 fits a double
// but exceeds the largest float, about 3.4e38, so the position is refused; 1e999 exceeds even a
// double, so the text already fails as JSON and no node path exists.
INSTANTIATE_TEST_SUITE_P(
    Engine, ContentFaults,
    ::testing::Values(
        FaultCase{R"({"roots": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  "/roots/0/components/0/type", "unknown component"},
        FaultCase{
            R"({"roots": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
            "/roots/0/components/0/speed", "expected an integer"},
        FaultCase{R"({"roots": [{"name": "A", "components": [{"type": "Probe", "sped": 1}]}]})",
                  "/roots/0/components/0/sped", "unknown field"},
        FaultCase{R"({"roots": [{"name": "A", "children": [{"name": "B", "components": [
                      {"type": "Probe", "target": "A/Missing"}]}]}]})",
                  "/roots/0/children/0/components/0/target", "no node"},
        FaultCase{
            R"({"roots": [{"name": "A", "components": [{"type": "Probe", "spawn": "Prefabs/None"}]}]})",
            "/roots/0/components/0/spawn", "no prefab"},
        FaultCase{R"({"roots": [{"position": [1, 2]}]})", "/roots/0/name", "missing"},
        FaultCase{R"({"roots": [{"name": "A", "wobble": 1}]})", "/roots/0/wobble",
                  "unknown node member"},
        FaultCase{R"({"roots": [{"name": "A",)", "/", "not valid JSON"},
        FaultCase{
            R"({"roots": [{"name": "A", "components": [{"type": "Probe", "speed": 99999999999}]}]})",
            "/roots/0/components/0/speed", "99999999999 is too large"},
        FaultCase{R"({"roots": [{"name": "A", "position": [1e39, 0]}]})", "/roots/0/position",
                  "too large"},
        FaultCase{R"({"roots": [{"name": "A", "position": [1e999, 0]}]})", "/", "not valid JSON"}));

/// `depth` nodes, each the only child of the one before, around `leaf`.
std::string NestedNodes(int depth, const std::string& leaf = R"({"name": "Leaf"})") {
  std::string text;
  // Builds the text in loops rather than by recursion, so 20000 levels cost the test no stack. A
  // depth of 0 returns the leaf alone, and a depth of 2 wraps it in two nodes named N.
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += leaf;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// Every fault must come back as an error text. The file named is the one that holds the offending
// node, so a loop entered at LoopA is reported in LoopB.json, where the reference back to LoopA
// stands. A prefab that isn't valid JSON is reported at the field that refers to it.
TEST_F(EngineTest, PrefabLoopsDeepNestingAndUnreadablePrefabsAreFaultsNotCrashes) {
  Write("prefabs/Self.json",
        R"({"name": "Self", "children": [{"name": "Again", "prefab": "Prefabs/Self"}]})");
  Write("prefabs/LoopA.json",
        R"({"name": "A", "children": [{"name": "B", "prefab": "Prefabs/LoopB"}]})");
  Write("prefabs/LoopB.json",
        R"({"name": "B", "children": [{"name": "A", "prefab": "Prefabs/LoopA"}]})");
  Write("prefabs/Deep.json", NestedNodes(20000));
  Write("prefabs/Chain.json", NestedNodes(40));  // 40 here and 40 in the scene: 80 in all
  Write("prefabs/Typo.json", R"({"name": "Typo",)");
  struct Case {
    const char* name;
    // A std::string, unlike the other members, because one scene is assembled at run time.
    std::string scene;
    const char* file;
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"itself", R"({"roots": [{"name": "S", "prefab": "Prefabs/Self"}]})", "Self.json",
       ": /children/0/prefab: ",
       "prefab \"Prefabs/Self\" contains itself (Prefabs/Self > Prefabs/Self)"},
      {"through another", R"({"roots": [{"name": "S", "prefab": "Prefabs/LoopA"}]})", "LoopB.json",
       ": /children/0/prefab: ", "contains itself (Prefabs/LoopA > Prefabs/LoopB > Prefabs/LoopA)"},
      {"thousands deep", R"({"roots": [{"name": "S", "prefab": "Prefabs/Deep"}]})", "Deep.json",
       "/children/0: ", "nested deeper than 64"},
      {"deep across files",
       "{\"roots\": [" + NestedNodes(40, R"({"name": "C", "prefab": "Prefabs/Chain"})") + "]}",
       "Chain.json", "/children/0: ", "nested deeper than 64"},
      {"not JSON",
       R"({"roots": [{"name": "S", "components": [{"type": "Probe", "spawn": "Prefabs/Typo"}]}]})",
       "Bad.json", "/roots/0/components/0/spawn: ", "not valid JSON"},
  };
  Runtime& r = Start();
  // All cases share one Runtime, so each failed load must also leave it fit for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the same scene file every time, so the load has to read it again rather than
    // reuse an earlier result.
    Write("scenes/Bad.json", c.scene);
    std::string error;
    EXPECT_FALSE(r.LoadSceneNow("Bad", &error));
    // The path of a deeply nested node repeats /children/0 many times; the cut keeps the failure
    // output readable.
    EXPECT_NE(error.find(std::string(c.file) + ": "), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find(c.path), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
  }
  // The game's own instantiation reports the loop and goes on.
  r.log.ClearRecent();
  EXPECT_EQ(r.Instantiate(r.GetResources().Load("Prefabs/LoopA")), nullptr);
  EXPECT_TRUE(r.log.Contains("contains itself"));
  EXPECT_EQ(r.Instantiate(r.GetResources().Load("Prefabs/Deep")), nullptr);
  EXPECT_TRUE(r.log.Contains("nested deeper than 64"));
}

// The two rooms are written in reverse order, yet LoadAll must return them sorted by name.
TEST_F(EngineTest, ResourcePathsStayInsideAssets) {
  Write("prefabs/Room/Room02.json", R"({"name": "Second"})");
  Write("prefabs/Room/Room01.json", R"({"name": "First"})");
  Write("secret.json", R"({"name": "Secret"})");
  Runtime& r = Start();
  auto all = r.GetResources().LoadAll("Prefabs/Room");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "Room01");
  EXPECT_EQ(all[1]->Name(), "Room02");
  // This path leads to secret.json, which exists, so a null result means that the ".." was refused
  // and not that the file was missing.
  EXPECT_EQ(r.GetResources().Load("Prefabs/../secret"), nullptr);
  EXPECT_EQ(r.GetResources().Load("/etc/passwd"), nullptr);
  EXPECT_TRUE(r.GetResources().LoadAll("Prefabs/../..").empty());
  EXPECT_FALSE(r.LoadSceneNow("../secret"));
}

TEST_F(EngineTest, FreshRuntimeStartsFromScratch) {
  Runtime& r = Start();
  r.time.timeScale = 0.0f;
  r.dispatcher.AddListener("E", [] {});
  // Ends the first Runtime before the second begins. The reference r dangles from here on and must
  // not be used.
  rt.reset();
  Runtime& again = Start();
  EXPECT_FLOAT_EQ(again.time.timeScale, 1.0f);
  EXPECT_EQ(again.dispatcher.ListenerCount("E"), 0u);
  EXPECT_EQ(&Runtime::Current(), &again);
}

}  // namespace
}  // namespace pq::test

namespace pq::test {
namespace {

// Uses no fixture, because two Runtimes have to be alive at once and be destroyed in a chosen
// order. The most recently made one is current, and the end of an older one must not clear that.
TEST(Runtimes, DestroyingAnOlderOneKeepsTheNewestCurrent) {
  RuntimeOptions a;
  a.quiet = true;
  auto older = std::make_unique<Runtime>(std::move(a));
  RuntimeOptions b;
  b.quiet = true;
  auto newer = std::make_unique<Runtime>(std::move(b));
  EXPECT_EQ(&Runtime::Current(), newer.get());
  older.reset();
  EXPECT_EQ(&Runtime::Current(), newer.get());
  newer.reset();
  // Current() returns a reference and so can't express that there is none; this call returns null
  // instead.
  EXPECT_EQ(Runtime::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace pq::test
