#pragma once

#include "platform/engine/service.h"

#include <filesystem>
#include <string>

namespace pq {

class Runtime;

/// A level template to play instead of the shipped list: set before "MainGame" opens (the
/// command `pinquest run --level-file FILE`, the level checks, scenario tests), it makes the
/// level loader copy that file's level whatever the current level number is. The number
/// still decides the background band and the counters. Empty: the shipped list.
struct LevelFile final : RuntimeService {
  explicit LevelFile(Runtime& /*runtime*/) {}

  std::filesystem::path path;
  /// Why the last level that failed to build (this file or a shipped template) did, so a run
  /// asked to play it can fail instead of going on without a level. Empty while all built.
  std::string buildFault;

  static LevelFile& Of(Runtime& runtime);
};

}  // namespace pq
