#pragma once

#include <filesystem>

namespace pq {

/// The folder that holds the running executable, or empty when the platform cannot tell.
/// Installed games find their content relative to it.
std::filesystem::path ExecutableDir();

}  // namespace pq
