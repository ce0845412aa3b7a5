#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/runtime.h"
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

}  // namespace
}  // namespace pq
