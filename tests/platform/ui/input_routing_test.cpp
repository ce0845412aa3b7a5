/*
 * Sends pointer events through the whole frame loop and checks who receives them: a button, or the
 * world behind the interface. The fixture builds a camera, a canvas with four buttons and a probe
 * that counts world presses, and each button's listener adds to `clicks` under its name. Events
 * are queued first and take effect in the next Frame, so tests queue, run a frame, then look.
 * CentreOf turns a node's name into the screen point to press.
 */
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

/// Stands for world code: counts presses that the interface left to the world.
class WorldProbe : public Component {
 public:
  // Both flags are read in the same Update, so the interface must have claimed the press before
  // components update. Otherwise a press on a button would count here as well.
  void Update() override {
    const Input& in = Runtime::Current().Service<Input>();
    if (in.GetPointerDown() && !in.IsPointerOverUi()) ++worldPresses;
  }
  int worldPresses = 0;
};

/// A service first used from a button's handler (a sound player on the first click, say).
template <int N>
class LateService : public RuntimeService {
 public:
  // Takes the runtime because services are constructed with it, but has no use for it.
  explicit LateService(Runtime&) {}
  int frames = 0;
  void BeginFrame() override { ++frames; }
};

// The fold runs left to right and asks for one service per number. Each N makes a type of its own,
// so a sequence of 12 starts LateService<0> to LateService<11>.
template <int... N>
void StartLateServices(Runtime& rt, std::integer_sequence<int, N...>) {
  (rt.Service<LateService<N>>(), ...);
}

/// Buttons 300 x 200 at canvas heights 400, 0, -400, -700 around the centre; the second is
/// not interactable, the third lies under a cover picture, the fourth in a locked group.
const char* kButtons = R"(
  {"name": "Play", "rect": {"size": [300, 200], "anchoredPosition": [0, 400]},
   "components": [{"type": "Image", "color": "#4caf50"}, {"type": "Button"}],
   "children": [{"name": "Caption", "rect": {"anchor": "stretch", "size": [0, 0]},
                 "components": [{"type": "Text", "text": "PLAY"}]}]},
  {"name": "Off", "rect": {"size": [300, 200]},
   "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
  {"name": "Locked", "rect": {"size": [300, 200], "anchoredPosition": [0, -400]},
   "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "LockCover", "rect": {"size": [300, 200], "anchoredPosition": [0, -400]},
   "components": [{"type": "Image", "picture": "lock"}]},
  {"name": "Group", "rect": {"size": [300, 200], "anchoredPosition": [0, -700]},
   "components": [{"type": "CanvasGroup", "interactable": false}],
   "children": [{"name": "Grouped", "rect": {"anchor": "stretch", "size": [0, 0]},
                 "components": [{"type": "Image"}, {"type": "Button"}]}]})";

class InputRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    canvas = s.LoadCanvas(kButtons);
    probe = s.rt.CreateObject("World")->AddComponent<WorldProbe>();
    for (const char* name : {"Play", "Off", "Locked", "Grouped"}) {
      Button* b = s.rt.Find(name)->GetComponent<Button>();
      // `name` is captured by value: the loop variable is gone by the time a click arrives. It
      // points to a string literal, which lives on.
      b->onClick.AddListener([this, name] { ++clicks[name]; });
    }
    // One frame before any input, so that tests start from a scene that has already run.
    s.rt.Frame(1 / 60.f);
  }
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value. A
  // missing node fails the test and yields (0, 0), so the caller still goes on.
  Vec2 CentreOf(const std::string& name) {
    auto at = NodeScreenCenter(s.rt, name);
    EXPECT_TRUE(at.has_value()) << name;
    return at.value_or(Vec2{});
  }
  // Sums the counts rather than the entries, because reading clicks["Play"] in a test adds an
  // entry of 0.
  int TotalClicks() const {
    int n = 0;
    for (const auto& [name, count] : clicks) n += count;
    return n;
  }
  UiScene s;
  GameObject* canvas = nullptr;
  WorldProbe* probe = nullptr;
  std::map<std::string, int> clicks;
};

TEST_F(InputRoutingTest, NodeCentresAreWhereTheCanvasIsDrawn) {
  // The 1080 x 1920 canvas fills the 540 x 960 screen at half size, y pointing down.
  Vec2 play = CentreOf("Play");
  EXPECT_NEAR(play.x, 270.0f, 0.01f);
  // 400 above the centre on the canvas is 200 pixels on the screen: 480 - 200 = 280.
  EXPECT_NEAR(play.y, 280.0f, 0.01f);
  Vec2 caption = CentreOf("Canvas/Play/Caption");
  EXPECT_NEAR(caption.y, 280.0f, 0.01f);
  EXPECT_FALSE(NodeScreenCenter(s.rt, "NoSuchNode").has_value());
  // A hidden node has no centre to press, just like one that doesn't exist.
  s.rt.Find("Play")->SetActive(false);
  EXPECT_FALSE(NodeScreenCenter(s.rt, "Play").has_value());
}

TEST_F(InputRoutingTest, APressGoesToTheTopmostInteractableButtonElseToTheWorld) {
  struct Case {
    const char* target;
    const char* clicked;  // null: no button fires
    bool toWorld;
  };
  // LockCover has no button of its own but lies over Locked, which is interactable: the cover
  // keeps the press from that button, yet the world still gets it.
  const Case cases[] = {
      {"Play", "Play", false},
      {"Caption", "Play", false},  // a caption inside a button presses the button
      {"Off", nullptr, true},      // not interactable: the world gets it
      {"LockCover", nullptr, true},
      {"Grouped", nullptr, true},
  };
  for (const Case& c : cases) {
    // Both counters start again for each case, since the scene is shared by the whole table.
    clicks.clear();
    probe->worldPresses = 0;
    Vec2 at = CentreOf(c.target);
    s.rt.Service<Input>().QueueDown(at);
    s.rt.Frame(1 / 60.f);
    // Checked while the pointer is still down, before the release is queued.
    EXPECT_EQ(s.rt.Service<Input>().IsPointerOverUi(), !c.toWorld) << c.target;
    EXPECT_EQ(TotalClicks(), 0) << c.target << ": a phone button fires on release";
    s.rt.Service<Input>().QueueUp(at);
    s.rt.Frame(1 / 60.f);
    // Counted after the release frame, so a press that was reported twice would show up as 2.
    EXPECT_EQ(probe->worldPresses, c.toWorld ? 1 : 0) << c.target;
    EXPECT_EQ(TotalClicks(), c.clicked ? 1 : 0) << c.target;
    if (c.clicked) {
      EXPECT_EQ(clicks[c.clicked], 1) << c.target;
    }
  }
  // Empty space belongs to the world.
  probe->worldPresses = 0;
  s.Tap({20, 940});
  EXPECT_EQ(probe->worldPresses, 1);
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(InputRoutingTest, AClickNeedsTheReleaseOnTheSameStillInteractableButton) {
  // Three gestures that must not click come first and share one check of the count, then one that
  // must.
  Input& in = s.rt.Service<Input>();
  Button* play = s.rt.Find("Play")->GetComponent<Button>();

  in.QueueDown(CentreOf("Play"));  // slide off before letting go
  s.rt.Frame(1 / 60.f);
  EXPECT_TRUE(play->IsPressed());
  // The move and the release arrive in the same frame, and the pressed state must still be
  // cleared.
  in.QueueMove({20, 940});
  in.QueueUp({20, 940});
  s.rt.Frame(1 / 60.f);
  EXPECT_FALSE(play->IsPressed());

  in.QueueDown({20, 940});  // slide onto it
  s.rt.Frame(1 / 60.f);
  in.QueueUp(CentreOf("Play"));
  s.rt.Frame(1 / 60.f);

  in.QueueDown(CentreOf("Play"));  // switched off while held
  s.rt.Frame(1 / 60.f);
  // Changed between press and release without a frame in between, so the button has to be looked
  // at again on release.
  play->interactable = false;
  in.QueueUp(CentreOf("Play"));
  s.rt.Frame(1 / 60.f);
  EXPECT_EQ(clicks["Play"], 0);

  play->interactable = true;
  // Both events wait in the queue for a single frame; keeping just the latest pointer state would
  // lose this click.
  in.QueueDown(CentreOf("Play"));  // down and up within one frame
  in.QueueUp(CentreOf("Play"));
  s.rt.Frame(1 / 60.f);
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(InputRoutingTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  // Same size and position as Play, but on a second canvas whose sortingOrder puts it on top. The
  // second argument is added to the canvas's own JSON.
  s.LoadCanvas(R"({"name": "Popup", "rect": {"size": [300, 200], "anchoredPosition": [0, 400]},
                   "components": [{"type": "Image"}, {"type": "Button"}]})",
               R"(, "sortingOrder": 5)");
  int popup = 0;
  s.rt.Find("Popup")->GetComponent<Button>()->onClick.AddListener([&] { ++popup; });
  // Play's centre is also the popup's, so one point serves both taps.
  s.Tap(CentreOf("Play"));
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(clicks["Play"], 0);

  // Once hidden, the popup must no longer take the press.
  s.rt.Find("Popup")->SetActive(false);
  s.Tap(CentreOf("Play"));
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(InputRoutingTest, AHandlerMayStartNewServices) {
  s.rt.Service<LateService<100>>();  // a service whose hooks run after the interface's
  // The handler runs in the middle of a frame, so twelve services join while the runtime is still
  // at work on the existing ones.
  s.rt.Find("Play")->GetComponent<Button>()->onClick.AddListener(
      [this] { StartLateServices(s.rt, std::make_integer_sequence<int, 12>{}); });
  s.Tap(CentreOf("Play"));
  s.rt.Frame(1 / 60.f);
  EXPECT_EQ(clicks["Play"], 1);
  // Had this call been the first to create the service, its count would still be 0; at least 1
  // shows that it was started by the click and took part in a later frame.
  EXPECT_GE(s.rt.Service<LateService<11>>().frames, 1);
}

TEST_F(InputRoutingTest, WorldNodesAreFoundAtTheirPicturesCentre) {
  s.Load(R"({"name": "Pin", "position": [1, 2], "children": [
      {"name": "Bar", "sprite": {"shape": "rect", "size": [2, 0.5], "offset": [0.5, 0]}}]})");
  s.Load(R"({"name": "Marker", "position": [-1, -1]})");
  // Pin has no picture itself; its child's sprite is offset by 0.5, which puts the centre at (1.5,
  // 2) instead of (1, 2).
  Vec2 pin = CentreOf("Pin");  // 96 pixels per unit on a 540 x 960 screen
  EXPECT_NEAR(pin.x, 270.0f + 1.5f * 96.0f, 0.01f);
  EXPECT_NEAR(pin.y, 480.0f - 2.0f * 96.0f, 0.01f);
  // With no picture at all, the node's own position counts.
  Vec2 marker = CentreOf("Marker");
  EXPECT_NEAR(marker.x, 270.0f - 96.0f, 0.01f);
  EXPECT_NEAR(marker.y, 480.0f + 96.0f, 0.01f);
}

}  // namespace
}  // namespace pq
