#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace pq {

class Runtime;

struct GameRuntimeOptions {
  /// The profile folder, used as given and created when missing.
  std::filesystem::path profileDir;
  std::filesystem::path assetsDir;
  std::optional<uint64_t> seed;
  bool headless = true;
};

/// A runtime for the whole game: the profile folder made ready, the preferences store opened
/// in it (in memory, after one line on `err`, when it cannot be), and all content registered.
/// Null with `error` filled when the profile folder cannot be used. The store keeps writing
/// its own one-line messages to `err`, which must outlive the runtime.
std::unique_ptr<Runtime> OpenGameRuntime(const GameRuntimeOptions& options, std::ostream& err,
                                         std::string* error);

}  // namespace pq
