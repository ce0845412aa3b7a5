#pragma once

#include <filesystem>
#include <string_view>

namespace pq {

/// The player's profile folder (preferences, logs) for the given environment values:
/// `<xdgDataHome>/pinquest` when `xdgDataHome` is an absolute path, otherwise
/// `<home>/.local/share/pinquest`. A relative or empty XDG_DATA_HOME is ignored, as the XDG
/// base directory rules ask.
std::filesystem::path ProfileDirFor(std::string_view xdgDataHome, std::string_view home);

/// `ProfileDirFor($XDG_DATA_HOME, $HOME)`, falling back on the password database's home
/// folder when HOME is unset. The `--data-dir DIR` option replaces it.
std::filesystem::path DefaultProfileDir();

}  // namespace pq
