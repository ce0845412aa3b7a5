// Levels drawn in Tiled: a map made here plays and is won by its solution, every shipped level
// survives the way to a map and back, and a map's faults name the map and the object.
#include "app/tiled_map.h"

#include "app/cli.h"
#include "app/draw_level_player.h"
#include "app/level_player.h"
#include "app/tiled_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pq::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The fixtures turn world units into pixels with this one constant, so a change of its value moves
// the drawn maps and their "tilewidth" together and the expected world places stay as they are.
constexpr double kTile = 32.0;  // not the size the game writes: the importer reads the map's own

// The process id in the directory name keeps runs at the same time apart. Within one run equal
// names give the same file, so a later write replaces an earlier one.
fs::path TempFile(const std::string& name) {
  // An existing directory is no error for create_directories, so each call may ask for it again.
  fs::path dir = fs::temp_directory_path() / ("pinquest_tiled_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

/// A 6 x 10 map of 32-pixel tiles: world (x, y) lies at pixel ((x + 3) * 32, (5 - y) * 32).
json Map(const std::string& mode, json properties, json layers) {
  // The mode goes in after the caller's own properties and so has the last index. In RescueMap()
  // that is 3, behind name, levelType and solution, and the "no mode" fault erases it by that
  // index.
  properties.push_back({{"name", "mode"}, {"type", "string"}, {"value", mode}});
  return {{"type", "map"},     {"orientation", "orthogonal"}, {"width", 6},
          {"height", 10},      {"tilewidth", kTile},          {"tileheight", kTile},
          {"infinite", false}, {"properties", properties},    {"layers", layers}};
}

// Objects keep their order in the layer. The tests rely on it twice: faults are planted by index,
// and the imported children are looked up by the same index.
json Layer(json objects) {
  return {{"type", "objectgroup"}, {"name", "Pieces"}, {"objects", objects}};
}

// The six columns cover world x from -3 to 3: Px(-3) is 0 and Px(3) is 192, the map's full width.
double Px(double x) { return (x + 3.0) * kTile; }
// World y grows upwards and pixel y downwards, hence the subtraction: Py(5) is 0 at the top edge
// and Py(-5) is 320 at the bottom.
double Py(double y) { return (5.0 - y) * kTile; }

/// A rectangle of world size w x h centred on (x, y).
json Rect(int id, const std::string& type, const std::string& name, double x, double y, double w,
          double h) {
  // Tiled places a rectangle by its top left corner, so half the width is taken off x and half the
  // height is added to y. The rescue floor, 5.62 x 0.75 around (0, -4.575), has its corner at
  // world (-2.81, -4.2), which is pixel (6.08, 294.4), and measures 179.84 x 24 pixels.
  return {{"id", id},           {"type", type},       {"name", name},       {"x", Px(x - w / 2)},
          {"y", Py(y + h / 2)}, {"width", w * kTile}, {"height", h * kTile}};
}

// A point has no size, so its pixel place is the piece's place without a half-size shift: the hero
// at (-1.3, -3.7) lies at pixel (54.4, 278.4).
json Point(int id, const std::string& type, const std::string& name, double x, double y,
           json properties = json::array()) {
  json o = {{"id", id},   {"type", type},  {"name", name}, {"x", Px(x)},
            {"y", Py(y)}, {"point", true}, {"width", 0},   {"height", 0}};
  // Without properties the key is left out altogether, as it is for rectangles, so the importer
  // also meets objects that lack it.
  if (!properties.empty()) o["properties"] = properties;
  return o;
}

// The value is raw JSON and isn't checked against the type beside it. The fault cases use this to
// declare an "int" that holds 1e300.
json Prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

/// A rescue: the hero and the princess on one floor, a pin between them. Tiled 1.9's "class"
/// names the pieces of the second wall and the princess.
json RescueMap() {
  // Each id is the index plus one. The fault cases spoil an object by index and expect its id in
  // the message, so a piece added in the middle shifts both.
  json objects = {
      Rect(1, "Heroes/Wall", "Floor", 0.0, -4.575, 5.62, 0.75),
      Rect(2, "Heroes/Wall", "WallLeft", -2.68, -2.45, 0.26, 3.5),
      Rect(3, "Heroes/Wall", "WallRight", 2.68, -2.45, 0.26, 3.5),
      Point(4, "Heroes/Hero", "Hero", -1.3, -3.7),
      Point(5, "Heroes/Princess", "Princess", 1.3, -3.7),
      Point(6, "Heroes/PinLong", "Gate", 0.0, -2.2,
            {Prop("length", "int", 4), Prop("direction", "string", "up")}),
  };
  // The third object gives its class under "class" and the others under "type", so one import has
  // to understand both spellings.
  objects[2]["class"] = objects[2]["type"];
  objects[2].erase("type");
  return Map("Heroes",
             {Prop("name", "string", "Drawn"), Prop("levelType", "string", "PRINCESS"),
              Prop("solution", "string", "Gate")},
             {Layer(objects)});
}

/// Two astronauts, two aliens of their colours, and the winning lines drawn as polylines.
json AliensMap() {
  // Points of a Tiled polyline are relative to the object's own place, so the first one becomes
  // (0, 0) and the object carries the absolute position. For the line below, the second point is
  // Py(-1.0) - Py(-2.8) = 192 - 249.6 = -57.6 pixels, which is upwards. The list must hold at
  // least one point, as pts[0] is read unconditionally.
  auto line = [](int id, const std::string& astronaut, std::vector<std::pair<double, double>> pts) {
    json points = json::array();
    for (auto [x, y] : pts)
      points.push_back({{"x", Px(x) - Px(pts[0].first)}, {"y", Py(y) - Py(pts[0].second)}});
    // The line is tied to its piece by name through the "astronaut" property. It is the only
    // property and so has index 0, where the fault test overwrites it.
    return json{{"id", id},
                {"type", "Solution/Draw"},
                {"x", Px(pts[0].first)},
                {"y", Py(pts[0].second)},
                {"polyline", points},
                {"properties", {Prop("astronaut", "string", astronaut)}}};
  };
  // The four platforms close a box: the floor's top is at -4.0 and the walls reach down to -4.15,
  // while the ceiling's underside is at 3.67 and the walls reach up to 3.75.
  json pieces = {
      Rect(1, "Draw/Platform", "Floor", 0.0, -4.25, 5.62, 0.5),
      Rect(2, "Draw/Platform", "Ceiling", 0.0, 3.8, 5.62, 0.26),
      Rect(3, "Draw/Platform", "WallLeft", -2.68, -0.2, 0.26, 7.9),
      Rect(4, "Draw/Platform", "WallRight", 2.68, -0.2, 0.26, 7.9),
      Point(5, "Draw/Astronaut", "AstronautBlue", -1.5, -3.27,
            {Prop("colorType", "string", "Blue")}),
      Point(6, "Draw/Alien", "AlienBlue", -1.5, 1.5, {Prop("colorType", "string", "Blue")}),
  };
  // The line runs straight up at x = -1.5, from -2.8 above the astronaut's place at -3.27 to 1.4,
  // just below the alien at 1.5.
  json solution = {
      line(7, "AstronautBlue", {{-1.5, -2.8}, {-1.5, -1.0}, {-1.5, 0.5}, {-1.5, 1.4}})};
  // The solution sits in a second layer, index 1, but its object continues the ids of the first,
  // so a fault in it is reported as object 7.
  json map =
      Map("Draw", {Prop("name", "string", "DrawnDraw")},
          {Layer(pieces), {{"type", "objectgroup"}, {"name", "Solution"}, {"objects", solution}}});
  return map;
}

// The players open a level by its path, so each imported map is written to disk first. The win
// therefore covers the written form of the level and not only the JSON in memory.
TEST(TiledMapTest, AMapDrawnHerePlaysAndItsSolutionWins) {
  {
    json level = ImportTiledMap(RescueMap(), "rescue.tmj");
    EXPECT_EQ(LevelMode(level), "Heroes");
    fs::path file = TempFile("rescue.json");
    std::string error;
    ASSERT_TRUE(WriteJsonFile(file, level, error)) << error;
    LevelPlayer player({1, file, {}}, 1);
    ASSERT_TRUE(player.Ok()) << player.Error();
    // The map holds the solution as one string, and the player hands it out as a list of pin
    // names.
    EXPECT_EQ(player.Solution(), std::vector<std::string>{"Gate"});
    EXPECT_EQ(player.LevelType(), "PRINCESS");
    EXPECT_EQ(player.Play(player.Solution()).kind, PlayOutcome::Kind::Win) << level.dump(1);
  }
  {
    json level = ImportTiledMap(AliensMap(), "aliens.tmj");
    EXPECT_EQ(LevelMode(level), "Draw");
    fs::path file = TempFile("aliens.json");
    std::string error;
    ASSERT_TRUE(WriteJsonFile(file, level, error)) << error;
    DrawLevelPlayer player({1, file, {}}, 1);
    ASSERT_TRUE(player.Ok()) << player.Error();
    // Asserted before playing, so that the win below comes from the one drawn line and not from an
    // empty list of moves.
    ASSERT_EQ(player.Solution().size(), 1u);
    EXPECT_EQ(player.Play(player.Solution()).kind, PlayOutcome::Kind::Win) << level.dump(1);
  }
}

TEST(TiledMapTest, TheGeometryBecomesWorldPlacesAndTheWrittenMapReadsBack) {
  json level = ImportTiledMap(RescueMap(), "rescue.tmj");
  // Children come in the order of the map's objects, so index 0 is object 1, the floor.
  const json& floor = level["children"][0];
  EXPECT_EQ(floor["prefab"], "Prefabs/Heroes/Wall");
  // The centre is found again from corner and size: (6.08 + 179.84 / 2) / 32 - 3 = 0, and 5 -
  // (294.4 + 24 / 2) / 32 = -4.575. The tolerance absorbs the rounding of these steps.
  EXPECT_NEAR(floor["position"][0].get<double>(), 0.0, 1e-9);
  EXPECT_NEAR(floor["position"][1].get<double>(), -4.575, 1e-9);
  EXPECT_NEAR(floor["scale"][0].get<double>(), 5.62, 1e-9);
  EXPECT_NEAR(floor["scale"][1].get<double>(), 0.75, 1e-9);
  const json& gate = level["children"][5];
  // The pin's length picks the prefab, 4 giving Pin4, and its direction gives the rotation, "up"
  // being -90 degrees.
  EXPECT_EQ(gate["prefab"], "Prefabs/Heroes/Pin/Pin4");
  EXPECT_EQ(gate["rotation"], -90.0);
  EXPECT_EQ(level["children"][2]["name"], "WallRight");  // named by "class"

  // A rectangle turned in Tiled turns about its top left corner: a 2 x 1 wall centred on
  // (1, 1), turned a quarter clockwise, has its corner at world (1.5, 2).
  json turned = Rect(1, "Heroes/Wall", "Turned", 1.0, 1.0, 2.0, 1.0);
  // From the corner, the centre of the unturned wall lies 1 to the right and 0.5 down, (1, -0.5).
  // A quarter turn clockwise makes that (-0.5, -1), and (1.5, 2) plus this is (1, 1). An importer
  // that ignored the turn would put the centre at (2.5, 1.5).
  turned["x"] = Px(1.5);
  turned["y"] = Py(2.0);
  turned["rotation"] = 90;
  json wall =
      ImportTiledMap(Map("Heroes", json::array(), {Layer({turned})}), "m.tmj")["children"][0];
  EXPECT_NEAR(wall["position"][0].get<double>(), 1.0, 1e-9);
  EXPECT_NEAR(wall["position"][1].get<double>(), 1.0, 1e-9);
  // Tiled counts degrees clockwise and the world counts them anticlockwise, so the sign flips.
  EXPECT_NEAR(wall["rotation"].get<double>(), -90.0, 1e-9);
}

// --- the way back ----------------------------------------------------------------------------

/// A node as the game builds it: defaults filled in, numbers to a millionth.
json Normal(const json& node) {
  // Both sides of a round trip pass through here before they are compared. A field left out on one
  // side and written with its default on the other then counts as equal, and so do numbers that
  // differ only by the conversion to pixels and back.
  json out = json::object();
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (it.key() == "children") {
      // The children are normalised by the same function and keep their order, so a map that comes
      // back with its pieces reordered still fails the comparison.
      json kids = json::array();
      for (const json& child : it.value()) kids.push_back(Normal(child));
      out["children"] = kids;
    } else if (it.value().is_number()) {
      out[it.key()] = std::round(it.value().get<double>() * 1e6) / 1e6;
    } else if (it.value().is_structured()) {
      // The rounding below works in place, so it gets a copy and the caller's node stays as it
      // was.
      json copy = it.value();
      // Numbers deep inside (points, speeds) are rounded the same way.
      std::function<void(json&)> round = [&](json& j) {
        // Rounding -0.0000001 gives a negative zero. Adding 0.0 turns it into a plain zero, so the
        // printed JSON doesn't show "-0.0".
        if (j.is_number())
          j = std::round(j.get<double>() * 1e6) / 1e6 + 0.0;
        else if (j.is_structured())
          for (json& v : j) round(v);
      };
      round(copy);
      out[it.key()] = copy;
    } else {
      out[it.key()] = it.value();
    }
  }
  // The defaults come after the loop and only for absent keys, so a value the level states is
  // never replaced.
  if (!out.contains("position")) out["position"] = {0.0, 0.0};
  if (!out.contains("rotation")) out["rotation"] = 0.0;
  if (!out.contains("scale")) out["scale"] = {1.0, 1.0};
  return out;
}

TEST(TiledMapTest, EveryShippedLevelComesBackFromItsMapWithTheSamePieces) {
  std::vector<fs::path> files;
  // Both listings report through this string, and it is checked after each. Otherwise the test
  // would go on with whatever files had been collected so far.
  std::string error;
  for (const fs::path& f : ShippedLevelFiles(PINQUEST_ASSETS_DIR, error)) files.push_back(f);
  ASSERT_EQ(error, "");
  for (const fs::path& f : ShippedDrawLevelFiles(PINQUEST_ASSETS_DIR, error)) files.push_back(f);
  ASSERT_EQ(error, "");
  // Guards against a wrong assets directory, where a loop over no files would pass without testing
  // anything.
  ASSERT_GT(files.size(), 20u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    json level = ReadLevelOrMap(file);
    json map;
    // The map is declared outside because the macro puts its statement in a block of its own.
    ASSERT_NO_THROW(map = ExportTiledMap(level, file.string()));
    // Through the file as Tiled would read it.
    fs::path mapFile = TempFile(file.stem().string() + ".tmj");
    // Two levels with the same stem share this file. That does no harm, as each map is read back
    // before the next one is written.
    ASSERT_TRUE(WriteJsonFile(mapFile, map, error)) << error;
    json back = ImportTiledMapFile(mapFile);
    // An expectation rather than an assertion, so one differing level doesn't hide the others. The
    // trace above names the file.
    EXPECT_EQ(Normal(back), Normal(level)) << back.dump(1);
  }
}

// --- faults ----------------------------------------------------------------------------------

TEST(TiledMapTest, AFaultNamesTheMapAndTheObject) {
  // Each case changes a good rescue map in one place. The expected text is searched for within the
  // message, so it may leave out the beginning or the end.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string expected;
  };
  // The reference return type matters: without it the lambda would return a copy, and the spoiling
  // would never reach the map.
  auto object = [](json& map, size_t i) -> json& { return map["layers"][0]["objects"][i]; };
  // Indexes follow RescueMap(): object 5 is the gate, with length at property 0 and direction at
  // 1, and map property 2 is the solution. The two bad lengths probe different checks. 1e300 fits
  // no integer and must be refused as not being a whole number, while 9 is whole but lies outside
  // 2 to 6.
  const std::vector<Case> cases = {
      {"unknown class", [&](json& m) { object(m, 3)["type"] = "Heroes/Heroine"; },
       "bad.tmj: object 4 (Heroes/Heroine \"Hero\"): unknown class \"Heroes/Heroine\""},
      {"unknown property",
       [&](json& m) { object(m, 5)["properties"].push_back(Prop("lenght", "int", 3)); },
       "bad.tmj: object 6 (Heroes/PinLong \"Gate\"): unknown property \"lenght\""},
      {"property of the wrong kind",
       [&](json& m) { object(m, 5)["properties"][0] = Prop("length", "string", "long"); },
       "object 6 (Heroes/PinLong \"Gate\"): property \"length\" wants a whole number"},
      {"choice outside its list",
       [&](json& m) { object(m, 5)["properties"][1] = Prop("direction", "string", "sideways"); },
       "object 6 (Heroes/PinLong \"Gate\"): property \"direction\" is one of left, right, up, "
       "down"},
      {"a length no pin has",
       [&](json& m) { object(m, 5)["properties"][0] = Prop("length", "int", 1e300); },
       "object 6 (Heroes/PinLong \"Gate\"): property \"length\" wants a whole number"},
      {"pin too long", [&](json& m) { object(m, 5)["properties"][0] = Prop("length", "int", 9); },
       "object 6 (Heroes/PinLong \"Gate\"): property \"length\" is 2 to 6"},
      {"wall drawn as a point",
       [&](json& m) { object(m, 0) = Point(1, "Heroes/Wall", "Floor", 0, -4); },
       "object 1 (Heroes/Wall \"Floor\"): is a point: draw it as a rectangle of its size"},
      {"piece of the other mode", [&](json& m) { object(m, 4)["type"] = "Draw/Alien"; },
       "object 5 (Draw/Alien \"Princess\"): Draw/Alien is not a piece of a Heroes level"},
      {"no class", [&](json& m) { object(m, 4).erase("type"); },
       "bad.tmj: object 5 ( \"Princess\"): no class"},
      {"solution names no pin",
       [&](json& m) { m["properties"][2] = Prop("solution", "string", "Gate, Door"); },
       "bad.tmj: map property \"solution\": no pin \"Door\" on the map"},
      {"no mode", [&](json& m) { m["properties"].erase(3); },
       "bad.tmj: map properties: set the property \"mode\""},
      {"unknown map property",
       [&](json& m) { m["properties"].push_back(Prop("music", "string", "loud")); },
       "bad.tmj: map properties: unknown property \"music\""},
      {"a value of the wrong JSON kind", [&](json& m) { object(m, 3)["name"] = 7; }, "bad.tmj: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh map for each case keeps the faults from adding up, as the first one found would mask
    // the rest.
    json map = RescueMap();
    c.spoil(map);
    try {
      // The failure on the next line is reached only if the spoilt map is accepted.
      ImportTiledMap(map, "bad.tmj");
      ADD_FAILURE() << "imported";
    } catch (const TiledError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }

  // Draw: a move that names no piece, and a line drawn as a point.
  json map = AliensMap();
  // The solution line has no name, so the message shows its class alone, without the quoted name
  // that the pieces have.
  map["layers"][1]["objects"][0]["properties"][0]["value"] = "AstronautRed";
  EXPECT_THROW(
      {
        try {
          ImportTiledMap(map, "aliens.tmj");
        } catch (const TiledError& e) {
          EXPECT_NE(std::string(e.what()).find("aliens.tmj: object 7 (Solution/Draw): no piece "
                                               "\"AstronautRed\" on the map"),
                    std::string::npos)
              << e.what();
          // The inner catch checks the text, and the rethrow lets EXPECT_THROW see that the error
          // came at all.
          throw;
        }
      },
      TiledError);
}

TEST(TiledMapTest, ALevelTheMapCannotHoldNamesItsNode) {
  json level = ReadLevelOrMap(fs::path(PINQUEST_ASSETS_DIR) / "levels/heroes/level_01.json");
  // The exporter has to refuse a field it can't carry over instead of dropping it. The message
  // points to it by its path in the level, here /children/3/tag.
  level["children"][3]["tag"] = "Hero";
  try {
    ExportTiledMap(level, "level_01.json");
    ADD_FAILURE() << "exported";
  } catch (const TiledError& e) {
    EXPECT_NE(std::string(e.what()).find("level_01.json: /children/3/tag"), std::string::npos)
        << e.what();
  }
  // Read again from disk, because the tag planted above would otherwise cause the throw and the
  // unknown prefab would go untested.
  level = ReadLevelOrMap(fs::path(PINQUEST_ASSETS_DIR) / "levels/heroes/level_01.json");
  level["children"][0]["prefab"] = "Prefabs/Heroes/Cannon";
  EXPECT_THROW(ExportTiledMap(level, "level_01.json"), TiledError);

  // Draw lava pours on its own layer: the map has no say in it.
  level = ReadLevelOrMap(fs::path(PINQUEST_ASSETS_DIR) / "levels/draw/level_12.json");
  // The loop changes the first lava child it finds and then stops. Its index goes into the
  // expected path, so the test doesn't depend on where the lava stands in the level.
  bool spoilt = false;
  for (size_t i = 0; i < level["children"].size() && !spoilt; ++i)
    if (level["children"][i].value("layer", "") == "Lava") {
      level["children"][i]["layer"] = "Default";
      try {
        ExportTiledMap(level, "level_12.json");
        ADD_FAILURE() << "exported";
      } catch (const TiledError& e) {
        EXPECT_NE(
            std::string(e.what()).find("level_12.json: /children/" + std::to_string(i) + "/layer"),
            std::string::npos)
            << e.what();
      }
      spoilt = true;
    }
  // Without this the test would pass silently if the level had no lava to change.
  EXPECT_TRUE(spoilt) << "level 12 pours lava";
}

TEST(TiledMapTest, TheCommandsWriteTheMapAndTheLevelAndRefuseABrokenMap) {
  const std::string shipped = std::string(PINQUEST_ASSETS_DIR) + "/levels/draw/level_07.json";
  const fs::path map = TempFile("cli_level_07.tmj"), level = TempFile("cli_level_07.json");
  std::ostringstream out, err;
  // Asserted, since the import on the next line reads the file this command writes.
  ASSERT_EQ(RunCli({"export-level", shipped, "-o", map.string()}, out, err), 0) << err.str();
  ASSERT_EQ(RunCli({"import-level", map.string(), "-o", level.string()}, out, err), 0) << err.str();
  EXPECT_EQ(Normal(ReadLevelOrMap(level)), Normal(ReadLevelOrMap(shipped)));

  // The temporary stream closes at the end of the statement, so the same file can be rewritten
  // below. The write there is closed the same way before the command reads it.
  json broken = json::parse(std::ifstream(map));
  broken["layers"][0]["objects"][1]["type"] = "Draw/Wal";
  std::ofstream(map) << broken.dump();
  // New streams, so that output of the two earlier commands can't satisfy the checks.
  std::ostringstream badOut, badErr;
  EXPECT_EQ(RunCli({"import-level", map.string()}, badOut, badErr), 2);
  EXPECT_NE(badErr.str().find(map.string() + ": object 2 (Draw/Wal \"WallLeft\"): unknown class"),
            std::string::npos)
      << badErr.str();
  // A refused import must leave standard output empty, as no output file is named here and a
  // half-written level could otherwise end up there.
  EXPECT_EQ(badOut.str(), "");
}

// --- what Tiled offers -----------------------------------------------------------------------

/// tools/tiled/ holds what the piece table says. PINQUEST_WRITE_TILED_TYPES=1 rewrites the two
/// files after a change to the table.
TEST(TiledMapTest, TheTiledProjectOffersEveryPieceWithItsProperties) {
  const fs::path dir = fs::path(PINQUEST_ASSETS_DIR).parent_path() / "tools" / "tiled";
  const std::vector<std::pair<std::string, json>> files = {
      {"objecttypes.json", TiledObjectTypesJson()}, {"pinquest.tiled-project", TiledProjectJson()}};
  for (const auto& [name, expected] : files) {
    SCOPED_TRACE(name);
    // Only the presence of the variable counts, so setting it to 0 rewrites the files as well. The
    // stream closes before the read below, and the comparison then runs on the text just written.
    if (std::getenv("PINQUEST_WRITE_TILED_TYPES")) {
      std::ofstream(dir / name) << expected.dump(4) << "\n";
    }
    std::ifstream in(dir / name);
    ASSERT_TRUE(in) << (dir / name).string();
    // Both sides are compared as parsed JSON, so indentation and line ends in the files don't
    // matter.
    EXPECT_EQ(json::parse(in), expected)
        << "run the test with PINQUEST_WRITE_TILED_TYPES=1 to write " << name;
  }
  // Every piece stands for a prefab the game has.
  for (const PieceType& t : TiledPieceTypes()) {
    // Pieces without a prefab, if the table holds them, have no file to look for.
    if (t.prefab.empty()) continue;
    // Takes off the first eight characters by length alone: "Prefabs/Heroes/Wall" becomes
    // "Heroes/Wall" and is looked up as prefabs/Heroes/Wall.json.
    std::string rel = t.prefab.substr(std::string("Prefabs/").size());
    EXPECT_TRUE(fs::exists(fs::path(PINQUEST_ASSETS_DIR) / "prefabs" / (rel + ".json"))) << t.name;
  }
}

}  // namespace
}  // namespace pq::test
