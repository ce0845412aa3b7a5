#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/world_renderer.h"

namespace pq {

class GameObject;
class PictureLibrary;

enum class ShapeKind { None, Rect, RoundedBox, Circle, Ring, Polygon, Line, Picture };

/// One shape in an object's own units (before its position, rotation and scale).
struct ShapeSpec {
  ShapeKind shape = ShapeKind::Rect;
  /// Width and height of the box the shape fills (a circle becomes an ellipse in it).
  Vec2 size{1.0f, 1.0f};
  Vec2 offset;
  float rotation = 0.0f;  ///< degrees, counter-clockwise
  Color color;
  /// When set, rectangles fade from `color` at the top to `bottomColor` at the bottom.
  bool gradient = false;
  Color bottomColor;
  float cornerRadius = 0.1f;  ///< rounded boxes
  float width = 0.1f;         ///< lines and rings
  bool closed = false;        ///< lines
  /// Polygon outline (any simple polygon) or line points, relative to `offset`.
  std::vector<Vec2> points;
  std::string picture;  ///< picture name (see PictureLibrary)
  bool flipX = false;

  /// Appends the triangles; a picture needs the library (null: drawn as nothing).
  void Build(DrawList& out, PictureLibrary* pictures) const;
  /// The local rectangle it covers.
  Rect LocalBounds() const;
};

/// A world picture made of shapes: a main shape plus optional parts drawn after it.
///
/// Content, as the node member "sprite" or as the component "SpriteShape":
///   "sprite": {"shape": "rect" | "roundedBox" | "circle" | "ring" | "polygon" | "line" |
///              "picture" | "none", "size": [w, h], "offset": [x, y], "rotation": deg,
///              "color": "#RRGGBB" | [r, g, b, a], "alpha": 0..1, "bottomColor": "#...",
///              "cornerRadius": r, "radius": r (circle, ring: sets the size), "width": w,
///              "closed": bool, "points": [[x, y], ...], "picture": "coin", "flipX": bool,
///              "sortingOrder": n, "tint": "#ffffff", "parts": [{same shape members}, ...]}
class SpriteShape : public WorldRenderer {
 public:
  ShapeSpec main;
  std::vector<ShapeSpec> parts;
  /// Multiplies the colours of every shape (flashes, team colours).
  Color tint;
  /// Multiplies the opacity of every shape (fading).
  float alpha = 1.0f;

  void Bind(FieldReader& fields) override;
  void DrawWorld(DrawList& list) override;
  bool WorldBounds(Rect& out) const override;
  /// Triangles in the object's own units, tint and alpha applied.
  void BuildLocal(DrawList& out) const;
};

/// Reads one shape's members (shared by sprites and their parts). Throws ContentError.
void ReadShapeSpec(FieldReader& fields, ShapeSpec& spec);
/// The "sprite" node member: adds a SpriteShape (or updates the one a template brought).
void ReadSpriteNode(GameObject& object, FieldReader& fields);

/// Fills any simple polygon (convex or not, either winding) by ear clipping.
void AddSimplePolygon(DrawList& list, const std::vector<Vec2>& points, Color color);

}  // namespace pq
