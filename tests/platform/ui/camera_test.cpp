/*
 * Checks how a Camera maps screen pixels to world units and back, through a 9:16 frame centred in
 * a screen of another shape. Expected values come from the camera's position and orthographicSize,
 * which is half the visible height. The later tests cover the choice of the main camera, which the
 * pointer's world position depends on, and the refusal of a size of zero.
 */
#include "platform/ui/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/content.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

TEST(CameraTest, ScreenAndWorldMeetThroughTheLetterboxedFrame) {
  UiScene s;
  GameObject* eye = s.Load(R"({"name": "Main Camera", "position": [2, 1, -10],
                               "components": [{"type": "Camera", "orthographicSize": 5}]})");
  const Camera* camera = eye->GetComponent<Camera>();
  struct Case {
    Screen screen;
    Viewport frame;  // the 9:16 frame inside it
  };
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},
      {{1080, 1920}, {0, 0, 1080, 1920}},
      {{1000, 960}, {230, 0, 540, 960}},   // too wide: bars left and right
      {{540, 1200}, {0, 120, 540, 960}},   // too tall: bars above and below
  };
  // Half the height is 5 units, so half the width is 2.8125. With the camera at x = 2, the frame
  // spans -0.8125 to 4.8125.
  const float halfWidth = 5.0f * 9.0f / 16.0f;
  for (const Case& c : cases) {
    std::string what = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    // The largest 9:16 frame that fits. On 1000 x 960 the height limits it: 960 * 9 / 16 = 540
    // wide, leaving (1000 - 540) / 2 = 230 on either side. On 540 x 1200 the width does: 960 high,
    // with bars of 120.
    Viewport v = LetterboxViewport(c.screen);
    EXPECT_NEAR(v.x, c.frame.x, 0.01f) << what;
    EXPECT_NEAR(v.y, c.frame.y, 0.01f) << what;
    EXPECT_NEAR(v.width, c.frame.width, 0.01f) << what;
    EXPECT_NEAR(v.height, c.frame.height, 0.01f) << what;
    Vec2 centre = camera->ScreenToWorldPoint({v.x + v.width / 2, v.y + v.height / 2}, c.screen);
    Vec2 topLeft = camera->ScreenToWorldPoint({v.x, v.y}, c.screen);
    Vec2 bottomRight = camera->ScreenToWorldPoint({v.x + v.width, v.y + v.height}, c.screen);
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f) << what;
    EXPECT_NEAR(centre.y, 1.0f, 1e-4f) << what;
    EXPECT_NEAR(topLeft.x, 2.0f - halfWidth, 1e-4f) << what;
    EXPECT_NEAR(topLeft.y, 6.0f, 1e-4f) << what;  // 10 units of height: 5 above the camera
    EXPECT_NEAR(bottomRight.x, 2.0f + halfWidth, 1e-4f) << what;
    EXPECT_NEAR(bottomRight.y, -4.0f, 1e-4f) << what;
    // An off-centre point must survive the round trip. That alone would miss an error made both
    // ways, which the corner checks above catch.
    Vec2 back = camera->WorldToScreenPoint({3.5f, -2.25f}, c.screen);
    Vec2 world = camera->ScreenToWorldPoint(back, c.screen);
    EXPECT_NEAR(world.x, 3.5f, 1e-4f) << what;
    EXPECT_NEAR(world.y, -2.25f, 1e-4f) << what;
  }
}

TEST(CameraTest, ZoomChangesHowMuchOfTheWorldTheFrameShows) {
  UiScene s;
  Camera* camera = s.Load(R"({"name": "Cam", "components": [{"type": "Camera"}]})")->GetComponent<Camera>();
  camera->orthographicSize = 2.5f;
  // The middle of the top edge on a 540 x 960 screen, so the result is the camera's y of 0 plus
  // the half height.
  Vec2 top = camera->ScreenToWorldPoint({270, 0}, s.rt.screen);
  EXPECT_NEAR(top.y, 2.5f, 1e-4f);
  EXPECT_NEAR(camera->PixelsPerUnit(s.rt.screen), 960.0f / 5.0f, 1e-3f);
}

TEST(CameraTest, PointerWorldPositionGoesThroughTheMainCamera) {
  UiScene s;
  // The first camera in the tree has no tag and the first tagged one is inactive, so taking either
  // by order or by tag alone would give the wrong answer.
  s.Load(R"({"name": "Cameras", "children": [
      {"name": "Other", "position": [100, 0], "components": [{"type": "Camera"}]},
      {"name": "Hidden", "tag": "MainCamera", "active": false, "position": [-100, 0], "components": [{"type": "Camera"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [4, -3], "components": [{"type": "Camera"}]}]})");
  ASSERT_NE(Camera::Main(s.rt), nullptr);
  EXPECT_EQ(Camera::Main(s.rt)->gameObject()->name, "Main Camera");
  // A queued move is read after a frame has run; the pixel is the screen's centre, which must land
  // on the camera's own position.
  s.rt.Service<Input>().QueueMove({270, 480});
  s.rt.Frame(1 / 60.f);
  Vec2 p = PointerWorldPosition(s.rt);
  EXPECT_NEAR(p.x, 4.0f, 1e-4f);
  EXPECT_NEAR(p.y, -3.0f, 1e-4f);

  s.rt.Find("Main Camera")->SetActive(false);
  EXPECT_EQ(Camera::Main(s.rt)->gameObject()->name, "Other");  // no tagged one left: the first
}

TEST(CameraTest, RejectsANonPositiveSize) {
  UiScene s;
  // Caught by hand rather than with EXPECT_THROW, because the path inside the error is checked
  // too.
  try {
    s.Load(R"({"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 0}]})");
    ADD_FAILURE() << "accepted a size of 0";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.JsonPath(), "/components/0/orthographicSize");
  }
}

}  // namespace
}  // namespace pq
