#pragma once

#include "platform/engine/math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pq {

/// How a piece is drawn on a Tiled map.
enum class PieceShape {
  /// A point at the piece's position (a rectangle or an ellipse counts by its centre); a
  /// figure's scale comes from its properties "scaleX" and "scaleY".
  Point,
  /// A rectangle the size of the piece: the prefab's size at scale 1 times the node's scale,
  /// so walls and platforms are drawn the size they are.
  Box,
  /// A polyline through world points (a recorded Draw line).
  Line,
};

enum class PropertyKind { Bool, Int, Float, String, Enum };

/// A custom property a piece takes on the map, with the value Tiled offers for it.
struct PieceProperty {
  std::string name;
  PropertyKind kind = PropertyKind::String;
  nlohmann::json value;
  /// The custom enum it takes its values from (kind Enum): "ColorType", "PinDirection", ….
  std::string enumType;
  /// The component whose field it sets on the node ("Goblin"); empty for the properties the
  /// importer turns into the node itself (scale, a pin's length, a liquid's drops).
  std::string component;
};

/// One kind of piece a level designer places: the object class on the map, the prefab it
/// stands for and the properties it takes.
struct PieceType {
  /// "Heroes/Goblin": the mode, then the piece.
  std::string name;
  /// "Prefabs/Heroes/Goblin"; empty for the pieces built by the importer itself (pins, liquids,
  /// the moves of a Draw solution).
  std::string prefab;
  PieceShape shape = PieceShape::Point;
  /// A Box piece's size in world units at scale 1.
  Vec2 size{1.0f, 1.0f};
  /// Tiled's colour for the class, "#rrggbb".
  std::string color;
  std::vector<PieceProperty> properties;

  /// "Heroes", "Draw" or "Solution".
  std::string Mode() const { return name.substr(0, name.find('/')); }
  const PieceProperty* Property(const std::string& propertyName) const;
};

/// A custom enum of the project file.
struct PieceEnum {
  std::string name;
  std::vector<std::string> values;
};

/// The pieces of both modes and the moves of a Draw solution, in the order Tiled lists them.
const std::vector<PieceType>& TiledPieceTypes();
/// The piece type of that class name, or null.
const PieceType* FindPieceType(const std::string& name);
/// The piece type that stands for that prefab (pins of every length are "Heroes/PinLong"), or
/// null.
const PieceType* PieceTypeForPrefab(const std::string& prefab);
/// The custom enums the properties take their values from.
const std::vector<PieceEnum>& TiledEnums();
const PieceEnum* FindTiledEnum(const std::string& name);

/// The lengths a pin comes in (prefabs "Prefabs/Heroes/Pin/Pin2" … "Pin6").
inline constexpr int kMinPinLength = 2;
inline constexpr int kMaxPinLength = 6;

/// tools/tiled/objecttypes.json: the classes with their properties, as Tiled 1.8 reads them.
nlohmann::json TiledObjectTypesJson();
/// tools/tiled/pinquest.tiled-project: the enums, and the classes again for Tiled 1.9 and
/// later, which keep them in the project itself.
nlohmann::json TiledProjectJson();

}  // namespace pq
