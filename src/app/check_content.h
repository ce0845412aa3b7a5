#pragma once

#include <filesystem>
#include <iosfwd>

namespace pq {

/// `pinquest check-content`: builds every scene (`scenes/*.json`) and every prefab
/// (`prefabs/**/*.json`) of `assetsDir` with all the game's content registered, and checks
/// `settings.json`. Each fault is printed to `out` as "FILE: JSON-PATH: what is wrong" (a file
/// stops at its first fault), then a summary line. Returns 0 when everything loads, 1 when
/// anything is faulty, 2 when `assetsDir` is not a folder (said on `err`).
int CheckContent(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace pq
