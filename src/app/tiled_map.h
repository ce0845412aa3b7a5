#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pq {

/// A map or level that cannot be converted. The message names the file and the object: "maps/
/// level.tmj: object 12 (Heroes/Goblin \"Guard\"): unknown property \"sped\"".
class TiledError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The Tiled maps a level designer draws (orthogonal, JSON, ".tmj"): object layers hold the
/// pieces, one object each, its class naming the piece ("Heroes/Goblin", see TiledPieceTypes)
/// and its custom properties the component fields. One tile is one world unit, and the world's
/// origin is the centre of the map; Tiled's y grows downwards, the world's upwards, and Tiled
/// turns objects clockwise where the world turns them anticlockwise.
///
/// The map's own properties say what the level is: "mode" (Heroes or Draw), "name" (the level
/// node's name), and for Heroes "levelType" and "solution" (pin names in pull order, separated
/// by commas). A Draw level's solution is drawn on the map: "Solution/Draw" polylines (with the
/// astronaut that draws them), "Solution/Cut" and "Solution/Wait" points, in object order.
/// An object layer with the property "node" is a group of pieces that moves together (a hook
/// with its ropes): a node of that name at the layer's properties "x", "y" (world units).
/// Tile and image layers are the designer's own and are left out.
namespace tiled {

/// The size of one world unit on the maps this game writes, in pixels.
inline constexpr int kTilePixels = 64;
/// The maps this game writes are the camera's view rounded up: 6 × 10 units.
inline constexpr int kMapWidth = 6;
inline constexpr int kMapHeight = 10;

}  // namespace tiled

/// The level template of a map (the format of assets/levels/). `file` names the map in errors.
/// Unknown classes and properties, a property of the wrong type, a piece of the other mode or a
/// piece drawn with the wrong shape are errors naming the object. Throws TiledError.
nlohmann::json ImportTiledMap(const nlohmann::json& map, const std::string& file);
/// Reads a map file and imports it; an unreadable file or malformed JSON is a TiledError too.
nlohmann::json ImportTiledMapFile(const std::filesystem::path& file);

/// The Tiled map of a level template, so that a shipped level can be edited: importing it gives
/// the same pieces back. A node the map cannot hold (an unknown prefab, a field no property
/// stands for) is an error naming the level file and the node's JSON path. Throws TiledError.
nlohmann::json ExportTiledMap(const nlohmann::json& level, const std::string& file);

/// "Heroes" or "Draw", from the level's root component ("Level" or "DrawLevel"); "" for neither.
std::string LevelMode(const nlohmann::json& level);

/// Reads a level from a level template (".json") or a map (".tmj", imported). Throws TiledError,
/// also for a file that is neither, naming the file.
nlohmann::json ReadLevelOrMap(const std::filesystem::path& file);

/// Writes JSON to a file through a temporary file beside it, so that a reader never sees half a
/// file. False with `error` filled when it cannot.
bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& json,
                   std::string& error);

}  // namespace pq
