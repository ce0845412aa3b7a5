/*
 * Draws images into plain draw lists and measures the triangles instead of rendering pixels. Area
 * tells how much of a picture is left after a fill, and Bounds tells on which side it lies. The
 * later tests use the same bounds for aspect and native size, then check that a bad picture name
 * is refused on loading.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "ui_test_scene.h"

namespace pq {
namespace {

using ui_test::UiScene;

// Adds up triangle areas by half the absolute cross product, so the winding doesn't matter.
// Overlapping triangles would count twice.
float Area(const DrawList& l) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
    Vec2 a = l.vertices[l.indices[i]].position, b = l.vertices[l.indices[i + 1]].position,
         c = l.vertices[l.indices[i + 2]].position;
    area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return area;
}

// Walks the indices rather than the vertices, so a vertex that no triangle uses can't widen the
// result. An empty list gives an inside-out box with a negative size.
Rect Bounds(const DrawList& l) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i : l.indices) {
    Vec2 p = l.vertices[i].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

TEST(ImageTest, FillShowsTheRightShareFromTheRightSide) {
  UiScene s;  // a runtime for the picture library
  const Rect rect{100, 50, 200, 100};
  struct Case {
    const char* picture;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Rect kept;  // bounds of what stays (empty: not checked)
  };
  // Canvas y points up. The rectangle spans x 100 to 300 and y 50 to 150 with its centre at (200,
  // 100), so a clockwise quarter from the top keeps the upper right part, {200, 100, 100, 50}. A
  // horizontal quarter is 200 * 0.25 = 50 wide, starting at 100 from the left or at 250 from the
  // right.
  const Case cases[] = {
      {"", FillMethod::Horizontal, 0, true, 0.25f, {100, 50, 50, 100}},
      {"", FillMethod::Horizontal, 1, true, 0.25f, {250, 50, 50, 100}},
      {"", FillMethod::Vertical, 0, true, 0.4f, {100, 50, 200, 40}},
      {"", FillMethod::Vertical, 1, true, 0.4f, {100, 110, 200, 40}},
      {"circle", FillMethod::Radial360, 2, true, 0.25f, {200, 100, 100, 50}},   // top to right
      {"circle", FillMethod::Radial360, 2, false, 0.25f, {100, 100, 100, 50}},  // top to left
      {"circle", FillMethod::Radial360, 0, true, 0.5f, {100, 50, 100, 100}},    // bottom, over the left
      {"circle", FillMethod::Radial360, 0, true, 0.7f, {}},
      {"circle", FillMethod::Radial360, 3, false, 0.95f, {}},
      {"", FillMethod::Horizontal, 0, true, 0.0f, {}},
  };
  for (const Case& c : cases) {
    Image image;
    image.picture = c.picture;
    DrawList whole, part;
    // Drawn before the fill fields are set, as the full area that the share is measured against.
    image.DrawUi(whole, rect, {1, 1, 1, 1});
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    image.DrawUi(part, rect, {1, 1, 1, 1});
    std::string what = std::string(c.picture) + " method " + std::to_string(int(c.method)) + " origin " +
                       std::to_string(c.origin) + " amount " + std::to_string(c.amount);
    // A ratio, so the same check serves the circle, whose area is smaller than the rectangle's. An
    // amount of 0 must leave no area.
    EXPECT_NEAR(Area(part) / Area(whole), c.amount, 0.01f) << what;
    // Cases with an empty `kept` have zero width and check the area alone.
    if (c.kept.width > 0) {
      Rect b = Bounds(part);
      EXPECT_NEAR(b.x, c.kept.x, 0.5f) << what;
      EXPECT_NEAR(b.y, c.kept.y, 0.5f) << what;
      EXPECT_NEAR(b.width, c.kept.width, 0.5f) << what;
      EXPECT_NEAR(b.height, c.kept.height, 0.5f) << what;
    }
  }
}

TEST(ImageTest, PicturesKeepTheirAspectAndNativeSizeWhenAsked) {
  UiScene s;
  GameObject* canvas = s.LoadCanvas(R"({"name": "Bubble", "rect": {"size": [400, 400]},
                                        "components": [{"type": "Image", "picture": "bubble"}]})");
  Image* image = canvas->Find("Bubble")->GetComponent<Image>();
  DrawList stretched, fitted;
  const Rect rect{0, 0, 400, 400};
  image->DrawUi(stretched, rect, {1, 1, 1, 1});
  image->preserveAspect = true;  // the bubble is 160 x 128
  image->DrawUi(fitted, rect, {1, 1, 1, 1});
  EXPECT_NEAR(Bounds(fitted).width, Bounds(stretched).width, 0.5f);
  // 128 / 160 = 0.8, so the width fills the square and the height shrinks. Comparing with the
  // stretched drawing leaves any margin inside the picture out of the sum.
  EXPECT_NEAR(Bounds(fitted).height, Bounds(stretched).height * 0.8f, 0.5f);

  // Changes the node's RectTransform, not just the drawing, so the size is read back from there.
  image->SetNativeSize();
  Rect r = canvas->Find("Bubble")->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_NEAR(r.width, 160.0f, 0.01f);
  EXPECT_NEAR(r.height, 128.0f, 0.01f);
}

TEST(ImageTest, UnknownPictureIsAContentFault) {
  UiScene s;
  try {
    s.LoadCanvas(R"({"name": "X", "rect": {}, "components": [{"type": "Image", "picture": "no_such_picture"}]})");
    ADD_FAILURE() << "accepted an unknown picture";
  } catch (const ContentError& e) {
    // The path counts from the canvas: its first child, that child's first component.
    EXPECT_EQ(e.JsonPath(), "/children/0/components/0/picture");
  }
}

}  // namespace
}  // namespace pq
