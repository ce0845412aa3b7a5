/*
 * Translates between the game's level JSON and Tiled's JSON maps. On import, the map properties
 * are read first, then the layers are walked and each object becomes a level node or a solution
 * move; names are collected in ImportState so that the solution can be checked once all pieces are
 * known. On export, the level's nodes become objects and a field that a map cannot hold is
 * refused. Both directions share the piece tables for classes and properties and MapFrame for
 * coordinates, and report faults as TiledError with the place.
 */
#include "app/tiled_map.h"

#include "app/tiled_pieces.h"
#include "platform/engine/content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <system_error>
#include <unistd.h>

namespace pq {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The import puts this in front of a drop's name and the export takes it off again, so both must
// use the same text.
constexpr const char* kLiquidDropFolder = "Prefabs/Heroes/";
/// What a Draw lava pool pours: the Draw trap that kills aliens of every colour.
constexpr const char* kDrawLavaDrop = "Prefabs/Draw/LavaDrop";
// The pin's length is appended: a length of 3 gives "Prefabs/Heroes/Pin/Pin3".
constexpr const char* kPinPrefab = "Prefabs/Heroes/Pin/Pin";
/// A pin's bar on the map, in world units.
constexpr double kPinThickness = 0.25;
/// Imported coordinates are kept to a millionth of a unit: a map's pixels divide into long
/// binary fractions that would otherwise fill the level file with noise.
constexpr double kUnitsGrain = 1e6;
/// Written pixels keep a millionth of a pixel, finer than the grain above, so a written and
/// re-read level gives back its own numbers.
constexpr double kPixelGrain = 1e6;

/// Whole numbers beyond this are no count or length a level has (and would not fit one).
constexpr double kLargestWhole = 1e9;

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

// With a grain of 1e6, 0.1234567 becomes 123456.7, then 123457, then 0.123457.
double Round(double v, double grain) {
  double r = std::round(v * grain) / grain;
  return r == 0.0 ? 0.0 : r;  // no "-0" in the files
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

/// How the map's pixels lie over the world: one tile a unit, the origin at the map's centre.
struct MapFrame {
  // The export works with these defaults; the import replaces all four with the map's own values.
  double tileWidth = tiled::kTilePixels;
  double tileHeight = tiled::kTilePixels;
  double width = tiled::kMapWidth;
  double height = tiled::kMapHeight;

  // Pixels count downward and world units upward, so y is flipped. On a map 10 by 20 tiles of 64
  // pixels, pixel (320, 0) is world (0, 10) and pixel (320, 640) is world (0, 0).
  Point2 ToWorld(Point2 px) const {
    return {Round(px.x / tileWidth - width / 2.0, kUnitsGrain),
            Round(height / 2.0 - px.y / tileHeight, kUnitsGrain)};
  }
  // The inverse of ToWorld; a change to one needs the matching change in the other, or levels
  // shift on a round trip.
  Point2 ToPixels(Point2 w) const {
    return {Round((w.x + width / 2.0) * tileWidth, kPixelGrain),
            Round((height / 2.0 - w.y) * tileHeight, kPixelGrain)};
  }
};

/// Turns an offset (pixels, y down) clockwise by Tiled's rotation.
Point2 Turn(Point2 v, double degrees) {
  // With y pointing down a positive angle looks clockwise: (1, 0) turned by 90 degrees is (0, 1),
  // which points down.
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// --- reading a map ------------------------------------------------------------------------------

/// Throws the error of one place of the map: "FILE: WHERE: WHAT".
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw TiledError(file + ": " + where + ": " + what);
}

// A value of the wrong type counts as missing: a "width" written as the text "3" gives the
// fallback, not an error.
double NumberAt(const json& object, const char* key, double fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

/// The custom properties of a map, layer or object by name, each checked against what it may
/// be: `allowed` gives the property a name stands for.
using PropertyLookup = std::function<const PieceProperty*(const std::string&)>;

// Returns just the properties present in the holder; defaults are left to the caller. A name
// without a rule is an error, so a misspelt property is not silently ignored. If a name occurs
// twice, the later value replaces the earlier.
std::map<std::string, json> ReadProperties(const json& holder, const PropertyLookup& allowed,
                                           const std::string& file, const std::string& where) {
  std::map<std::string, json> out;
  auto it = holder.find("properties");
  if (it == holder.end()) return out;
  if (!it->is_array())
    Fail(file, where, "\"properties\" is not a list (save the map with Tiled 1.2 or later)");
  for (const json& p : *it) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
      Fail(file, where, "a property without a name or a value");
    const std::string name = p["name"].get<std::string>();
    const PieceProperty* rule = allowed(name);
    if (!rule) Fail(file, where, "unknown property " + Quoted(name));
    const json& v = p["value"];
    bool fits = false;
    switch (rule->kind) {
      case PropertyKind::Bool:
        fits = v.is_boolean();
        break;
      case PropertyKind::Int:
        // A whole number may be stored as a float: 3.0 fits and 3.5 does not. The bound on floats
        // keeps the later cast to long long in range.
        fits = v.is_number_integer() ||
               (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
                std::abs(v.get<double>()) < kLargestWhole);
        break;
      case PropertyKind::Float:
        fits = v.is_number();
        break;
      case PropertyKind::String:
        fits = v.is_string();
        break;
      // A wrong choice fails here with the list of valid ones, which the shared message below
      // could not give.
      case PropertyKind::Enum: {
        const PieceEnum* e = FindTiledEnum(rule->enumType);
        fits =
            v.is_string() && e &&
            std::find(e->values.begin(), e->values.end(), v.get<std::string>()) != e->values.end();
        if (!fits) {
          std::string list;
          for (const std::string& value : e->values) list += (list.empty() ? "" : ", ") + value;
          Fail(file, where, "property " + Quoted(name) + " is one of " + list);
        }
        break;
      }
    }
    if (!fits) {
      // Indexed by the number of the PropertyKind, so the texts must stay in the order of its
      // values.
      const char* kinds[] = {"true or false", "a whole number", "a number", "a text", "a choice"};
      Fail(file, where,
           "property " + Quoted(name) + " wants " + kinds[static_cast<int>(rule->kind)]);
    }
    // Stored as an integer even if the map said 3.0, so the level gets 3.
    if (rule->kind == PropertyKind::Int)
      out[name] = static_cast<long long>(v.get<double>());
    else
      out[name] = v;
  }
  return out;
}

/// One object of the map with where it sits, read once.
struct MapObject {
  long long id = 0;
  std::string name;
  std::string type;
  enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline } shape = Shape::Rectangle;
  Point2 origin;  // pixels, the layer's offset added
  double width = 0.0;
  double height = 0.0;
  double rotation = 0.0;  // Tiled's, degrees clockwise
  // Offsets from origin as Tiled stores them, not yet turned by the rotation.
  std::vector<Point2> points;
  std::string where;  // "object 12 (Heroes/Goblin "Guard")"
  // Points into the map's JSON without owning it, so the map must stay alive and unchanged while
  // the object is in use.
  const json* source = nullptr;
};

const char* ShapeName(MapObject::Shape shape) {
  switch (shape) {
    case MapObject::Shape::Rectangle:
      return "a rectangle";
    case MapObject::Shape::Ellipse:
      return "an ellipse";
    case MapObject::Shape::Point:
      return "a point";
    case MapObject::Shape::Polygon:
      return "a polygon";
    case MapObject::Shape::Polyline:
      return "a polyline";
  }
  return "a shape";
}

// Reads the shape and place of one object; its custom properties stay in source until the piece
// type is known. `offset` is the sum of the offsets of the layers around it.
MapObject ReadObject(const json& o, Point2 offset, const std::string& file) {
  MapObject m;
  if (!o.is_object()) Fail(file, "an object", "not a JSON object");
  m.source = &o;
  // The id serves only to name the object in messages, so a missing one may become 0.
  m.id = o.contains("id") && o["id"].is_number_integer() ? o["id"].get<long long>() : 0;
  m.name = o.value("name", "");
  m.type = o.value("type", "");
  // The class may stand under either key, so "class" is tried when "type" is empty.
  if (m.type.empty()) m.type = o.value("class", "");
  // Built before the remaining checks so that their messages can name the object.
  m.where = "object " + std::to_string(m.id);
  if (!m.type.empty() || !m.name.empty())
    m.where += " (" + m.type + (m.name.empty() ? "" : " " + Quoted(m.name)) + ")";
  if (o.contains("gid")) Fail(file, m.where, "a tile object is not a piece: draw a shape");
  if (o.contains("text")) Fail(file, m.where, "a text object is not a piece");
  m.origin = {NumberAt(o, "x", 0.0) + offset.x, NumberAt(o, "y", 0.0) + offset.y};
  m.width = NumberAt(o, "width", 0.0);
  m.height = NumberAt(o, "height", 0.0);
  m.rotation = NumberAt(o, "rotation", 0.0);
  // Called only after the key is known to exist, because it indexes the constant JSON directly. A
  // point without x or y gets 0 for it.
  auto readPoints = [&](const char* key) {
    if (!o[key].is_array()) Fail(file, m.where, Quoted(key) + " is not a list of points");
    for (const json& p : o[key]) {
      if (!p.is_object()) Fail(file, m.where, Quoted(key) + " holds a point that is not {x, y}");
      m.points.push_back({NumberAt(p, "x", 0.0), NumberAt(p, "y", 0.0)});
    }
  };
  // If none of these keys is present, the shape stays the rectangle it was set to at first.
  if (o.value("point", false))
    m.shape = MapObject::Shape::Point;
  else if (o.value("ellipse", false))
    m.shape = MapObject::Shape::Ellipse;
  else if (o.contains("polygon")) {
    m.shape = MapObject::Shape::Polygon;
    readPoints("polygon");
  } else if (o.contains("polyline")) {
    m.shape = MapObject::Shape::Polyline;
    readPoints("polyline");
  }
  if (m.type.empty())
    Fail(file, m.where, "no class: set its class to a piece, such as Heroes/Wall or Draw/Alien");
  return m;
}

/// The object's centre in pixels: a point where it is, a rectangle or ellipse in its middle
/// (Tiled turns them about their top left corner).
Point2 Centre(const MapObject& m) {
  if (m.shape == MapObject::Shape::Point) return m.origin;
  // The half size is turned along with the object. A 40 by 20 rectangle at (100, 100) rotated by
  // 90 has the half (20, 10), which turns into (-10, 20), so its centre is (90, 120).
  Point2 half = Turn({m.width / 2.0, m.height / 2.0}, m.rotation);
  return {m.origin.x + half.x, m.origin.y + half.y};
}

json XY(Point2 p) { return json::array({p.x, p.y}); }

/// What a map's pieces have become while it is read.
struct ImportState {
  std::string file;
  std::string mode;
  MapFrame frame;
  // The moves of a Draw level, in the order their objects are met on the map.
  json solution = json::array();
  /// Every node name, and the names the solution refers to (with where they were named).
  std::set<std::string> names;
  // Checked against names after the last layer, since a move may refer to a piece that is read
  // later.
  std::vector<std::pair<std::string, std::string>> referred;
  // Names of the pins alone: a Heroes solution may list nothing else.
  std::set<std::string> pins;
};

// "Heroes/Wall" gives "Wall". Without a slash, npos + 1 wraps to 0 and the whole text is returned.
std::string LastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::map<std::string, json> PieceProperties(const ImportState& state, const PieceType& type,
                                            const MapObject& m) {
  // The properties of the piece's own type serve as the list of what is allowed.
  return ReadProperties(
      *m.source, [&type](const std::string& name) { return type.Property(name); }, state.file,
      m.where);
}

// The map's value if it was set, else the default of the piece type. The type must know the
// property, because the result of the lookup is used without a check.
template <class T>
T PropertyOr(const std::map<std::string, json>& props, const PieceType& type,
             const std::string& name) {
  auto it = props.find(name);
  return (it != props.end() ? it->second : type.Property(name)->value).get<T>();
}

/// The pull direction of a pin as the world turns it: the handle ends where it is pulled.
double PinRotation(const std::string& direction) {
  // PinDirection is the inverse used by the export. "left", like any text not listed here, gives
  // 0.
  if (direction == "right") return 180.0;
  if (direction == "up") return -90.0;
  if (direction == "down") return 90.0;
  return 0.0;
}

/// Heroes/Liquid pours the drop its property names; Draw/Lava always the Draw lava drop.
bool IsLiquid(const PieceType& type) {
  return type.name == "Heroes/Liquid" || type.name == "Draw/Lava";
}

// The layer a liquid gets when none is named. The export compares with the same result to decide
// whether the layer has to be written, so both sides must agree.
std::string LiquidLayer(const std::string& drop) {
  if (drop == "LavaDrop") return "Lava";
  if (drop == "ToxicCloud") return "Air";
  return "Default";
}

/// A move of a Draw solution drawn on the map.
void ImportMove(ImportState& state, const PieceType& type, const MapObject& m) {
  auto props = PieceProperties(state, type, m);
  // Fetches a name the move cannot do without and notes it for the check at the end of the import.
  auto named = [&](const char* key) {
    std::string name = PropertyOr<std::string>(props, type, key);
    if (name.empty()) Fail(state.file, m.where, "set its property " + Quoted(key));
    state.referred.push_back({name, m.where});
    return name;
  };
  if (type.name == "Solution/Cut") {
    state.solution.push_back({{"cut", named("rope")}});
  } else if (type.name == "Solution/Wait") {
    double seconds = PropertyOr<double>(props, type, "seconds");
    if (seconds < 0.0) Fail(state.file, m.where, "a wait lasts 0 seconds or more");
    state.solution.push_back({{"wait", seconds}});
  } else {
    // A polygon is accepted as a line too; its points are taken as listed, with no closing stretch
    // added.
    if (m.shape != MapObject::Shape::Polyline && m.shape != MapObject::Shape::Polygon)
      Fail(state.file, m.where,
           std::string("is ") + ShapeName(m.shape) + ": draw a line with the polyline tool");
    if (m.points.empty()) Fail(state.file, m.where, "a line needs at least one point");
    json points = json::array();
    for (Point2 p : m.points) {
      // Each point is an offset from the object's origin, so it is turned first, then moved to the
      // origin, and only then converted to world units.
      Point2 turned = Turn(p, m.rotation);
      points.push_back(XY(state.frame.ToWorld({m.origin.x + turned.x, m.origin.y + turned.y})));
    }
    std::string astronaut = named("astronaut");
    state.solution.push_back({{"draw", astronaut}, {"points", points}});
  }
}

/// The level node of one piece, placed relative to `groupOrigin` (world units).
json ImportPiece(ImportState& state, const PieceType& type, const MapObject& m,
                 Point2 groupOrigin) {
  const std::string& file = state.file;
  auto props = PieceProperties(state, type, m);
  // A box piece takes its scale from the drawn size, so only a rectangle will do.
  if (type.shape == PieceShape::Box && m.shape != MapObject::Shape::Rectangle)
    Fail(file, m.where,
         std::string("is ") + ShapeName(m.shape) + ": draw it as a rectangle of its size");
  // A point piece needs just a centre, so a rectangle or an ellipse is accepted as well and its
  // size is ignored.
  if (type.shape == PieceShape::Point &&
      (m.shape == MapObject::Shape::Polygon || m.shape == MapObject::Shape::Polyline))
    Fail(file, m.where, std::string("is ") + ShapeName(m.shape) + ": place it with a point");

  Point2 world = state.frame.ToWorld(Centre(m));
  // Rounded again because the subtraction brings noise back: 0.3 - 0.1 gives 0.19999999999999998,
  // which becomes 0.2.
  Point2 local{Round(world.x - groupOrigin.x, kUnitsGrain),
               Round(world.y - groupOrigin.y, kUnitsGrain)};
  // A piece without a name is called after its class, "Wall" for Heroes/Wall, so several unnamed
  // pieces can share one name.
  json node = {{"name", m.name.empty() ? LastSegment(type.name) : m.name}, {"position", XY(local)}};
  state.names.insert(node["name"].get<std::string>());
  // Tiled counts clockwise and the world counterclockwise, hence the sign.
  double rotation = Round(-m.rotation, kUnitsGrain);

  // A pin's drawn rectangle supplies only its centre. Length and direction come from the
  // properties, so stretching the rectangle does not make the pin longer.
  if (type.name == "Heroes/PinLong") {
    long long length = PropertyOr<long long>(props, type, "length");
    // The length becomes part of the prefab's name, so it has to be within the range before that
    // name is put together.
    if (length < kMinPinLength || length > kMaxPinLength)
      Fail(file, m.where,
           "property \"length\" is " + std::to_string(kMinPinLength) + " to " +
               std::to_string(kMaxPinLength));
    if (rotation != 0.0)
      Fail(file, m.where, "turn a pin with its property \"direction\", not by rotating it");
    node["prefab"] = kPinPrefab + std::to_string(length);
    rotation = PinRotation(PropertyOr<std::string>(props, type, "direction"));
    // Remembered so that the solution in the map properties can be checked against real pins.
    state.pins.insert(node["name"].get<std::string>());
  } else if (IsLiquid(type)) {
    const bool drawLava = type.name == "Draw/Lava";
    std::string drop = drawLava ? "LavaDrop" : PropertyOr<std::string>(props, type, "drop");
    // Draw/Lava is not asked for a drop or a layer, as both are fixed for it.
    std::string layer = drawLava ? "" : PropertyOr<std::string>(props, type, "layer");
    // An empty layer means the usual one of the drop: WaterDrop goes to "Default", LavaDrop to
    // "Lava".
    node["layer"] = layer.empty() ? LiquidLayer(drop) : layer;
    node["components"] = json::array(
        {{{"type", "LiquidSpawner"},
          {"DropObject", drawLava ? std::string(kDrawLavaDrop) : kLiquidDropFolder + drop},
          {"sizeOfLiquid", PropertyOr<long long>(props, type, "sizeOfLiquid")},
          {"size", PropertyOr<double>(props, type, "size")},
          {"initSpeed", json::array({PropertyOr<double>(props, type, "initSpeedX"),
                                     PropertyOr<double>(props, type, "initSpeedY")})}}});
  } else {
    node["prefab"] = type.prefab;
    if (type.shape == PieceShape::Box) {
      // The scale is the drawn size in world units over the prefab's size: 128 pixels at 64 a tile
      // are 2 units, so a prefab 4 units wide gets 0.5.
      Point2 scale{Round(m.width / state.frame.tileWidth / type.size.x, kUnitsGrain),
                   Round(m.height / state.frame.tileHeight / type.size.y, kUnitsGrain)};
      // Tested after rounding, so a sliver that rounds to a scale of 0 is refused as well.
      if (scale.x <= 0.0 || scale.y <= 0.0) Fail(file, m.where, "a rectangle with no size");
      // A scale of 1 is the default and is left out of the level, as is a rotation of 0 further
      // down.
      if (scale.x != 1.0 || scale.y != 1.0) node["scale"] = XY(scale);
    } else {
      // A point has no size to measure, so the scale comes from properties; a point type that gets
      // here needs both scaleX and scaleY in its table.
      Point2 scale{PropertyOr<double>(props, type, "scaleX"),
                   PropertyOr<double>(props, type, "scaleY")};
      if (scale.x != 1.0 || scale.y != 1.0) node["scale"] = XY(scale);
    }
    // The count comes first because indexing the map would insert an empty entry. With "falls"
    // unset or false, no body override is written.
    if (props.count("falls") && props["falls"].get<bool>()) node["body"] = {{"type", "dynamic"}};
    // The component fields, one override per component, in the order the class lists them.
    json components = json::array();
    for (const PieceProperty& p : type.properties) {
      // Properties without a component, such as a scale, were handled above. One that the map does
      // not set is skipped, which leaves the prefab's own value in force.
      if (p.component.empty() || !props.count(p.name)) continue;
      json* into = nullptr;
      for (json& c : components)
        if (c["type"] == p.component) into = &c;
      if (!into) {
        components.push_back({{"type", p.component}});
        // Taken after the push, which may move the elements and leave an earlier pointer dangling.
        into = &components.back();
      }
      (*into)[p.name] = props[p.name];
    }
    if (!components.empty()) node["components"] = components;
  }
  if (rotation != 0.0) node["rotation"] = rotation;
  return node;
}

std::string MapWhere(const std::string& layerName) { return "layer " + Quoted(layerName); }

// Appends the pieces of all object layers to `children`. Group layers are entered recursively but
// leave no node of their own: they pass on their offset and the same list, so their nesting
// disappears in the level.
void ImportLayers(ImportState& state, const json& layers, Point2 offset, json& children,
                  const std::string& where) {
  if (!layers.is_array()) Fail(state.file, where, "\"layers\" is not a list");
  for (const json& layer : layers) {
    if (!layer.is_object()) Fail(state.file, where, "a layer that is not a JSON object");
    const std::string name = layer.value("name", "");
    const std::string kind = layer.value("type", "");
    // Offsets add up in pixels: a layer moved by 5 inside a group moved by 10 shifts its objects
    // by 15.
    Point2 at{offset.x + NumberAt(layer, "offsetx", 0.0),
              offset.y + NumberAt(layer, "offsety", 0.0)};
    if (kind == "group") {
      if (layer.contains("layers"))
        ImportLayers(state, layer["layers"], at, children, MapWhere(name));
      continue;
    }
    if (kind != "objectgroup") continue;  // tiles and pictures are the designer's own guides

    // Static, because the lookup hands out pointers to these rules and has no captures.
    static const PieceProperty kNode{"node", PropertyKind::String, "", "", ""};
    static const PieceProperty kX{"x", PropertyKind::Float, 0.0, "", ""};
    static const PieceProperty kY{"y", PropertyKind::Float, 0.0, "", ""};
    auto layerProps = ReadProperties(
        layer,
        [](const std::string& n) -> const PieceProperty* {
          return n == "node" ? &kNode : n == "x" ? &kX : n == "y" ? &kY : nullptr;
        },
        state.file, MapWhere(name));
    // Points to the list that receives this layer's pieces: the level's own children, or those of
    // the group node made below.
    json* into = &children;
    Point2 groupOrigin;
    json group;
    // A layer whose property "node" has a text becomes a level node of that name, with x and y as
    // its world position. Without that name, x and y have no effect.
    const bool grouped = layerProps.count("node") && !layerProps["node"].get<std::string>().empty();
    if (grouped) {
      // Pieces keep their place on the map: ImportPiece subtracts this origin, so a piece at world
      // x 5 in a group at x 3 gets the local x 2.
      groupOrigin = {layerProps.count("x") ? layerProps["x"].get<double>() : 0.0,
                     layerProps.count("y") ? layerProps["y"].get<double>() : 0.0};
      group = {
          {"name", layerProps["node"]}, {"position", XY(groupOrigin)}, {"children", json::array()}};
      state.names.insert(layerProps["node"].get<std::string>());
      into = &group["children"];
    }
    // Leaves before the group is appended, so a layer without an "objects" key adds no node.
    if (!layer.contains("objects")) continue;
    if (!layer["objects"].is_array()) Fail(state.file, MapWhere(name), "\"objects\" is not a list");
    for (const json& o : layer["objects"]) {
      MapObject m = ReadObject(o, at, state.file);
      const PieceType* type = FindPieceType(m.type);
      if (!type) Fail(state.file, m.where, "unknown class " + Quoted(m.type));
      // A move becomes an entry of the solution instead of a node, so it may lie on any object
      // layer.
      if (type->Mode() == "Solution") {
        if (state.mode != "Draw")
          Fail(state.file, m.where,
               "a Heroes level records its solution in the map property \"solution\"");
        ImportMove(state, *type, m);
        continue;
      }
      // The mode was read from the map properties before the walk, and pieces of the other mode
      // are refused.
      if (type->Mode() != state.mode)
        Fail(state.file, m.where, m.type + " is not a piece of a " + state.mode + " level");
      into->push_back(ImportPiece(state, *type, m, groupOrigin));
    }
    // Appended last because the group is moved into the list; until then `into` points inside it.
    if (grouped) children.push_back(std::move(group));
  }
}

// --- writing a map ------------------------------------------------------------------------------

/// Throws the error of one node of a level: "FILE: /children/3: WHAT".
[[noreturn]] void FailNode(const std::string& file, const std::string& path,
                           const std::string& what) {
  throw TiledError(file + ": " + (path.empty() ? "/" : path) + ": " + what);
}

// A missing pair gives the fallback, while one that is present but malformed is an error, unlike
// in NumberAt.
Point2 ReadXY(const json& node, const char* key, Point2 fallback, const std::string& file,
              const std::string& path) {
  auto it = node.find(key);
  if (it == node.end()) return fallback;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    FailNode(file, path + "/" + key, "expected [x, y]");
  return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

json PropertyJson(const PieceProperty& rule, const json& value) {
  // Indexed by PropertyKind, so the order matters. An enum is stored as a string, and its
  // propertytype names the list of choices.
  static const char* kTypes[] = {"bool", "int", "float", "string", "string"};
  json p = {{"name", rule.name}, {"type", kTypes[static_cast<int>(rule.kind)]}, {"value", value}};
  if (rule.kind == PropertyKind::Enum) p["propertytype"] = rule.enumType;
  return p;
}

/// A level value as the property stands for it, or an error naming the node's field.
json CheckedValue(const PieceProperty& rule, const json& value, const std::string& file,
                  const std::string& path) {
  // Stricter than the import for whole numbers: a level value of 3.0 is not a JSON integer and is
  // refused.
  bool fits = false;
  switch (rule.kind) {
    case PropertyKind::Bool:
      fits = value.is_boolean();
      break;
    case PropertyKind::Int:
      fits = value.is_number_integer();
      break;
    case PropertyKind::Float:
      fits = value.is_number();
      break;
    case PropertyKind::String:
      fits = value.is_string();
      break;
    case PropertyKind::Enum: {
      const PieceEnum* e = FindTiledEnum(rule.enumType);
      fits = value.is_string() && e &&
             std::find(e->values.begin(), e->values.end(), value.get<std::string>()) !=
                 e->values.end();
      break;
    }
  }
  if (!fits)
    FailNode(file, path, "a value the map's property " + Quoted(rule.name) + " cannot hold");
  return value;
}

struct ExportState {
  std::string file;
  MapFrame frame;
  // Shared by pieces and moves, so object ids are unique across layers. The value left at the end
  // is written as the map's next free id.
  long long nextId = 1;
  /// World positions of the pieces by name, to put a rope's cut where the rope is.
  std::map<std::string, Point2> placed;
};

// Refuses an unknown field instead of dropping it, so that exporting a level and importing it
// again does not quietly lose data.
void CheckKeys(const json& node, const std::set<std::string>& allowed, const std::string& file,
               const std::string& path) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!allowed.count(it.key()))
      FailNode(file, path + "/" + it.key(), "a map cannot hold this field");
}

/// "left", "right", "up" or "down" for a pin's rotation; "" for any other.
std::string PinDirection(double rotation) {
  // Brings the angle into the range above -180 up to 180 before comparing: 270 becomes -90, "up",
  // and -180 becomes 180, "right". The small tolerance absorbs rounding.
  double r = std::fmod(rotation, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r <= -180.0) r += 360.0;
  if (std::abs(r) < 1e-6) return "left";
  if (std::abs(r - 180.0) < 1e-6) return "right";
  if (std::abs(r + 90.0) < 1e-6) return "up";
  if (std::abs(r - 90.0) < 1e-6) return "down";
  return "";
}

// The reverse of ImportPiece: finds the class for a node, turns its fields into properties and
// draws it as a rectangle or a point. `groupOrigin` is added back, since map objects have absolute
// positions.
json ExportPiece(ExportState& state, const json& node, const std::string& path,
                 Point2 groupOrigin) {
  const std::string& file = state.file;
  if (!node.is_object()) FailNode(file, path, "expected a node object");
  const std::string prefab = node.value("prefab", "");
  const PieceType* type = nullptr;
  if (!prefab.empty()) {
    // The prefab decides the class. A node without one can only be a liquid, recognised by its
    // single LiquidSpawner component.
    type = PieceTypeForPrefab(prefab);
    if (!type) FailNode(file, path + "/prefab", "no map class stands for " + Quoted(prefab));
  } else if (node.contains("components") && node["components"].is_array() &&
             node["components"].size() == 1 &&
             node["components"][0].value("type", "") == "LiquidSpawner") {
    // Both liquids use the same component, so the drop it pours tells them apart.
    const bool drawLava = node["components"][0].value("DropObject", "") == kDrawLavaDrop;
    type = FindPieceType(drawLava ? "Draw/Lava" : "Heroes/Liquid");
  } else {
    FailNode(file, path, "a node without a prefab is a map piece only as a liquid");
  }

  // The fields a map can express for this piece; "body" is allowed for a saw and "layer" for a
  // liquid.
  std::set<std::string> keys = {"name", "prefab", "position", "rotation", "scale", "components"};
  if (type->name == "Heroes/Saw") keys.insert("body");
  if (IsLiquid(*type)) keys.insert("layer");
  CheckKeys(node, keys, file, path);

  const std::string name = node.value("name", LastSegment(type->name));
  Point2 local = ReadXY(node, "position", {0.0, 0.0}, file, path);
  Point2 world{local.x + groupOrigin.x, local.y + groupOrigin.y};
  // Noted for the solution, which is exported afterwards. When two pieces share a name, the later
  // one wins.
  state.placed[name] = world;
  Point2 scale = ReadXY(node, "scale", {1.0, 1.0}, file, path);
  double rotation = 0.0;
  if (node.contains("rotation")) {
    if (!node["rotation"].is_number()) FailNode(file, path + "/rotation", "expected degrees");
    rotation = node["rotation"].get<double>();
  }

  // The rectangle the piece is drawn as, in world units; none for a point.
  Point2 box;
  json properties = json::array();
  // The property must exist in the type's table, because the rule is used without a check.
  auto add = [&](const std::string& propertyName, const json& value) {
    properties.push_back(PropertyJson(*type->Property(propertyName), value));
  };
  if (type->name == "Heroes/PinLong") {
    std::string direction = PinDirection(rotation);
    if (direction.empty())
      FailNode(file, path + "/rotation",
               "a pin slides left (0), right (180), up (-90) or down (90)");
    if (node.contains("scale")) FailNode(file, path + "/scale", "a pin's length is its prefab");
    // The digits after the common prefix are the length: "Prefabs/Heroes/Pin/Pin4" gives 4.
    const int length = std::stoi(prefab.substr(std::string(kPinPrefab).size()));
    add("length", length);
    add("direction", direction);
    // The direction property now carries the turn. A rotation left on the object would be refused
    // by the import.
    rotation = 0.0;
    // Drawn as its bar, so the map shows the pin's reach; its length is the property.
    const bool across = direction == "left" || direction == "right";
    // A pin of length 4 is drawn 4 by 0.25 when it slides sideways and 0.25 by 4 when it slides up
    // or down.
    box = {across ? length : kPinThickness, across ? kPinThickness : length};
  } else if (type->shape == PieceShape::Point && (scale.x != 1.0 || scale.y != 1.0)) {
    // Both are written as soon as either differs from 1. Box pieces show their scale as the size
    // of the rectangle instead.
    add("scaleX", scale.x);
    add("scaleY", scale.y);
  }
  if (node.contains("body")) {
    // Compared as a whole, so a body with any further field is refused too.
    if (node["body"] != json({{"type", "dynamic"}}))
      FailNode(file, path + "/body",
               "the map says only whether a saw falls: {\"type\": \"dynamic\"}");
    add("falls", true);
  }

  if (node.contains("components")) {
    const json& components = node["components"];
    if (!components.is_array()) FailNode(file, path + "/components", "expected a list");
    for (size_t i = 0; i < components.size(); ++i) {
      const std::string at = path + "/components/" + std::to_string(i);
      const json& c = components[i];
      if (!c.is_object() || !c.contains("type")) FailNode(file, at, "a component without a type");
      const std::string componentType = c.value("type", "");
      // A liquid's fields do not match its properties one to one: DropObject loses its folder and
      // initSpeed is split in two, so they are handled by name here.
      if (IsLiquid(*type)) {
        CheckKeys(c, {"type", "DropObject", "sizeOfLiquid", "size", "initSpeed"}, file, at);
        const bool drawLava = type->name == "Draw/Lava";
        std::string drop = c.value("DropObject", "");
        if (drawLava) {
          // Set only for the layer comparison below; a Draw lava has no drop property to write.
          drop = "LavaDrop";
        } else {
          // rfind with position 0 asks whether the text starts with the folder.
          if (drop.rfind(kLiquidDropFolder, 0) != 0)
            FailNode(file, at + "/DropObject",
                     "a liquid pours LavaDrop, WaterDrop or ToxicCloud (or " +
                         std::string(kDrawLavaDrop) + " in a Draw level)");
          // "Prefabs/Heroes/WaterDrop" becomes "WaterDrop", the form the property's choices have.
          drop = drop.substr(std::string(kLiquidDropFolder).size());
          add("drop", CheckedValue(*type->Property("drop"), drop, file, at + "/DropObject"));
        }
        if (c.contains("sizeOfLiquid"))
          add("sizeOfLiquid", CheckedValue(*type->Property("sizeOfLiquid"), c["sizeOfLiquid"], file,
                                           at + "/sizeOfLiquid"));
        if (c.contains("size"))
          add("size", CheckedValue(*type->Property("size"), c["size"], file, at + "/size"));
        // A missing speed is written out as 0 and 0.
        Point2 speed = ReadXY(c, "initSpeed", {0.0, 0.0}, file, at);
        add("initSpeedX", speed.x);
        add("initSpeedY", speed.y);
        const std::string layer = node.value("layer", "");
        // The usual layer of the drop is left out because the import fills it in again. Draw lava
        // cannot carry another layer.
        if (layer != LiquidLayer(drop)) {
          if (drawLava) FailNode(file, path + "/layer", "Draw lava pours on the layer \"Lava\"");
          add("layer", layer);
        }
        continue;
      }
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        const PieceProperty* rule = type->Property(it.key());
        // The component must match as well as the field's name, since the import would put the
        // value into the component named by the rule.
        if (!rule || rule->component != componentType)
          FailNode(file, at + "/" + it.key(),
                   "no property of " + type->name + " stands for this field");
        add(it.key(), CheckedValue(*rule, it.value(), file, at + "/" + it.key()));
      }
    }
  }

  json object = {{"id", state.nextId++},
                 {"name", name},
                 {"type", type->name},
                 {"visible", true},
                 {"rotation", Round(-rotation, kPixelGrain)}};
  // The centre in pixels; a rectangle needs its corner instead, which is worked out below.
  Point2 centre = state.frame.ToPixels(world);
  // A rectangle's size cannot be negative, so a piece mirrored by its scale cannot be drawn.
  if (type->shape == PieceShape::Box && (scale.x <= 0.0 || scale.y <= 0.0))
    FailNode(file, path + "/scale",
             "a block on the map has a positive size (mirror it with rotation)");
  if (type->shape == PieceShape::Box) box = {type->size.x * scale.x, type->size.y * scale.y};
  // Only boxes and pins have set a size by now; other pieces become points.
  if (box.x > 0.0) {
    double w = box.x * state.frame.tileWidth;
    double h = box.y * state.frame.tileHeight;
    // Undoes Centre: Tiled stores the top left corner, about which the rectangle is turned. A 40
    // by 20 box centred at (90, 120) with a world rotation of -90 has the turned half (-10, 20),
    // so its corner is (100, 100).
    Point2 half = Turn({w / 2.0, h / 2.0}, -rotation);
    object["x"] = Round(centre.x - half.x, kPixelGrain);
    object["y"] = Round(centre.y - half.y, kPixelGrain);
    object["width"] = Round(w, kPixelGrain);
    object["height"] = Round(h, kPixelGrain);
  } else {
    object["x"] = centre.x;
    object["y"] = centre.y;
    object["width"] = 0;
    object["height"] = 0;
    object["point"] = true;
  }
  if (!properties.empty()) object["properties"] = properties;
  return object;
}

// Takes the objects by value and moves them in; the caller supplies an id that no other layer
// uses.
json ObjectLayer(long long id, const std::string& name, json objects) {
  return {{"id", id},
          {"name", name},
          {"type", "objectgroup"},
          {"draworder", "index"},
          {"objects", std::move(objects)},
          {"opacity", 1},
          {"visible", true},
          {"x", 0},
          {"y", 0}};
}

// Does the import in a fixed order: the map's header and frame, its properties, the layers, and
// last the root component. The layers need the frame and the mode, and the solution needs the
// names gathered from the layers.
json ImportMapChecked(const json& map, const std::string& file) {
  if (!map.is_object() || map.value("type", "map") != "map")
    Fail(file, "the map", "not a Tiled map");
  if (map.value("orientation", "orthogonal") != "orthogonal")
    Fail(file, "the map", "only orthogonal maps hold levels");
  if (map.value("infinite", false))
    Fail(file, "the map", "an infinite map has no centre: make it fixed-size");
  ImportState state;
  state.file = file;
  // A missing tile size reads as 0 and is refused below, which also keeps ToWorld from dividing by
  // zero.
  state.frame.tileWidth = NumberAt(map, "tilewidth", 0.0);
  state.frame.tileHeight = NumberAt(map, "tileheight", 0.0);
  state.frame.width = NumberAt(map, "width", 0.0);
  state.frame.height = NumberAt(map, "height", 0.0);
  if (state.frame.tileWidth <= 0.0 || state.frame.tileHeight <= 0.0)
    Fail(file, "the map", "no tile size: a tile is one world unit");

  // Static for the same reason as the layer rules. The values of kName and kLevelType are also
  // what the level gets when the map does not set them, whereas the mode has no default in
  // practice and must be set.
  static const PieceProperty kMode{"mode", PropertyKind::Enum, "Heroes", "Mode", ""};
  static const PieceProperty kName{"name", PropertyKind::String, "Level", "", ""};
  static const PieceProperty kLevelType{"levelType", PropertyKind::Enum, "COIN", "LevelType", ""};
  static const PieceProperty kSolution{"solution", PropertyKind::String, "", "", ""};
  auto props = ReadProperties(
      map,
      [](const std::string& n) -> const PieceProperty* {
        return n == "mode"        ? &kMode
               : n == "name"      ? &kName
               : n == "levelType" ? &kLevelType
               : n == "solution"  ? &kSolution
                                  : nullptr;
      },
      file, "map properties");
  if (!props.count("mode"))
    Fail(file, "map properties", "set the property \"mode\" to Heroes or Draw");
  state.mode = props["mode"].get<std::string>();
  // Refused rather than ignored, so nobody records a Draw solution where it would have no effect.
  if (state.mode == "Draw" && (props.count("levelType") || props.count("solution")))
    Fail(file, "map properties",
         "\"levelType\" and \"solution\" belong to Heroes levels; a Draw solution is drawn");

  json children = json::array();
  ImportLayers(state, map.contains("layers") ? map["layers"] : json::array(), {0.0, 0.0}, children,
               "the map");

  json component;
  if (state.mode == "Heroes") {
    json solution = json::array();
    std::string text = props.count("solution") ? props["solution"].get<std::string>() : "";
    size_t start = 0;
    // Splits the text at commas, trims spaces and tabs and skips empty parts: "PinA, ,PinB" gives
    // PinA and PinB.
    while (start <= text.size()) {
      size_t comma = text.find(',', start);
      std::string pin =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      pin.erase(0, pin.find_first_not_of(" \t"));
      // For a blank part the erase above has already emptied the text; npos + 1 is then 0, and
      // erasing from there is harmless.
      pin.erase(pin.find_last_not_of(" \t") + 1);
      if (!pin.empty()) {
        if (!state.pins.count(pin))
          Fail(file, "map property \"solution\"", "no pin " + Quoted(pin) + " on the map");
        solution.push_back(pin);
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    component = {{"type", "Level"},
                 {"levelType", props.count("levelType") ? props["levelType"] : kLevelType.value},
                 {"solution", solution}};
  } else {
    // Done after all layers are read, so the order of pieces and moves on the map does not matter.
    for (const auto& [name, where] : state.referred)
      if (!state.names.count(name)) Fail(file, where, "no piece " + Quoted(name) + " on the map");
    component = {{"type", "DrawLevel"}, {"solution", state.solution}};
  }
  return {{"name", props.count("name") ? props["name"] : kName.value},
          {"components", json::array({component})},
          {"children", children}};
}

}  // namespace

// The JSON library throws its own exception when a field has an unexpected type, such as a number
// for a name. It is turned into a TiledError so that callers get the file's name and a single kind
// of error.
nlohmann::json ImportTiledMap(const nlohmann::json& map, const std::string& file) {
  try {
    return ImportMapChecked(map, file);
  } catch (const json::exception& e) {
    throw TiledError(file + ": a value of the wrong kind (" + e.what() + ")");
  }
}

nlohmann::json ImportTiledMapFile(const std::filesystem::path& file) {
  json map;
  try {
    map = ContentLoader::ReadJsonFile(file.string());
  } catch (const ContentError& e) {
    // The reader's error is passed on as a TiledError, so reading and importing fail in the same
    // way.
    throw TiledError(e.what());
  }
  return ImportTiledMap(map, file.string());
}

std::string LevelMode(const nlohmann::json& level) {
  if (!level.is_object() || !level.contains("components") || !level["components"].is_array())
    return "";
  // The first component of either type decides the mode; an empty result means that this is no
  // level.
  for (const json& c : level["components"]) {
    if (!c.is_object()) continue;
    if (c.value("type", "") == "Level") return "Heroes";
    if (c.value("type", "") == "DrawLevel") return "Draw";
  }
  return "";
}

namespace {

// Writes the map properties from the root component, then the pieces layer by layer, and the
// solution last, because a cut is placed at its rope's position and that is known only after the
// pieces are exported.
json ExportMapChecked(const json& level, const std::string& file) {
  const std::string mode = LevelMode(level);
  if (mode.empty())
    throw TiledError(file + ": not a level: its root has no \"Level\" or \"DrawLevel\" component");
  CheckKeys(level, {"name", "components", "children"}, file, "");
  ExportState state;
  state.file = file;

  json mapProperties = json::array();
  // An enum property is given as a string plus the name of its list of choices.
  auto mapProperty = [&](const char* name, const char* kind, const json& value,
                         const char* enumType = nullptr) {
    json p = {{"name", name}, {"type", kind}, {"value", value}};
    if (enumType) p["propertytype"] = enumType;
    mapProperties.push_back(p);
  };
  mapProperty("mode", "string", mode, "Mode");
  mapProperty("name", "string", level.value("name", "Level"));

  json solution = json::array();
  for (size_t i = 0; i < level["components"].size(); ++i) {
    const json& c = level["components"][i];
    const std::string at = "/components/" + std::to_string(i);
    if (mode == "Heroes") {
      CheckKeys(c, {"type", "levelType", "solution"}, file, at);
      mapProperty("levelType", "string", c.value("levelType", "COIN"), "LevelType");
      // Joined as "PinA, PinB", the form the import splits at the commas.
      std::string pins;
      if (c.contains("solution")) {
        if (!c["solution"].is_array()) FailNode(file, at + "/solution", "expected pin names");
        for (const json& pin : c["solution"]) {
          if (!pin.is_string()) FailNode(file, at + "/solution", "expected pin names");
          pins += (pins.empty() ? "" : ", ") + pin.get<std::string>();
        }
      }
      mapProperty("solution", "string", pins);
    } else {
      CheckKeys(c, {"type", "solution"}, file, at);
      // Kept for later, when the positions of all pieces are known.
      if (c.contains("solution")) solution = c["solution"];
    }
  }

  json layers = json::array();
  long long layerId = 1;
  json pieces = json::array();
  int pieceLayers = 0;
  // Turns the loose pieces gathered so far into a layer and starts a new collection. Calling it
  // before each group keeps the order of the children: wall, group, pin becomes the layers
  // "Pieces", the group and "Pieces 2".
  auto flush = [&] {
    if (pieces.empty()) return;
    ++pieceLayers;
    layers.push_back(ObjectLayer(
        layerId++, pieceLayers == 1 ? "Pieces" : "Pieces " + std::to_string(pieceLayers), pieces));
    pieces = json::array();
  };
  // A level without children is valid and yields a map without piece layers.
  const json children = level.value("children", json::array());
  if (!children.is_array()) FailNode(file, "/children", "expected a list of nodes");
  for (size_t i = 0; i < children.size(); ++i) {
    const json& child = children[i];
    const std::string path = "/children/" + std::to_string(i);
    // A group is a node that has children but neither a prefab nor components. Anything else has
    // to be a piece.
    const bool group = child.is_object() && !child.contains("prefab") &&
                       !child.contains("components") && child.contains("children");
    if (!group) {
      pieces.push_back(ExportPiece(state, child, path, {0.0, 0.0}));
      continue;
    }
    flush();
    // A layer can stand for a group's name and position, so a group with a rotation or a scale is
    // refused.
    CheckKeys(child, {"name", "position", "children"}, file, path);
    Point2 origin = ReadXY(child, "position", {0.0, 0.0}, file, path);
    json objects = json::array();
    if (!child["children"].is_array())
      FailNode(file, path + "/children", "expected a list of nodes");
    for (size_t k = 0; k < child["children"].size(); ++k)
      objects.push_back(ExportPiece(state, child["children"][k],
                                    path + "/children/" + std::to_string(k), origin));
    json layer = ObjectLayer(layerId++, child.value("name", "Group"), objects);
    // The same three properties that ImportLayers looks for. They bring back the group node and
    // its origin, which the absolute positions of the objects no longer show.
    layer["properties"] = json::array(
        {{{"name", "node"}, {"type", "string"}, {"value", child.value("name", "Group")}},
         {{"name", "x"}, {"type", "float"}, {"value", origin.x}},
         {{"name", "y"}, {"type", "float"}, {"value", origin.y}}});
    layers.push_back(layer);
  }
  // Writes the pieces that follow the last group, or all of them when there is no group.
  flush();

  if (!solution.empty()) {
    if (!solution.is_array()) FailNode(file, "/components/0/solution", "expected a list of moves");
    json objects = json::array();
    // Moves each wait marker down by 0.3 units, to world y 4.5, 4.2, 3.9 and so on, so that they
    // do not cover one another.
    int waits = 0;
    for (size_t i = 0; i < solution.size(); ++i) {
      const json& move = solution[i];
      const std::string at = "/components/0/solution/" + std::to_string(i);
      if (!move.is_object()) FailNode(file, at, "expected a move");
      json object = {{"id", state.nextId++}, {"visible", true}, {"rotation", 0}};
      if (move.contains("cut") && move["cut"].is_string()) {
        CheckKeys(move, {"cut"}, file, at);
        const PieceType& t = *FindPieceType("Solution/Cut");
        // The position only helps the reader of the map, as the import goes by the "rope"
        // property. A rope that is not among the pieces therefore gets its mark at the map's
        // centre.
        auto it = state.placed.find(move["cut"].get<std::string>());
        Point2 px = state.frame.ToPixels(it != state.placed.end() ? it->second : Point2{});
        object.update({{"name", "Cut"},
                       {"type", t.name},
                       {"x", px.x},
                       {"y", px.y},
                       {"width", 0},
                       {"height", 0},
                       {"point", true},
                       {"properties", {PropertyJson(*t.Property("rope"), move["cut"])}}});
      } else if (move.contains("wait") && move["wait"].is_number()) {
        CheckKeys(move, {"wait"}, file, at);
        const PieceType& t = *FindPieceType("Solution/Wait");
        // Waits have no place of their own: they line up in the top left corner.
        Point2 px = state.frame.ToPixels({-2.5, 4.5 - 0.3 * waits++});
        object.update({{"name", "Wait"},
                       {"type", t.name},
                       {"x", px.x},
                       {"y", px.y},
                       {"width", 0},
                       {"height", 0},
                       {"point", true},
                       {"properties", {PropertyJson(*t.Property("seconds"), move["wait"])}}});
      } else if (move.contains("draw") && move["draw"].is_string() && move.contains("points") &&
                 move["points"].is_array() && !move["points"].empty()) {
        CheckKeys(move, {"draw", "points"}, file, at);
        const PieceType& t = *FindPieceType("Solution/Draw");
        std::vector<Point2> points;
        for (size_t k = 0; k < move["points"].size(); ++k) {
          const json& p = move["points"][k];
          if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            FailNode(file, at + "/points/" + std::to_string(k), "expected [x, y]");
          points.push_back(state.frame.ToPixels({p[0].get<double>(), p[1].get<double>()}));
        }
        // Tiled wants a polyline's points relative to the object, which sits at the first one:
        // pixels (100, 50) and (130, 40) become (0, 0) and (30, -10).
        json line = json::array();
        for (Point2 p : points)
          line.push_back({{"x", Round(p.x - points[0].x, kPixelGrain)},
                          {"y", Round(p.y - points[0].y, kPixelGrain)}});
        object.update({{"name", "Line"},
                       {"type", t.name},
                       {"x", points[0].x},
                       {"y", points[0].y},
                       {"width", 0},
                       {"height", 0},
                       {"polyline", line},
                       {"properties", {PropertyJson(*t.Property("astronaut"), move["draw"])}}});
      } else {
        FailNode(file, at, "a move is one of \"cut\", \"wait\" or \"draw\" with its points");
      }
      // The moves keep their order, which is the order in which the import reads them back.
      objects.push_back(object);
    }
    layers.push_back(ObjectLayer(layerId++, "Solution", objects));
  }

  // The size and tile values are the defaults of MapFrame, with which the positions were
  // converted, so importing this map uses the same frame. The next ids are read after all layers
  // and objects have taken theirs.
  return {{"type", "map"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"infinite", false},
          {"compressionlevel", -1},
          {"width", tiled::kMapWidth},
          {"height", tiled::kMapHeight},
          {"tilewidth", tiled::kTilePixels},
          {"tileheight", tiled::kTilePixels},
          {"backgroundcolor", mode == "Heroes" ? "#9fd3f2" : "#1d2240"},
          {"nextlayerid", layerId},
          {"nextobjectid", state.nextId},
          {"tilesets", json::array()},
          {"properties", mapProperties},
          {"layers", layers}};
}

}  // namespace

// Turns the JSON library's exceptions into TiledError, just as the import does.
nlohmann::json ExportTiledMap(const nlohmann::json& level, const std::string& file) {
  try {
    return ExportMapChecked(level, file);
  } catch (const json::exception& e) {
    throw TiledError(file + ": a value of the wrong kind (" + e.what() + ")");
  }
}

nlohmann::json ReadLevelOrMap(const std::filesystem::path& file) {
  json content;
  try {
    content = ContentLoader::ReadJsonFile(file.string());
  } catch (const ContentError& e) {
    throw TiledError(e.what());
  }
  // Either sign is enough: the extension .tmj, or a root whose "type" is "map" under any other
  // file name.
  if (file.extension() == ".tmj" || (content.is_object() && content.value("type", "") == "map"))
    return ImportTiledMap(content, file.string());
  if (LevelMode(content).empty())
    throw TiledError(file.string() +
                     ": neither a level (a root with a \"Level\" or \"DrawLevel\" component) nor "
                     "a Tiled map");
  return content;
}

// Writes to a temporary file and renames it over the target, so a failed write leaves the old file
// as it was. Returns false with a message in `error`.
bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& json,
                   std::string& error) {
  fs::path temporary = file;
  // Placed beside the target because a rename works only within one file system. The process id
  // keeps two running programs from writing to the same temporary file.
  temporary += ".tmp-" + std::to_string(::getpid());
  {
    // The stream lives in its own block so that it is closed before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + file.string();
      return false;
    }
    out << json.dump(1) << "\n";
    // Buffered output can fail late, on a full disk for instance, so the flush is checked before
    // the old file is replaced.
    if (!out.flush()) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    // This overwrites ec, which is fine because the message does not use it.
    fs::remove(temporary, ec);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace pq
