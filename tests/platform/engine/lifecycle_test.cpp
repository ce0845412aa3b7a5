/*
 * Runs small scenes through the engine frame by frame and checks which component hooks are called,
 * in what order, and when objects stop being found or existing. Probe components add label.Hook
 * entries to the fixture's log; several tests clear it first so that only the next frames count.
 * Scenes come from JSON written before Start() and loaded by name, or from an empty scene filled
 * by hand. Frames(n) moves time on; deferred work such as Start, destruction and queued scene
 * changes is checked after it.
 */
#include "engine_fixture.h"

namespace pq::test {
namespace {

TEST_F(EngineTest, HooksRunInOrderAndStartWaitsForActivation) {
  Write("scenes/Main.json", R"({"roots": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe", "label": "b"}]}
  ]})");
  Runtime& r = Start();
  ASSERT_TRUE(r.LoadSceneNow("Main"));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Frames(1);
  EXPECT_LT(log.IndexOf("a.Start"), log.IndexOf("a.Update"));
  EXPECT_LT(log.IndexOf("a.Update"), log.IndexOf("a.LateUpdate"));
  // The first frame (1/60 s) is shorter than one physics step; the second has one, before Update.
  EXPECT_FALSE(log.Has("a.FixedUpdate"));
  // With the log cleared, the exact list below also proves that Start is not repeated on the
  // second frame.
  log.calls.clear();
  Frames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_FALSE(log.Has("b.Awake"));  // inactive: not woken, no calls

  r.Find("A");  // active lookups skip B
  EXPECT_EQ(r.Find("B"), nullptr);
  GameObject* b = r.FindAnywhere("B");
  ASSERT_NE(b, nullptr);
  // Activation wakes the component inside this call, while Start waits for the next frame, just as
  // for objects that were active when loaded.
  b->SetActive(true);
  EXPECT_TRUE(log.Has("b.Awake"));
  EXPECT_FALSE(log.Has("b.Start"));
  Frames(1);
  EXPECT_TRUE(log.Has("b.Start"));
  EXPECT_TRUE(log.Has("b.Update"));

  // b.Update is already in the log from the frame above, so checking for its absence needs a fresh
  // log.
  log.calls.clear();
  b->SetActive(false);
  Frames(1);
  EXPECT_TRUE(log.Has("b.OnDisable"));
  EXPECT_FALSE(log.Has("b.Update"));
  EXPECT_TRUE(log.Has("a.Update"));
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  GameObject* parent = r.CreateObject("Parent");
  GameObject* child = parent->CreateChild("Child");
  auto* p = child->AddComponent<Probe>();
  p->label = "child";
  // The raw pointers are of no use once the objects are gone; the handles turn false instead and
  // can still be tested.
  Handle<GameObject> parentHandle(parent), childHandle(child);
  Frames(1);
  log.calls.clear();

  r.Destroy(parent);
  EXPECT_TRUE(parentHandle);  // still there until the end of the frame
  EXPECT_EQ(r.Find("Child"), nullptr);  // but no longer found
  Frames(1);
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(log.Has("child.Update"));  // no calls once marked for destruction
  EXPECT_TRUE(log.Has("child.OnDestroy"));
}

TEST_F(EngineTest, DelayedDestroyWaitsInGameTime) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  Handle<GameObject> h(r.CreateObject("Bomb"));
  r.Destroy(h.Get(), 0.5);
  Frames(20);  // 0.33 s
  EXPECT_TRUE(h);
  // 20 frames give 0.333 s; the 60 frozen ones add nothing although a second of real time passes;
  // 12 more make 32/60 = 0.533 s, past the 0.5 s delay.
  r.time.timeScale = 0.0f;
  Frames(60);
  EXPECT_TRUE(h);  // scaled time stands still
  r.time.timeScale = 1.0f;
  Frames(12);
  EXPECT_FALSE(h);
}

TEST_F(EngineTest, LaterCopyRemovingItselfInAwakeGetsNoCalls) {
  Write("scenes/Main.json", R"({"roots": [
    {"name": "Copy", "components": [{"type": "Probe", "label": "copy", "destroyInAwake": true}]}
  ]})");
  Runtime& r = Start();
  ASSERT_TRUE(r.LoadSceneNow("Main"));
  Frames(2);
  EXPECT_TRUE(log.Has("copy.Awake"));
  EXPECT_FALSE(log.Has("copy.OnEnable"));
  EXPECT_FALSE(log.Has("copy.Start"));
  EXPECT_FALSE(log.Has("copy.Update"));
  // Only the component is gone: its object stays in the scene and can be found.
  EXPECT_EQ(r.Find("Copy")->GetComponent<Probe>(), nullptr);
}

TEST_F(EngineTest, LongLivedObjectsSurviveSceneChanges) {
  Write("scenes/One.json", R"({"roots": [
    {"name": "Keeper", "components": [{"type": "Probe", "label": "keeper"}],
     "children": [{"name": "KeeperChild"}]},
    {"name": "Local", "components": [{"type": "Probe", "label": "local"}]}
  ]})");
  Write("scenes/Two.json", R"({"roots": [{"name": "Other"}]})");
  Runtime& r = Start();
  ASSERT_TRUE(r.LoadSceneNow("One"));
  r.DontDestroyOnLoad(r.Find("KeeperChild"));  // keeps the whole root
  std::vector<std::string> seenAtLoad;
  // The listener looks up a node of the new scene to show that its objects already exist when it
  // is called; the single entry expected below shows that it is called once.
  r.AddSceneLoadedListener([&](Scene& s) {
    seenAtLoad.push_back(s.Name() + ":" + (r.Find("Other") ? "other" : "none"));
  });
  r.LoadScene("Two");
  EXPECT_EQ(r.ActiveSceneName(), "One");  // only after the frame
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), "Two");
  EXPECT_NE(r.Find("Keeper"), nullptr);
  EXPECT_NE(r.Find("KeeperChild"), nullptr);
  EXPECT_EQ(r.Find("Local"), nullptr);
  EXPECT_TRUE(log.Has("local.OnDestroy"));
  EXPECT_FALSE(log.Has("keeper.OnDestroy"));
  EXPECT_EQ(seenAtLoad, (std::vector<std::string>{"Two:other"}));
}

TEST_F(EngineTest, FindDeepIsDepthFirstAndIncludesInactive) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  GameObject* root = r.CreateObject("Root");
  GameObject* a = root->CreateChild("A");
  GameObject* hidden = a->CreateChild("Hidden");
  hidden->SetActive(false);
  GameObject* deep = hidden->CreateChild("Deep");
  GameObject* target1 = deep->CreateChild("CloseBtn");
  root->CreateChild("CloseBtn");  // later in depth-first order
  // Visiting order is Root, A, Hidden, Deep, then the inner CloseBtn. A breadth-first search would
  // return the direct child of Root instead.
  EXPECT_EQ(root->FindDeep("CloseBtn"), target1);
  EXPECT_EQ(root->FindDeep("Root"), root);
  EXPECT_EQ(root->FindDeep("closebtn"), nullptr);
  EXPECT_EQ(root->Find("A/Hidden/Deep"), deep);
}

TEST_F(EngineTest, WorldPlacementFollowsParents) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  GameObject* parent = r.CreateObject("P");
  parent->transform.localPosition = {2, 1, 0};
  parent->transform.localRotation = 90;
  parent->transform.localScale = {2, 2, 1};
  GameObject* child = parent->CreateChild("C");
  child->transform.localPosition = {1, 0, 0};
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and
  // shifts by (2, 1) to (2, 3).
  Vec3 p = child->Position();
  EXPECT_NEAR(p.x, 2.0f, 1e-5);
  EXPECT_NEAR(p.y, 3.0f, 1e-5);
  child->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->Position().x, 0.0f, 1e-5);
  EXPECT_NEAR(child->Position().y, 0.0f, 1e-5);
  child->SetParent(nullptr);  // world placement stays
  EXPECT_NEAR(child->Position().x, 0.0f, 1e-5);
  // To keep its world size, the child's own scale goes from 1 to the parent's 2.
  EXPECT_NEAR(child->transform.localScale.x, 2.0f, 1e-5);
}

}  // namespace
}  // namespace pq::test

namespace pq::test {
namespace {

TEST_F(EngineTest, ADisabledComponentStartsOnceEnabled) {
  Runtime& r = Start();
  r.OpenEmptyScene("T");
  auto* p = r.CreateObject("P")->AddComponent<Probe>();
  p->label = "p";
  // Disabled before any frame has run, so Start is still owed when it is enabled later.
  p->SetEnabled(false);
  Frames(3);
  EXPECT_FALSE(log.Has("p.Start"));
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "p.Start"), 1);
  p->SetEnabled(false);
  p->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "p.Start"), 1);
}

}  // namespace
}  // namespace pq::test
