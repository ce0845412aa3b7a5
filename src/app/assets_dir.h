#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pq {

/// Where the game's content is looked for, first match wins: the folder given on the command
/// line, the PINQUEST_ASSETS environment variable, `../share/pinquest/assets` beside the
/// executable (an installed game), the source checkout's `assets/` (a build run in place).
/// A folder named on the command line or in the environment must exist: it is never passed
/// over for another one, so a typo does not quietly play other content.
struct AssetsDirSearch {
  std::string given;        ///< --assets-dir, empty when not given
  std::string environment;  ///< PINQUEST_ASSETS, empty when unset
  std::filesystem::path executableDir;
  std::filesystem::path sourceAssets;
};

/// The content folder, or empty with `error` set to one line saying where it looked.
std::optional<std::filesystem::path> FindAssetsDir(const AssetsDirSearch& search,
                                                   std::string* error);

/// The search of this process: its environment, executable and build.
AssetsDirSearch ProcessAssetsDirSearch(const std::string& given);

}  // namespace pq
