#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_content.h"

namespace pq {
namespace {

/// A camera, a sky band, a wall and a coin in the world; a panel with a picture, a caption
/// and a button on an overlay canvas.
const char* kScene = R"({
  "name": "Root",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#87ceeb"}]},
    {"name": "Sky", "position": [0, 2],
     "sprite": {"shape": "rect", "size": [6, 6], "color": "#5aa9e6", "bottomColor": "#bde0fe", "sortingOrder": -10}},
    {"name": "Wall", "position": [0, -3],
     "sprite": {"shape": "roundedBox", "size": [4, 1], "cornerRadius": 0.2, "color": "#3d4a5c",
                "parts": [{"shape": "rect", "size": [4, 0.12], "offset": [0, 0.44], "color": "#6b7a90"}]}},
    {"name": "Coin", "position": [1.5, 0], "sprite": {"shape": "picture", "picture": "coin", "size": [1, 1]}},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "rect": {"size": [800, 600], "anchoredPosition": [0, 500]},
       "components": [{"type": "Image", "color": "#ffffff", "cornerRadius": 48, "shadow": true}],
       "children": [
         {"name": "Icon", "rect": {"size": [160, 160], "anchoredPosition": [-250, 120]},
          "components": [{"type": "Image", "picture": "hammer"}]},
         {"name": "Caption", "rect": {"anchor": "topStretch", "pivot": [0.5, 1], "size": [-80, 140]},
          "components": [{"type": "Text", "text": "LEVEL 12", "fontSize": 90, "bold": true, "color": "#ff7043"}]},
         {"name": "PlayBtn", "rect": {"size": [360, 150], "anchoredPosition": [0, -160]},
          "components": [{"type": "Image", "color": "#4caf50", "cornerRadius": 40}, {"type": "Button"}],
          "children": [{"name": "Label", "rect": {"anchor": "stretch", "size": [0, 0]},
                        "components": [{"type": "Text", "text": "PLAY", "fontSize": 70, "bold": true}]}]}
       ]}
    ]}
  ]
})";

/// Whether a pixel is within a few steps of 0xRRGGBB.
::testing::AssertionResult Near(const PixelImage& image, int x, int y, unsigned rgb, float scale = 1.0f) {
  Color want = Color::Hex(rgb);
  Color got = image.ColorAt(x, y);
  float d = std::max({std::fabs(got.r - want.r * scale), std::fabs(got.g - want.g * scale),
                      std::fabs(got.b - want.b * scale)});
  if (d < 0.04f) return ::testing::AssertionSuccess();
  char buf[96];
  std::snprintf(buf, sizeof buf, "pixel (%d, %d) is %08x", x, y, image.At(x, y));
  return ::testing::AssertionFailure() << buf;
}

int CountNear(const PixelImage& image, Rect area, unsigned rgb) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < area.Max().y; ++y)
    for (int x = static_cast<int>(area.x); x < area.Max().x; ++x)
      if (Near(image, x, y, rgb)) ++n;
  return n;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.OpenEmptyScene("T");
    RegisterUiContent(rt.registry);
    rt.InstantiateJson(nlohmann::json::parse(kScene), "test.json");
    rt.Frame(1 / 60.f);
  }
  Runtime rt;
};

TEST_F(ScreenshotTest, WritesAPngOfTheScreenSizeThatIsNotBlank) {
  auto dir = std::filesystem::temp_directory_path() / ("pq_ui_shot_" + std::to_string(::getpid()));
  auto png = dir / "shots" / "frame.png";
  std::string error;
  ASSERT_TRUE(RenderScreenshot(rt, png, &error)) << error;
  PixelImage image;
  ASSERT_TRUE(LoadImageFile(png, &image, &error)) << error;
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  EXPECT_GT(image.DistinctColors(), 20u);
  std::filesystem::remove_all(dir);
}

TEST_F(ScreenshotTest, DrawsTheWorldThroughTheCameraAndTheCanvasOverIt) {
  PixelImage image;
  std::string error;
  ASSERT_TRUE(RenderFrame(rt, &image, &error)) << error;
  // World: 96 pixels per unit, the camera's centre in the middle of the screen.
  EXPECT_TRUE(Near(image, 429, 480, 0xf5a623));  // the coin at (1.5, 0)
  EXPECT_TRUE(Near(image, 270, 780, 0x3d4a5c));  // the wall at (0, -3)
  EXPECT_TRUE(Near(image, 20, 900, 0x87ceeb));   // the camera's background below the sky
  Color top = image.ColorAt(20, 12), low = image.ColorAt(20, 560);
  EXPECT_LT(top.r, low.r);  // the sky fades from deep at the top to pale at the bottom
  // Interface: the panel covers the world; its caption and button show on it.
  EXPECT_TRUE(Near(image, 420, 230, 0xffffff));
  EXPECT_GT(CountNear(image, {90, 80, 360, 70}, 0xff7043), 300);  // "LEVEL 12"
  EXPECT_TRUE(Near(image, 195, 310, 0x4caf50));
  EXPECT_GT(CountNear(image, {180, 272, 180, 75}, 0xffffff), 200);  // "PLAY" on the button

  rt.Find("PlayBtn")->GetComponent<Button>()->interactable = false;
  ASSERT_TRUE(RenderFrame(rt, &image, &error)) << error;
  Color dim = image.ColorAt(195, 310);
  EXPECT_LT(dim.g, Color::Hex(0x4caf50).g - 0.15f);  // a button that cannot be pressed is dimmed
}

TEST_F(ScreenshotTest, AWideScreenShowsTheFrameBetweenBars) {
  rt.screen = {1000, 960};
  PixelImage image;
  std::string error;
  ASSERT_TRUE(RenderFrame(rt, &image, &error)) << error;
  EXPECT_EQ(image.width, 1000);
  Color bar = image.ColorAt(100, 480);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.4f);
  EXPECT_TRUE(Near(image, 230 + 429, 480, 0xf5a623));  // the coin moved with the frame
  EXPECT_TRUE(Near(image, 230 + 420, 230, 0xffffff));  // and so did the panel
}

TEST(ScreenshotFontTest, AMissingFontLeavesTextsOutAndSaysWhy) {
  Runtime rt;
  rt.log.muted = true;
  rt.settings.Merge({{"font", {{"path", "/no/such/font.ttf"}, {"boldPath", "/no/such/font.ttf"}}}});
  rt.OpenEmptyScene("T");
  RegisterUiContent(rt.registry);
  rt.InstantiateJson(nlohmann::json::parse(kScene), "test.json");
  rt.Frame(1 / 60.f);
  PixelImage image;
  std::string error;
  ASSERT_TRUE(RenderFrame(rt, &image, &error)) << error;
  EXPECT_EQ(CountNear(image, {90, 80, 360, 70}, 0xff7043), 0);
  EXPECT_TRUE(Near(image, 195, 310, 0x4caf50));  // everything else is drawn
  EXPECT_TRUE(rt.log.Contains("/no/such/font.ttf"));
}

}  // namespace
}  // namespace pq
