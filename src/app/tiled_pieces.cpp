/*
 * Holds the fixed catalogue of pieces and enums a level designer can place in Tiled, and writes it
 * out in two JSON forms: a plain list of object classes and a whole project. Small builders turn
 * one line of the table into a PieceType with its properties. The table is built once, on first
 * use, and only read from then on; the finders walk it and hand back pointers into it, or null.
 * Both writers go through the same table in the same order, so a piece added there reaches each of
 * them and the lookups.
 */
#include "app/tiled_pieces.h"

#include "core/enums.h"
#include "heroes/level_manager.h"

namespace pq {
namespace {

using json = nlohmann::json;

// The builders from Flag to Choice fill PieceProperty by position, so their values must keep the
// order of its fields: name, kind, value, enumType, component.
PieceProperty Flag(const std::string& name, bool value, const std::string& component = "") {
  return {name, PropertyKind::Bool, value, "", component};
}
PieceProperty Whole(const std::string& name, int value, const std::string& component = "") {
  return {name, PropertyKind::Int, value, "", component};
}
// Taking a double makes the JSON value a float, in step with the kind; Whole stores an integer
// instead.
PieceProperty Number(const std::string& name, double value, const std::string& component = "") {
  return {name, PropertyKind::Float, value, "", component};
}
PieceProperty Word(const std::string& name, const std::string& value,
                   const std::string& component = "") {
  return {name, PropertyKind::String, value, "", component};
}
// The enum type comes before the value here but after it in PieceProperty. Both are strings, so
// mixing them up would still compile.
PieceProperty Choice(const std::string& name, const std::string& enumType, const std::string& value,
                     const std::string& component = "") {
  return {name, PropertyKind::Enum, value, enumType, component};
}

/// A figure or prop placed by a point, turned and mirrored by its scale.
PieceType Figure(const std::string& name, const std::string& color,
                 std::vector<PieceProperty> extra = {}) {
  PieceType t{name, "Prefabs/" + name, PieceShape::Point, {1.0f, 1.0f}, color, {}};
  t.properties = {Number("scaleX", 1.0), Number("scaleY", 1.0)};
  // The scale comes first and the piece's own properties after it: the goblin lists scaleX,
  // scaleY, runWayPoint.
  for (PieceProperty& p : extra) t.properties.push_back(std::move(p));
  return t;
}

/// A piece drawn as a rectangle of its own size.
PieceType Block(const std::string& name, Vec2 size, const std::string& color) {
  // A block takes no scale properties because the drawn rectangle carries the scale: a
  // "Draw/Hook", 0.9 wide at scale 1, stands for scale 2 when drawn 1.8 wide.
  return {name, "Prefabs/" + name, PieceShape::Box, size, color, {}};
}

// The order here is the order of both JSON documents and of the ids in the project. Names must be
// unique, since the finders stop at the first match, and so must the prefabs that are not empty.
// Pieces without a prefab are spelled out in full because Figure and Block would derive a prefab
// path from the name.
std::vector<PieceType> MakePieceTypes() {
  std::vector<PieceType> types = {
      Block("Heroes/Wall", {1.0f, 1.0f}, "#3d4a5c"),
      Figure("Heroes/Hero", "#2f7de1"),
      Figure("Heroes/Princess", "#f06ba8"),
      Figure("Heroes/CoinPile", "#f5c518"),
      Figure("Heroes/Chest", "#8b5a2b"),
      Figure("Heroes/Goblin", "#3fa34d", {Flag("runWayPoint", false, "Goblin")}),
      Figure("Heroes/WayPoint", "#a0a0a0"),
      Figure("Heroes/Sword", "#c0c8d0"),
      Figure("Heroes/Rock", "#7d7d7d"),
      Figure("Heroes/LavaRock", "#5a3a30"),
      Figure("Heroes/Weight", "#505050"),
      Figure("Heroes/Saw", "#9aa0a8", {Flag("falls", false)}),
      Figure("Heroes/ToxicCloud", "#7cc46a"),
      Figure("Heroes/LavaDrop", "#ff5a1f"),
      Figure("Heroes/WaterDrop", "#3a8ee6"),
      // Layouts: walls that many levels share, placed by their anchor point.
      Figure("Heroes/Layout/Frame", "#3d4a5c"),
      Figure("Heroes/Layout/Floor", "#3d4a5c"),
      Figure("Heroes/Layout/Sides", "#3d4a5c"),
      Figure("Heroes/Layout/Basin", "#56667d"),
      Figure("Heroes/Layout/BasinWide", "#56667d"),
      {"Heroes/PinLong",
       "",
       PieceShape::Point,
       {1.0f, 1.0f},
       "#d99a1e",
       {Whole("length", kMinPinLength), Choice("direction", "PinDirection", "left")}},
      {"Heroes/Liquid",
       "",
       PieceShape::Point,
       {1.0f, 1.0f},
       "#ff7b3a",
       {Choice("drop", "LiquidDrop", "LavaDrop"), Whole("sizeOfLiquid", 20), Number("size", 0.5),
        Number("initSpeedX", 0.0), Number("initSpeedY", 0.0), Word("layer", "")}},
      Block("Draw/Platform", {1.0f, 1.0f}, "#3d4a5c"),
      Block("Draw/Spikes", {1.0f, 0.3f}, "#b03030"),
      Block("Draw/Wood", {1.0f, 0.22f}, "#a06a3a"),
      Block("Draw/Rope", {0.4f, 1.0f}, "#c8a060"),
      Block("Draw/Hook", {0.9f, 0.14f}, "#707880"),
      Figure("Draw/Alien", "#e04040", {Choice("colorType", "ColorType", "Red", "Alien")}),
      Figure("Draw/Astronaut", "#4060e0", {Choice("colorType", "ColorType", "Blue", "Astronaut")}),
      Figure("Draw/Bomb", "#303030"),
      Figure("Draw/Boulder", "#808080"),
      Figure("Draw/Coin", "#f5c518"),
      Figure("Draw/GoalChest", "#8b5a2b", {Whole("totalCoin", 12, "GoalSpawner")}),
      Figure("Draw/LavaDrop", "#ff5a1f"),
      {"Draw/Lava",
       "",
       PieceShape::Point,
       {1.0f, 1.0f},
       "#ff7b3a",
       {Whole("sizeOfLiquid", 12), Number("size", 0.5), Number("initSpeedX", 0.0),
        Number("initSpeedY", 0.0)}},
      Figure("Draw/DrawHint", "#ffffff"),
      Figure("Draw/Layout/Frame", "#3d4a5c"),
      Figure("Draw/FingerMarker", "#ffffff"),
      {"Solution/Draw", "", PieceShape::Line, {1.0f, 1.0f}, "#ffffff", {Word("astronaut", "")}},
      {"Solution/Cut", "", PieceShape::Point, {1.0f, 1.0f}, "#ffffff", {Word("rope", "")}},
      {"Solution/Wait", "", PieceShape::Point, {1.0f, 1.0f}, "#ffffff", {Number("seconds", 1.0)}},
  };
  return types;
}

// A Choice property refers to one of these by name, so the two spellings must agree. No piece uses
// Mode or LevelType; they are for the map's own properties.
std::vector<PieceEnum> MakeEnums() {
  return {
      {"Mode", {"Heroes", "Draw"}},
      {"LevelType", LevelManager::LevelTypeNames()},
      {"ColorType", ColorTypeNames()},
      {"PinDirection", {"left", "right", "up", "down"}},
      {"LiquidDrop", {"LavaDrop", "WaterDrop", "ToxicCloud"}},
  };
}

const char* TiledTypeName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Bool:
      return "bool";
    case PropertyKind::Int:
      return "int";
    case PropertyKind::Float:
      return "float";
    case PropertyKind::String:
    case PropertyKind::Enum:
      return "string";
  }
  return "string";
}

// An enum value is declared as a plain string, and "propertytype" ties it to its enum.
json PropertyJson(const PieceProperty& p) {
  json out = {{"name", p.name}, {"type", TiledTypeName(p.kind)}, {"value", p.value}};
  if (p.kind == PropertyKind::Enum) out["propertytype"] = p.enumType;
  return out;
}

}  // namespace

const PieceProperty* PieceType::Property(const std::string& propertyName) const {
  for (const PieceProperty& p : properties)
    if (p.name == propertyName) return &p;
  return nullptr;
}

const std::vector<PieceType>& TiledPieceTypes() {
  // A local static is built on the first call, even when threads race for it, and never changes,
  // so pointers from the finders stay valid while the program runs.
  static const std::vector<PieceType> types = MakePieceTypes();
  return types;
}

const PieceType* FindPieceType(const std::string& name) {
  for (const PieceType& t : TiledPieceTypes())
    if (t.name == name) return &t;
  return nullptr;
}

const PieceType* PieceTypeForPrefab(const std::string& prefab) {
  const std::string pins = "Prefabs/Heroes/Pin/Pin";
  if (prefab.rfind(pins, 0) == 0) {
    const std::string length = prefab.substr(pins.size());
    // The size test comes first because length[0] needs a character. "Pin4" leaves "4" and passes;
    // "Pin", "Pin7" and "Pin12" give null, as does a letter, whose distance from '0' is out of
    // range.
    if (length.size() == 1 && length[0] - '0' >= kMinPinLength && length[0] - '0' <= kMaxPinLength)
      return FindPieceType("Heroes/PinLong");
    return nullptr;
  }
  // Skipping empty prefabs keeps an empty argument from matching the first piece that has none.
  for (const PieceType& t : TiledPieceTypes())
    if (!t.prefab.empty() && t.prefab == prefab) return &t;
  return nullptr;
}

const std::vector<PieceEnum>& TiledEnums() {
  static const std::vector<PieceEnum> enums = MakeEnums();
  return enums;
}

const PieceEnum* FindTiledEnum(const std::string& name) {
  for (const PieceEnum& e : TiledEnums())
    if (e.name == name) return &e;
  return nullptr;
}

json TiledObjectTypesJson() {
  json out = json::array();
  for (const PieceType& t : TiledPieceTypes()) {
    json properties = json::array();
    for (const PieceProperty& p : t.properties) properties.push_back(PropertyJson(p));
    out.push_back({{"name", t.name}, {"color", t.color}, {"properties", properties}});
  }
  return out;
}

json TiledProjectJson() {
  json types = json::array();
  // One counter runs through enums and then classes, so ids never clash: the five enums take 1 to
  // 5 and "Heroes/Wall" gets 6. A new enum shifts every class id.
  int id = 1;
  for (const PieceEnum& e : TiledEnums())
    types.push_back({{"id", id++},
                     {"name", e.name},
                     {"type", "enum"},
                     {"storageType", "string"},
                     {"values", e.values},
                     {"valuesAsFlags", false}});
  for (const PieceType& t : TiledPieceTypes()) {
    json members = json::array();
    for (const PieceProperty& p : t.properties) members.push_back(PropertyJson(p));
    types.push_back({{"id", id++},
                     {"name", t.name},
                     {"type", "class"},
                     {"useAs", {"object"}},
                     {"color", t.color},
                     {"drawFill", true},
                     {"members", members}});
  }
  return {{"automappingRulesFile", ""},
          {"commands", json::array()},
          {"extensionsPath", "extensions"},
          {"folders", {".", "../../assets/levels"}},
          {"objectTypesFile", "objecttypes.json"},
          {"propertyTypes", types}};
}

}  // namespace pq
