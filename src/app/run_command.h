#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace pq {

/// Exit codes of `pinquest run`.
inline constexpr int kRunOk = 0;
/// A check of the script failed, the level could not be started, or the screenshot could not
/// be written.
inline constexpr int kRunFailed = 1;
/// Nothing could run: a wrong option, a script error, a data folder or scene that cannot be
/// opened.
inline constexpr int kRunBadInput = 2;

/// The scene a run opens unless told otherwise: the game's first scene.
inline constexpr const char* kBootScene = "Boot";
/// How long a `--start` run waits for the home screen, and then for the level scene, in real
/// seconds of the simulated run.
inline constexpr double kStartWaitSeconds = 60.0;

struct RunOptions {
  std::string scene = kBootScene;
  /// Run this much simulated real time (or `frames` frames) after the script; with neither,
  /// one frame.
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<std::filesystem::path> script;
  /// The profile folder, used as given and created when missing.
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::optional<uint64_t> seed;
  std::optional<std::filesystem::path> screenshot;
  /// "YYYY-MM-DD HH:MM:SS": the simulated clock starts there.
  std::optional<std::string> clock;
  /// "heroes" or "draw": start a level of that mode from the home screen.
  std::optional<std::string> start;
  /// The level for `start`; by default the highest unlocked one.
  std::optional<int> level;
  /// A Heroes level template to play in "MainGame" in place of the shipped list.
  std::optional<std::filesystem::path> levelFile;
};

/// `pinquest run`: opens `options.scene` headless with all the game's content, optionally
/// starts a level the way the home screen does, plays the script, runs the extra time, writes
/// the screenshot, and prints what happened to `out` (each scene opened with its time, every
/// failure, the final scene). Problems with the input go to `err`. Returns a kRun* code.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace pq
