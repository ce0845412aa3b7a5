/*
 * Turns shape descriptions into coloured triangles. ReadShapeSpec fills a ShapeSpec from content,
 * and Build makes its geometry about the origin, then turns and shifts it into place. SpriteShape
 * builds its main shape and then its parts in order, tints them together and carries them through
 * the object's transform. Pictures come from the current runtime's PictureLibrary and are left out
 * when there is no runtime. WorldBounds works from the specs alone, without building triangles.
 */
#include "platform/ui/sprite_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/affine.h"
#include "platform/ui/draw_clip.h"
#include "platform/ui/picture_library.h"

namespace pq {
namespace {

const std::vector<std::string> kShapeNames = {"none", "rect",    "roundedBox", "circle",
                                              "ring", "polygon", "line",       "picture"};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Holds only for a counter-clockwise triangle; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

void AddSimplePolygon(DrawList& list, const std::vector<Vec2>& points, Color color) {
  size_t n = points.size();
  if (n < 3) return;
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) area += Cross(points[i], points[(i + 1) % n]);
  std::vector<int> ring(n);
  // A negative area means the points run clockwise, so their order is reversed; the convexity and
  // triangle tests below need counter-clockwise order.
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area >= 0 ? i : n - 1 - i);
  // The list may already hold other shapes, so the new indices start after their vertices.
  int base = static_cast<int>(list.vertices.size());
  for (Vec2 p : points) list.vertices.push_back({p, color});
  // Ear clipping on the counter-clockwise ring; a degenerate rest is fanned.
  size_t guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      Vec2 a = points[ia], b = points[ib], c = points[ic];
      // A corner that turns right or runs straight is no ear.
      if (Cross(b - a, c - b) <= 0.0f) continue;
      bool empty = true;
      // An ear may be cut only if no other remaining point lies in it, or the triangle would cover
      // ground outside the polygon.
      for (int k : ring)
        if (k != ia && k != ib && k != ic && InTriangle(points[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      list.indices.insert(list.indices.end(), {base + ia, base + ib, base + ic});
      // Drops the tip of the ear; its two neighbours become adjacent, and the search starts again
      // on the smaller ring.
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // Also emits the last triangle of a normal run, when three points are left.
  for (size_t i = 1; i + 1 < ring.size(); ++i)
    list.indices.insert(list.indices.end(), {base + ring[0], base + ring[i], base + ring[i + 1]});
}

void ShapeSpec::Build(DrawList& out, PictureLibrary* pictures) const {
  DrawList local;
  // The shape is turned about its own origin first and shifted afterwards, so rotation does not
  // swing the offset.
  Affine2D place = Affine2D::Translate(offset) * Affine2D::Rotate(rotation);
  switch (shape) {
    case ShapeKind::None:
      return;
    case ShapeKind::Rect:
    case ShapeKind::RoundedBox:
      if (shape == ShapeKind::Rect)
        local.AddRect({0, 0}, size, 0.0f, color);
      else
        local.AddRoundedRect({0, 0}, size, cornerRadius, 0.0f, color);
      if (gradient)
        for (DrawVertex& v : local.vertices) {
          // Maps the height about the centre to 0 at the bottom and 1 at the top: for a height of
          // 2, y = -1 gives 0, y = 0 gives 0.5 and y = 1 gives 1. A shape without height takes the
          // top colour.
          float t = size.y > 0 ? Clamp01(v.position.y / size.y + 0.5f) : 1.0f;
          v.color = {Lerp(bottomColor.r, color.r, t), Lerp(bottomColor.g, color.g, t),
                     Lerp(bottomColor.b, color.b, t), Lerp(bottomColor.a, color.a, t)};
        }
      break;
    case ShapeKind::Circle:
      local.AddCircle({0, 0}, 0.5f, color, 40);
      // The circle is built with diameter 1, so scaling by size makes it an ellipse when the two
      // sides differ.
      place = place * Affine2D::Scale(size);
      break;
    case ShapeKind::Ring: {
      // The scale below also widens the band, so the width is divided by size.x first: size 2 and
      // width 0.2 give w = 0.1 and a middle radius of 0.45, whose outer edge at 0.5 is scaled to
      // 1.
      float w = size.x > 0 ? width / size.x : 0.0f;
      local.AddRing({0, 0}, 0.5f - w * 0.5f, w, color, 40);
      place = place * Affine2D::Scale(size);
      break;
    }
    case ShapeKind::Polygon:
      AddSimplePolygon(local, points, color);
      break;
    case ShapeKind::Line:
      local.AddPolyline(points, width, color, closed);
      break;
    case ShapeKind::Picture:
      // A picture goes straight to the output with its own mirroring, so this case returns before
      // the shared append. A name that is not found draws nothing.
      if (const Picture* p = pictures ? pictures->Find(picture) : nullptr) {
        AppendTransformed(out, p->geometry,
                          place * Affine2D::Scale({flipX ? -size.x : size.x, size.y}), color);
      }
      return;
  }
  // Multiplied in last and so applied to the points first: the shape is mirrored in its own frame,
  // before rotation and offset.
  if (flipX && shape != ShapeKind::Picture) place = place * Affine2D::Scale({-1, 1});
  AppendTransformed(out, local, place, {1, 1, 1, 1});
}

Rect ShapeSpec::LocalBounds() const {
  if ((shape == ShapeKind::Polygon || shape == ShapeKind::Line) && !points.empty()) {
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Points mark the middle of a line, so half its width reaches beyond them on each side.
    float pad = shape == ShapeKind::Line ? width * 0.5f : 0.0f;
    return Rect::FromMinMax(lo + offset - Vec2{pad, pad}, hi + offset + Vec2{pad, pad});
  }
  return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
}

void ReadShapeSpec(FieldReader& f, ShapeSpec& s) {
  f.ReadEnum("shape", s.shape, kShapeNames);
  f.Read("size", s.size);
  if (f.Has("radius")) {
    float r = 0.5f;
    f.Read("radius", r);
    // A radius replaces any "size" read above: 0.5 gives 1 x 1.
    s.size = {r * 2.0f, r * 2.0f};
  }
  f.Read("offset", s.offset);
  f.Read("rotation", s.rotation);
  f.Read("color", s.color);
  // Read after the colour, so it replaces the alpha given there.
  if (f.Has("alpha")) f.Read("alpha", s.color.a);
  if (f.Has("bottomColor")) {
    f.Read("bottomColor", s.bottomColor);
    s.gradient = true;
  }
  f.Read("cornerRadius", s.cornerRadius);
  f.Read("width", s.width);
  f.Read("closed", s.closed);
  f.Read("points", s.points);
  f.Read("picture", s.picture);
  f.Read("flipX", s.flipX);
  if (s.shape == ShapeKind::Picture && s.picture.empty()) f.Fail("picture", "a picture shape needs a picture name");
  if ((s.shape == ShapeKind::Polygon && s.points.size() < 3) ||
      (s.shape == ShapeKind::Line && s.points.size() < 2))
    f.Fail("points", "too few points for this shape");
  if (!s.picture.empty()) {
    // Names can be checked only while a runtime is there to supply the library; without one they
    // are accepted as they are.
    if (Runtime* rt = Runtime::CurrentOrNull(); rt && !rt->Service<PictureLibrary>().Has(s.picture))
      f.Fail("picture", "no picture named \"" + s.picture + "\"");
  }
}

void SpriteShape::Bind(FieldReader& f) {
  ReadShapeSpec(f, main);
  f.Read("sortingOrder", sortingOrder);
  f.Read("tint", tint);
  if (f.Has("parts")) {
    // Binding again with "parts" replaces the earlier parts instead of adding to them; without the
    // field they stay.
    parts.clear();
    f.ReadArray("parts", [&](FieldReader& part, size_t) {
      ShapeSpec spec;
      ReadShapeSpec(part, spec);
      parts.push_back(std::move(spec));
    });
  }
}

void SpriteShape::BuildLocal(DrawList& out) const {
  PictureLibrary* pictures = nullptr;
  if (Runtime* rt = Runtime::CurrentOrNull()) pictures = &rt->Service<PictureLibrary>();
  // Marks where this sprite's vertices begin, so the tint below leaves alone what the list already
  // held.
  size_t first = out.vertices.size();
  main.Build(out, pictures);
  for (const ShapeSpec& p : parts) p.Build(out, pictures);
  Color k = tint.WithAlpha(tint.a * alpha);
  for (size_t i = first; i < out.vertices.size(); ++i) out.vertices[i].color = Multiply(out.vertices[i].color, k);
}

void SpriteShape::DrawWorld(DrawList& list) {
  DrawList local;
  BuildLocal(local);
  AppendTransformed(list, local, Affine2D::OfObject(*gameObject()), {1, 1, 1, 1});
}

bool SpriteShape::WorldBounds(Rect& out) const {
  // A main shape of kind None draws nothing, so the bounds start from the first part; otherwise
  // the unused main size would enlarge them.
  Rect r = main.shape == ShapeKind::None && !parts.empty() ? parts[0].LocalBounds() : main.LocalBounds();
  Vec2 lo = r.Min(), hi = r.Max();
  for (const ShapeSpec& p : parts) {
    Rect b = p.LocalBounds();
    lo = {std::min(lo.x, b.x), std::min(lo.y, b.y)};
    hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y)};
  }
  Affine2D m = Affine2D::OfObject(*gameObject());
  // All four corners are transformed, since after a rotation lo and hi alone no longer span the
  // box.
  Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Vec2 a = corners[0], b = corners[0];
  for (Vec2 c : corners) {
    a = {std::min(a.x, c.x), std::min(a.y, c.y)};
    b = {std::max(b.x, c.x), std::max(b.y, c.y)};
  }
  out = Rect::FromMinMax(a, b);
  return true;
}

void ReadSpriteNode(GameObject& object, FieldReader& fields) {
  SpriteShape* sprite = object.GetComponent<SpriteShape>();
  // An existing SpriteShape is bound again, so fields set earlier serve as defaults for this
  // content.
  if (!sprite) sprite = object.AddComponent<SpriteShape>();
  sprite->Bind(fields);
}

}  // namespace pq
