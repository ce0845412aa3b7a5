#include "heroes/liquid_drop.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/blob_field.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pq {
namespace {

/// Grid step of the surface (world units): about 5 window pixels, fine enough for round drops.
constexpr float kCell = 0.05f;
/// How far a drop pulls on its neighbours, in radii: drops up to about 0.7 radii apart meet.
constexpr float kReach = 2.0f;
/// The wobble: a slow swell of the drawn radius and a small bob, different for every drop.
constexpr float kWobbleRadius = 0.05f;
constexpr float kWobbleBob = 0.025f;
constexpr float kWobbleSpeed = 3.1f;  // radians per second
/// Outline pieces facing up more than this get the rim; it fades out towards the sides.
constexpr float kRimFrom = 0.2f, kRimFull = 0.65f;

struct Layer {
  float level;
  Color color;
};

struct Look {
  std::vector<Layer> below;  // drawn before the body (glow)
  Color body;
  std::vector<Layer> above;  // inside the body (depth, molten core)
  Color rim;
  float rimWidth;
};

Look LookOf(LiquidDrop::Liquid liquid) {
  if (liquid == LiquidDrop::Liquid::Lava)
    return {{{0.25f, {1.0f, 0.45f, 0.1f, 0.09f}},
             {0.45f, {1.0f, 0.42f, 0.08f, 0.1f}},
             {0.7f, {1.0f, 0.36f, 0.06f, 0.12f}}},
            {0.9f, 0.22f, 0.05f, 1.0f},
            {{1.9f, {1.0f, 0.45f, 0.1f, 1.0f}}, {3.2f, {1.0f, 0.72f, 0.28f, 1.0f}}},
            {1.0f, 0.8f, 0.42f, 1.0f},
            0.07f};
  return {{},
          {0.22f, 0.58f, 1.0f, 0.7f},
          {{2.2f, {0.1f, 0.4f, 0.92f, 0.3f}}},
          {0.86f, 0.95f, 1.0f, 0.85f},
          0.055f};
}

float Smooth(float from, float to, float x) {
  float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Phase(const LiquidDrop& drop) {
  return static_cast<float>(drop.gameObject()->Id().slot) * 2.39996f;
}

float Now() { return static_cast<float>(Runtime::Current().time.time); }

/// A light band just inside the outline where the surface faces up, fading out towards the
/// sides. The band's pieces share their corners, so it reads as one stroke.
void AddRim(DrawList& list, const std::vector<std::pair<Vec2, Vec2>>& outline, Color rim,
            float width) {
  struct Point {
    Vec2 at;
    Vec2 normal;  // sum of the outward normals of its pieces
    int vertex = -1;
  };
  std::map<std::pair<long, long>, int> byPosition;
  std::vector<Point> points;
  auto pointAt = [&](Vec2 p) {
    const std::pair<long, long> key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f)};
    auto [it, added] = byPosition.emplace(key, static_cast<int>(points.size()));
    if (added) points.push_back({p, {}});
    return it->second;
  };
  std::vector<std::pair<int, int>> pieces;
  pieces.reserve(outline.size());
  for (const auto& [p, q] : outline) {
    const Vec2 d = (q - p).Normalized();
    const Vec2 out{d.y, -d.x};
    const int a = pointAt(p), b = pointAt(q);
    points[a].normal += out;
    points[b].normal += out;
    pieces.emplace_back(a, b);
  }
  auto strength = [](const Point& pt) {
    return Smooth(kRimFrom, kRimFull, pt.normal.Normalized().y);
  };
  auto vertexOf = [&](int i) {
    Point& pt = points[i];
    if (pt.vertex < 0) {
      const Vec2 n = pt.normal.Normalized();
      const Color c = rim.WithAlpha(rim.a * strength(pt));
      pt.vertex = static_cast<int>(list.vertices.size());
      list.vertices.push_back({pt.at, c});
      list.vertices.push_back({pt.at - n * width, c});
    }
    return pt.vertex;
  };
  for (const auto& [a, b] : pieces) {
    if (strength(points[a]) <= 0.0f && strength(points[b]) <= 0.0f) continue;
    const int va = vertexOf(a), vb = vertexOf(b);
    list.indices.insert(list.indices.end(), {va, vb, vb + 1, va, vb + 1, va + 1});
  }
}

}  // namespace

void LiquidDrop::Bind(FieldReader& fields) {
  fields.ReadEnum("liquid", liquid, {"lava", "water"});
  fields.Read("radius", radius);
  fields.Read("sortingOrder", sortingOrder);
  if (radius <= 0.0f) fields.Fail("radius", "expected a radius above 0");
}

void LiquidDrop::OnEnable() { Runtime::Current().Service<LiquidDrops>().Add(this); }

void LiquidDrop::OnDisable() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (LiquidDrops* drops = rt->FindService<LiquidDrops>()) drops->Remove(this);
}

Vec2 LiquidDrop::Center() const {
  const float t = Now() * kWobbleSpeed + Phase(*this);
  return gameObject()->Position().xy() +
         Vec2{0.0f, std::sin(t * 1.3f) * kWobbleBob * DrawnRadius()};
}

float LiquidDrop::DrawnRadius() const {
  const float t = Now() * kWobbleSpeed + Phase(*this);
  const float scale = std::fabs(gameObject()->LossyScale().x);
  return radius * scale * (1.0f + kWobbleRadius * std::sin(t));
}

bool LiquidDrop::WorldBounds(Rect& out) const {
  const float r = DrawnRadius();
  const Vec2 c = Center();
  out = {c.x - r, c.y - r, 2 * r, 2 * r};
  return true;
}

void LiquidDrop::DrawWorld(DrawList& list) {
  LiquidDrops& registry = Runtime::Current().Service<LiquidDrops>();
  std::vector<LiquidDrop*> drops = registry.Of(liquid);
  if (drops.empty() || drops.front() != this) return;  // the first drop draws its whole liquid

  std::vector<BlobField::Blob> blobs;
  blobs.reserve(drops.size());
  for (LiquidDrop* d : drops) blobs.push_back({d->Center(), d->DrawnRadius()});
  BlobField field;
  field.Build(blobs, {.cell = kCell, .reach = kReach});
  if (field.Empty()) return;

  const Look look = LookOf(liquid);
  for (const Layer& layer : look.below) field.AddSurface(list, layer.level, layer.color);
  std::vector<std::pair<Vec2, Vec2>> outline;
  field.AddSurface(list, 1.0f, look.body, &outline);
  for (const Layer& layer : look.above) field.AddSurface(list, layer.level, layer.color);

  AddRim(list, outline, look.rim, look.rimWidth);
}

void LiquidDrops::Add(LiquidDrop* drop) {
  Remove(drop);
  _drops.emplace_back(drop);
}

void LiquidDrops::Remove(const LiquidDrop* drop) {
  std::erase_if(_drops, [drop](const Handle<LiquidDrop>& h) { return !h || h.Get() == drop; });
}

std::vector<LiquidDrop*> LiquidDrops::Of(LiquidDrop::Liquid liquid) {
  std::vector<LiquidDrop*> out;
  for (const Handle<LiquidDrop>& h : _drops)
    if (LiquidDrop* d = h.Get(); d && d->liquid == liquid && d->enabled() && !d->IsBeingDestroyed())
      out.push_back(d);
  return out;
}

}  // namespace pq
