/*
 * Checks where interface nodes end up, first by the anchors of a single RectTransform, then
 * through nested parents with a scale, and last under row, column and grid groups. Rectangles are
 * given by their lower left corner in canvas units with y pointing up, on a canvas of 1080 x 1920.
 * No frames are run: tests change a field and read the rectangle at once, so the layout must be up
 * to date whenever it is asked for.
 */
#include <gtest/gtest.h>

#include "platform/engine/content.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

// `what` names the case in a failure, since these lines are shared by many checks.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(RectTransformTest, PlacesByAnchorsPivotPositionAndSize) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect parent, want;
  };
  const Rect parent{0, 0, 1000, 2000};
  // The size is the span between the anchors plus `size`, and the pivot of the result sits at the
  // same share of that span plus `position`. For the stretched margin: 1000 - 100 = 900 wide
  // around x = 500, so it starts at 50. For the upper right corner: 1000 - 20 - 200 = 780.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, parent, {450, 975, 100, 50}},
      {"pivot at lower left, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, parent, {510, 1020, 100, 50}},
      {"upper right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, parent, {780, 1870, 200, 100}},
      {"stretched fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent, {0, 0, 1000, 2000}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, parent, {50, 100, 900, 1800}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 150}, parent, {20, 30, 960, 150}},
      {"parent away from the origin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {100, 200, 1000, 2000}, {550, 1150, 100, 100}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    ExpectRect(rt.RectInParent(c.parent), c.want, c.what);
  }
}

TEST(RectTransformTest, NestedNodesLayOutInTheirParentAndFollowItsScale) {
  UiScene s;
  GameObject* canvas = s.LoadCanvas(R"(
    {"name": "Panel", "rect": {"size": [800, 600], "anchoredPosition": [0, 500]}, "children": [
      {"name": "Corner", "rect": {"anchor": "topLeft", "pivot": [0, 1], "size": [100, 100]}}]})");
  GameObject* panel = canvas->Find("Panel");
  auto* corner = canvas->Find("Panel/Corner")->GetComponent<RectTransform>();
  // The panel's centre is at (540, 960 + 500), so its lower left corner is (540 - 400, 1460 -
  // 300).
  ExpectRect(panel->GetComponent<RectTransform>()->CanvasRect(), {140, 1160, 800, 600}, "panel");
  // Hangs from the panel's upper left corner at (140, 1760), which puts its lower edge at 1660.
  ExpectRect(corner->CanvasRect(), {140, 1660, 100, 100}, "corner");
  // The 540 x 960 screen shows the canvas at half size; y runs down on the screen.
  EXPECT_NEAR(corner->ScreenCenter().x, 95.0f, 0.01f);
  // The centre's canvas y is 1710, and (1920 - 1710) / 2 = 105.
  EXPECT_NEAR(corner->ScreenCenter().y, 105.0f, 0.01f);

  panel->transform.localScale = {0.5f, 0.5f, 1.0f};  // about the panel's pivot, its centre
  // Halved about (540, 1460), the panel's upper left corner moves to (340, 1610), and the child is
  // 50 high below it.
  ExpectRect(corner->CanvasRect(), {340, 1560, 50, 50}, "corner of the half-size panel");
  ExpectRect(corner->LocalRect(), {140, 1660, 100, 100}, "layout ignores the scale");
}

TEST(RectTransformTest, MalformedRectNamesFileAndPath) {
  struct Case {
    const char* rect;
    const char* path;
  };
  // The path leads to the key at fault: for crossed anchors that is anchorMax, and a misspelt key
  // is refused by its own name rather than ignored.
  const Case cases[] = {
      {R"({"size": "big"})", "/children/0/rect/size"},
      {R"({"anchor": "middle-ish"})", "/children/0/rect/anchor"},
      {R"({"anchorMin": [1, 1], "anchorMax": [0, 0]})", "/children/0/rect/anchorMax"},
      {R"({"sise": [10, 10]})", "/children/0/rect/sise"},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so that nothing from a failed load carries over.
    UiScene s;
    try {
      s.LoadCanvas(std::string(R"({"name": "Bad", "rect": )") + c.rect + "}");
      ADD_FAILURE() << "accepted " << c.rect;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "test.json");
      EXPECT_EQ(e.JsonPath(), c.path) << e.what();
    }
  }
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  // Needs `canvas`, which is null until the test has loaded its own.
  Rect RectOf(const std::string& path) {
    return canvas->Find(path)->GetComponent<RectTransform>()->CanvasRect();
  }
  UiScene s;
  GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, RowPlacesActiveChildrenInOrderWithPaddingSpacingAndAlignment) {
  canvas = s.LoadCanvas(R"(
    {"name": "Row", "rect": {"size": [1000, 200]},
     "components": [{"type": "HorizontalLayoutGroup", "padding": 10, "spacing": 20, "childAlignment": "MiddleCenter"}],
     "children": [
       {"name": "A", "rect": {"size": [100, 50]}},
       {"name": "B", "active": false, "rect": {"size": [300, 50]}},
       {"name": "C", "rect": {"size": [200, 80]}}]})");
  auto* row = canvas->Find("Row")->GetComponent<HorizontalLayoutGroup>();
  // The row spans x 40 to 1040 and y 860 to 1060; padding leaves 980 x 180 from (50, 870). A and C
  // with one gap take 100 + 20 + 200 = 320, so A starts at 50 + (980 - 320) / 2 = 380. The
  // inactive B takes neither room nor a gap.
  ExpectRect(RectOf("Row/A"), {380, 935, 100, 50}, "centred A");
  ExpectRect(RectOf("Row/C"), {500, 920, 200, 80}, "centred C");

  row->childAlignment = TextAnchor::UpperLeft;
  // The upper edge inside the padding is 1050, and children of different heights hang from it: A
  // at 1000, C at 970.
  ExpectRect(RectOf("Row/A"), {50, 1000, 100, 50}, "upper-left A");
  ExpectRect(RectOf("Row/C"), {170, 970, 200, 80}, "upper-left C");

  row->childForceExpandWidth = true;
  // The 660 left over is shared equally, so 330 follows A: C starts at 50 + 100 + 330 + 20 = 500.
  ExpectRect(RectOf("Row/C"), {500, 970, 200, 80}, "C in the second half");

  row->childControlWidth = row->childControlHeight = true;
  // The row now sets the sizes itself: (980 - 20) / 2 = 480 wide and the full 180 high.
  ExpectRect(RectOf("Row/A"), {50, 870, 480, 180}, "A sized by the row");
  ExpectRect(RectOf("Row/C"), {550, 870, 480, 180}, "C sized by the row");

  canvas->Find("Row/C")->SetAsFirstSibling();
  ExpectRect(RectOf("Row/C"), {50, 870, 480, 180}, "C first after reordering");
  canvas->Find("Row/B")->SetActive(true);
  // The order is now C, A, B, with two gaps: (980 - 40) / 3 = 313.333, and A starts at 50 +
  // 313.333 + 20.
  ExpectRect(RectOf("Row/A"), {383.333f, 870, 313.333f, 180}, "three share the row once B shows");
}

TEST_F(LayoutGroupTest, ColumnRunsFromTheTop) {
  canvas = s.LoadCanvas(R"(
    {"name": "Column", "rect": {"size": [400, 1000]},
     "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter"}],
     "children": [{"name": "A", "rect": {"size": [100, 100]}}, {"name": "B", "rect": {"size": [200, 50]}}]})");
  // The column's top is at 960 + 500 = 1460. A takes 100 down to 1360, then B follows after a gap
  // of 10, down to 1300. Each is centred on x = 540 by its own width.
  ExpectRect(RectOf("Column/A"), {490, 1360, 100, 100}, "A on top");
  ExpectRect(RectOf("Column/B"), {440, 1300, 200, 50}, "B below");
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeft) {
  canvas = s.LoadCanvas(R"(
    {"name": "Grid", "rect": {"size": [700, 500]},
     "components": [{"type": "GridLayoutGroup", "cellSize": [200, 100], "spacing": [50, 20]}],
     "children": [{"name": "C0", "rect": {}}, {"name": "C1", "rect": {}}, {"name": "C2", "rect": {}},
                  {"name": "C3", "rect": {}}, {"name": "C4", "rect": {"size": [5, 5]}}]})");
  auto* grid = canvas->Find("Grid")->GetComponent<GridLayoutGroup>();
  // Three cells and two gaps are 3 * 200 + 2 * 50 = 700, exactly the width. C4 is then second in
  // the second row: x = 190 + 250, y = 1210 - 120 - 100. Its own size of 5 x 5 gives way to
  // cellSize.
  ExpectRect(RectOf("Grid/C4"), {440, 990, 200, 100}, "flexible: three columns");

  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  // Two full rows lie above it: 1210 - 2 * 120 - 100 = 870.
  ExpectRect(RectOf("Grid/C4"), {190, 870, 200, 100}, "two columns: C4 starts the third row");

  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  grid->childAlignment = TextAnchor::MiddleCenter;
  // Two rows take 220 of the 500, so the block moves down by half the remaining 280. C4 stays in
  // its column, as the short last row isn't centred by itself.
  ExpectRect(RectOf("Grid/C4"), {440, 850, 200, 100}, "block centred");
}

}  // namespace
}  // namespace pq
