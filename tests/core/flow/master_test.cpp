/*
 * Tests the static helpers of Master: finding objects by name, loading prefab templates, delayed
 * callbacks and the online check. Where a test needs scenes or prefabs, it writes them as JSON
 * before the runtime starts. Delayed callbacks hang on a live host component, so those tests begin
 * with a scene that holds a Master and then step frames, 60 to the second. Loading the empty
 * "Other" scene is how they take that host away again.
 */
#include "core/master.h"

#include "platform/engine/resources.h"

#include "flow_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace pq::test {
namespace {

class MasterTest : public FlowTest {
 protected:
  // Writes both scenes before the start. "Other" has no roots, so loading it later removes the
  // Master and puts nothing in its place.
  Runtime& StartWithMaster() {
    Write("scenes/Screen.json",
          R"({"roots": [{"name": "Master", "components": [{"type": "Master"}]}]})");
    Write("scenes/Other.json", R"({"roots": []})");
    Runtime& r = StartScratch();
    // EXPECT and not ASSERT: the fatal macros return without a value, which a function that
    // returns a reference cannot do.
    EXPECT_TRUE(r.LoadSceneNow("Screen"));
    return r;
  }
};

TEST_F(MasterTest, GetChildByNameWalksTheWholeHierarchyDepthFirst) {
  // Parent-first order under Popup is Popup, Panel, Frame, CloseBtn, Label, Dup (deep), Dup
  // (shallow), Hidden. A search level by level would meet the shallow Dup first, so the tags tell
  // the two orders apart.
  Write("scenes/Tree.json", R"({"roots": [
    {"name": "Popup", "children": [
      {"name": "Panel", "children": [
        {"name": "Frame", "active": false, "children": [{"name": "CloseBtn"}]},
        {"name": "Label", "children": [{"name": "Dup", "tag": "deep"}]}
      ]},
      {"name": "Dup", "tag": "shallow"},
      {"name": "Hidden", "active": false}
    ]},
    {"name": "Elsewhere", "active": false, "children": [{"name": "Only"}]}
  ]})");
  Runtime& r = StartScratch();
  ASSERT_TRUE(r.LoadSceneNow("Tree"));
  GameObject* popup = r.Find("Popup");
  ASSERT_NE(popup, nullptr);

  GameObject* close = Master::GetChildByName(popup, "CloseBtn");
  ASSERT_NE(close, nullptr);  // three levels down, under an inactive parent
  EXPECT_EQ(close->Parent()->name, "Frame");
  ASSERT_NE(Master::GetChildByName(popup, "Dup"), nullptr);
  EXPECT_EQ(Master::GetChildByName(popup, "Dup")->tag, "deep");  // depth-first, not by level
  EXPECT_EQ(Master::GetChildByName(popup, "Popup"), popup);      // the parent itself first
  EXPECT_NE(Master::GetChildByName(popup, "Hidden"), nullptr);
  EXPECT_EQ(Master::GetChildByName(popup, "closebtn"), nullptr);  // exact case
  EXPECT_EQ(Master::GetChildByName(popup, "Only"), nullptr);      // not in this hierarchy

  // Without a parent: everything loaded, inactive included.
  ASSERT_NE(Master::GetChildByName(nullptr, "Only"), nullptr);
  EXPECT_EQ(Master::GetChildByName(nullptr, "Only")->Parent()->name, "Elsewhere");
  EXPECT_EQ(Master::GetChildByName(nullptr, "Nowhere"), nullptr);
}

TEST_F(MasterTest, GetChildByNameWithoutParentFindsLoadedTemplates) {
  Write("prefabs/Cards/Card.json", R"({"name": "Card", "children": [{"name": "CardLabel"}]})");
  // The tag tells this object from the child of the same name inside the Card prefab.
  Write("scenes/Empty.json", R"({"roots": [{"name": "CardLabel", "tag": "scene"}]})");
  Runtime& r = StartScratch();
  // The blank scene holds no CardLabel and no template is loaded yet, so the first lookup has
  // nothing to find.
  r.OpenEmptyScene("Blank");
  EXPECT_EQ(Master::GetChildByName(nullptr, "CardLabel"), nullptr);
  const Prefab* card = Master::LoadResourceTemplate("Cards/Card");
  ASSERT_NE(card, nullptr);
  GameObject* label = Master::GetChildByName(nullptr, "CardLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsTemplate());
  // Loaded objects come before templates.
  ASSERT_TRUE(r.LoadSceneNow("Empty"));
  ASSERT_NE(Master::GetChildByName(nullptr, "CardLabel"), nullptr);
  EXPECT_EQ(Master::GetChildByName(nullptr, "CardLabel")->tag, "scene");
}

TEST_F(MasterTest, TemplateLoadersLookUnderPrefabs) {
  // Room2 is written before Room1, so the order expected below is by name and not by creation.
  Write("prefabs/Room/Room2.json", R"({"name": "Room2"})");
  Write("prefabs/Room/Room1.json", R"({"name": "Room1"})");
  Write("prefabs/Room/notes.txt", "not a template");
  // A valid template one level above prefabs/, so the null for "../secret" cannot come from a
  // missing file.
  Write("secret.json", R"({"name": "Secret"})");
  StartScratch();
  ASSERT_NE(Master::LoadResourceTemplate("Room/Room1"), nullptr);
  EXPECT_EQ(Master::LoadResourceTemplate("Room/Room1")->Path(), "Prefabs/Room/Room1");
  EXPECT_EQ(Master::LoadResourceTemplate("Room/Missing"), nullptr);
  EXPECT_EQ(Master::LoadResourceTemplate("../secret"), nullptr);
  // The text file in the same folder must be passed over, which leaves two templates.
  auto rooms = Master::LoadAllResourceTemplates("Room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0]->Name(), "Room1");
  EXPECT_EQ(rooms[1]->Name(), "Room2");
  EXPECT_TRUE(Master::LoadAllResourceTemplates("NoSuchFolder").empty());
}

TEST_F(MasterTest, InstanceIsTheNewestAndEmptiesWithItsScene) {
  Runtime& r = StartWithMaster();
  Master* first = Master::instance();
  ASSERT_NE(first, nullptr);
  // The second Master lives in the same scene, so loading "Other" ends both and instance() has no
  // older one to fall back on.
  GameObject* extra = r.CreateObject("SecondMaster");
  Master* second = extra->AddComponent<Master>();
  EXPECT_EQ(Master::instance(), second);
  ASSERT_TRUE(r.LoadSceneNow("Other"));
  EXPECT_EQ(Master::instance(), nullptr);
}

TEST_F(MasterTest, WaitAndDoStandsStillWhileTimeIsStopped) {
  Runtime& r = StartWithMaster();
  int runs = 0;
  r.time.timeScale = 0.0f;
  Master::WaitAndDo(1.0, [&] { ++runs; });
  Frames(180);  // three seconds of real time
  EXPECT_EQ(runs, 0);
  r.time.timeScale = 1.0f;
  // 54 frames are 0.9 s, and the 7 after them make 61 frames, about 1.02 s: just past the delay of
  // 1.0.
  Frames(54);  // 0.9 s of game time
  EXPECT_EQ(runs, 0);
  Frames(7);
  EXPECT_EQ(runs, 1);
  Frames(120);
  EXPECT_EQ(runs, 1);  // once only
}

TEST_F(MasterTest, WaitAndDoInRealTimeIgnoresTheTimeScale) {
  Runtime& r = StartWithMaster();
  int runs = 0;
  r.time.timeScale = 0.0f;
  // The null host means the default one, and the last argument selects real time. 27 frames are
  // 0.45 s and 31 are about 0.52 s, on either side of the 0.5 s delay.
  Master::WaitAndDo(
      0.5, [&] { ++runs; }, nullptr, true);
  Frames(27);
  EXPECT_EQ(runs, 0);
  Frames(4);
  EXPECT_EQ(runs, 1);
}

// The two callbacks add 1 and 10, so a wrong total would show which wait survived its host.
TEST_F(MasterTest, WaitAndDoDiesWithItsHost) {
  Runtime& r = StartWithMaster();
  int runs = 0;
  // Started before the holder's Master exists, because the newest Master becomes the default host.
  Master::WaitAndDo(1.0, [&] { ++runs; });  // on the scene's Master
  GameObject* holder = r.CreateObject("Holder");
  Component* host = holder->AddComponent<Master>();
  Master::WaitAndDo(
      1.0, [&] { runs += 10; }, host);
  r.Destroy(holder);
  ASSERT_TRUE(r.LoadSceneNow("Other"));  // leaving the scene ends the first wait
  Frames(120);
  EXPECT_EQ(runs, 0);

  // No host at all: dropped without a fault.
  ASSERT_EQ(Master::instance(), nullptr);
  // Even a delay of zero does not run the callback on the spot when there is no host.
  Master::WaitAndDo(0.0, [&] { ++runs; });
  Frames(5);
  EXPECT_EQ(runs, 0);
}

TEST_F(MasterTest, WaitAndDoOnAnExplicitHostOutlivesTheDefault) {
  Runtime& r = StartWithMaster();
  int runs = 0;
  GameObject* holder = r.CreateObject("Holder");
  // Keeps the host through the scene change, and its pending wait with it. The scene's own Master
  // goes.
  r.DontDestroyOnLoad(holder);
  Component* host = holder->AddComponent<Master>();
  Master::WaitAndDo(
      0.5, [&] { ++runs; }, host);
  ASSERT_TRUE(r.LoadSceneNow("Other"));
  Frames(31);
  EXPECT_EQ(runs, 1);
}

/// A loopback port that accepts connections and never answers.
class SilentServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back. If bind or listen
  // fails, port stays 0 and the test stops on that. No accept is needed: the system completes
  // connections from the listen queue, so a client connects and then waits.
  SilentServer() {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(_fd, 4) != 0)
      return;
    socklen_t len = sizeof addr;
    getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentServer() {
    if (_fd >= 0) close(_fd);
  }
  int port = 0;

 private:
  int _fd = -1;
};

// The check does not wait for an answer: a request still under way counts as online, and one that
// fails at the start counts as offline.
TEST_F(MasterTest, OnlineTestReportsOfflineOnlyForFailuresItAlreadySees) {
  Runtime& r = StartScratch();
  // Lives to the end of the test, so the port stays open while the first request is pending.
  SilentServer server;
  ASSERT_NE(server.port, 0);
  r.settings.Merge(
      {{"web", {{"probeUrl", "http://127.0.0.1:" + std::to_string(server.port) + "/"}}}});
  EXPECT_TRUE(Master::isInternetConnected());  // still in flight: online
  r.settings.Merge({{"web", {{"probeUrl", "not an address"}}}});
  EXPECT_FALSE(Master::isInternetConnected());
  r.settings.Merge({{"web", {{"probeUrl", ""}}}});
  EXPECT_FALSE(Master::isInternetConnected());
}

}  // namespace
}  // namespace pq::test
