/*
 * Finds the game content folder by trying candidates in a fixed order and explaining a failure in
 * `error`. ProcessAssetsDirSearch gathers the inputs, and FindAssetsDir judges them.
 */
#include "app/assets_dir.h"

#include "platform/sdl/base_path.h"

#include <cstdlib>
#include <system_error>

namespace pq {
namespace {

namespace fs = std::filesystem;

/// A content folder holds the scenes (the shipped settings are optional).
bool LooksLikeAssets(const fs::path& dir) {
  // With an error code, a missing or unreadable path gives false instead of throwing.
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec);
}

}  // namespace

std::optional<fs::path> FindAssetsDir(const AssetsDirSearch& search, std::string* error) {
  auto named = [&](const std::string& dir, const std::string& from) -> std::optional<fs::path> {
    if (LooksLikeAssets(dir)) return fs::path(dir);
    if (error) *error = "no game content (a scenes/ folder) in " + dir + ", named by " + from;
    return std::nullopt;
  };
  // A folder named explicitly is final: if it has no scenes, the search fails rather than falling
  // back to another.
  if (!search.given.empty()) return named(search.given, "--assets-dir");
  if (!search.environment.empty()) return named(search.environment, "PINQUEST_ASSETS");

  std::string looked;
  if (!search.executableDir.empty()) {
    // An executable in /usr/bin gives /usr/share/pinquest/assets; the ".." is resolved on the text
    // alone.
    fs::path installed =
        (search.executableDir / ".." / "share" / "pinquest" / "assets").lexically_normal();
    if (LooksLikeAssets(installed)) return installed;
    looked += installed.string();
  }
  if (!search.sourceAssets.empty()) {
    if (LooksLikeAssets(search.sourceAssets)) return search.sourceAssets;
    looked += (looked.empty() ? "" : " or ") + search.sourceAssets.string();
  }
  if (error)
    *error = "the game content was not found (looked in " +
             (looked.empty() ? "no folder" : looked) +
             "); give --assets-dir DIR or set PINQUEST_ASSETS";
  return std::nullopt;
}

AssetsDirSearch ProcessAssetsDirSearch(const std::string& given) {
  AssetsDirSearch search;
  search.given = given;
  // getenv returns null for an unset variable, which must not reach the string. An empty value
  // counts as unset.
  if (const char* env = std::getenv("PINQUEST_ASSETS")) search.environment = env;
  search.executableDir = ExecutableDir();
  search.sourceAssets = PINQUEST_ASSETS_DIR;
  return search;
}

}  // namespace pq
