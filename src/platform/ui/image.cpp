/*
 * Turns a node's rectangle into triangles: an optional shadow, then a library picture, a rounded
 * rectangle or a plain one. DrawUi builds the full shape in a scratch list and copies it out
 * whole, or passes it to ApplyFill, which cuts away what the fill amount hides. Pictures are
 * looked up by name through the current runtime each time they are drawn or measured, so no
 * pointer to one is kept between calls.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/draw_clip.h"
#include "platform/ui/picture_library.h"
#include "platform/ui/rect_transform.h"

namespace pq {
namespace {


// Unit vector at an angle counted from the right towards the top, so -90 points down.
Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// The parts of `shape` the fill keeps.
void ApplyFill(const Image& image, const Rect& rect, const DrawList& shape, DrawList& out) {
  // An amount of zero or less leaves `out` untouched. A half-plane is a point and a normal, and
  // the side the normal points to stays.
  float f = Clamp01(image.fillAmount);
  if (f <= 0.0f) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // For a rectangle from x = 0 to 200 and f = 0.25, origin 1 keeps x from 150 up and origin 0
      // keeps x up to 50.
      if (image.fillOrigin == 1)
        ClipTriangles(shape, {{{rect.Max().x - rect.width * f, 0}, {1, 0}}}, out);
      else
        ClipTriangles(shape, {{{rect.x + rect.width * f, 0}, {-1, 0}}}, out);
      return;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1)
        ClipTriangles(shape, {{{0, rect.Max().y - rect.height * f}, {0, 1}}}, out);
      else
        ClipTriangles(shape, {{{0, rect.y + rect.height * f}, {0, -1}}}, out);
      return;
    case FillMethod::Radial360: {
      const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      // Clamped because the origin is read from content without a range check and indexes the
      // table.
      float start = starts[std::clamp(image.fillOrigin, 0, 3)];
      float sweep = 360.0f * f;
      // Example: origin 2 starts at 90 degrees; a clockwise quarter gives sweep 90 and lo 0, which
      // keeps the top right quarter.
      float lo = image.fillClockwise ? start - sweep : start;  // the kept angles: [lo, lo + sweep]
      // Angles are measured in the rectangle's own proportions, so a timer on a wide
      // picture still sweeps equal shares per quarter.
      Affine2D toUnit = Affine2D::Scale({rect.width > 0 ? 1.0f / rect.width : 0.0f,
                                         rect.height > 0 ? 1.0f / rect.height : 0.0f}) *
                        Affine2D::Translate(-rect.Center());
      Affine2D fromUnit = Affine2D::Translate(rect.Center()) * Affine2D::Scale(rect.Size());
      DrawList unit, kept;
      AppendTransformed(unit, shape, toUnit, {1, 1, 1, 1});
      Vec2 c{0, 0};
      Vec2 dLo = Direction(lo), dHi = Direction(lo + sweep);
      HalfPlane afterLo{c, {-dLo.y, dLo.x}}, beforeHi{c, {dHi.y, -dHi.x}};
      // Intersecting two half-planes through the centre can only give a wedge of up to 180
      // degrees, so larger sweeps need two pieces.
      if (sweep <= 180.0f) {
        ClipTriangles(unit, {afterLo, beforeHi}, kept);
      } else {
        // More than half: everything but the (convex) missing wedge. Both pieces come from
        // one cut along the end line so they meet without a seam.
        HalfPlane pastHi{c, -beforeHi.normal};
        // With lo = 0 and sweep = 270 this keeps 90 to 270 degrees; the clip of `rest` below then
        // adds 0 to 90.
        ClipTriangles(unit, {beforeHi}, kept);
        DrawList rest;
        ClipTriangles(unit, {pastHi}, rest);
        ClipTriangles(rest, {afterLo}, kept);
      }
      AppendTransformed(out, kept, fromUnit, {1, 1, 1, 1});
      return;
    }
  }
}

}  // namespace

void Image::Bind(FieldReader& f) {
  BindGraphic(f);
  f.Read("picture", picture);
  // The name can only be checked while a runtime exists; without one it is accepted as read.
  if (!picture.empty())
    if (Runtime* rt = Runtime::CurrentOrNull(); rt && !rt->Service<PictureLibrary>().Has(picture))
      f.Fail("picture", "no picture named \"" + picture + "\"");
  f.Read("fillAmount", fillAmount);
  f.ReadEnum("fillMethod", fillMethod, {"horizontal", "vertical", "radial360"});
  f.Read("fillOrigin", fillOrigin);
  f.Read("fillClockwise", fillClockwise);
  f.Read("preserveAspect", preserveAspect);
  f.Read("cornerRadius", cornerRadius);
  f.Read("shadow", shadow);
}

void Image::DrawUi(DrawList& list, const Rect& rect, Color tint) const {
  Color base = Multiply(color, tint);
  // A fully transparent image draws nothing, its shadow included.
  if (base.a <= 0.0f) return;
  if (shadow) {
    // A soft shadow: a few widening, fainter copies of the shape below it.
    for (int i = 0; i < 4; ++i) {
      // Grows by 4, 11, 18 and 25 pixels per side while the opacity falls from 0.11 to 0.044,
      // scaled by the image's own alpha.
      float grow = 4.0f + 7.0f * i;
      list.AddRoundedRect(rect.Center() + Vec2{0.0f, -14.0f}, rect.Size() + Vec2{grow, grow} * 2.0f,
                          cornerRadius + grow, 0.0f, Color{0, 0, 0, (0.11f - 0.022f * i) * base.a});
    }
  }
  DrawList shape;
  if (!picture.empty()) {
    Runtime* rt = Runtime::CurrentOrNull();
    const Picture* p = rt ? rt->Service<PictureLibrary>().Find(picture) : nullptr;
    if (!p) return;
    Vec2 size = rect.Size();
    if (preserveAspect && p->nativeSize.x > 0 && p->nativeSize.y > 0) {
      // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 node gets k =
      // 0.5 and is drawn 100 x 50.
      float k = std::min(size.x / p->nativeSize.x, size.y / p->nativeSize.y);
      size = p->nativeSize * k;
    }
    AppendTransformed(shape, p->geometry, Affine2D::Translate(rect.Center()) * Affine2D::Scale(size), base);
  } else if (cornerRadius > 0.0f) {
    shape.AddRoundedRect(rect.Center(), rect.Size(), cornerRadius, 0.0f, base);
  } else {
    shape.AddRect(rect.Center(), rect.Size(), 0.0f, base);
  }
  // A full image skips the clipping, which would remove nothing.
  if (fillAmount >= 1.0f) {
    list.AddTriangles(shape.vertices, shape.indices);
    return;
  }
  DrawList kept;
  ApplyFill(*this, rect, shape, kept);
  list.AddTriangles(kept.vertices, kept.indices);
}

void Image::SetNativeSize() {
  Vec2 size{100.0f, 100.0f};
  if (!picture.empty())
    if (Runtime* rt = Runtime::CurrentOrNull())
      if (const Picture* p = rt->Service<PictureLibrary>().Find(picture)) size = p->nativeSize;
  if (RectTransform* r = gameObject()->GetComponent<RectTransform>()) r->SetSize(size);
}

}  // namespace pq
