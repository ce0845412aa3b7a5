#pragma once

#include "app/verify_levels.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <future>
#include <iosfwd>
#include <string>

namespace pq {

class Runtime;

struct LevelSessionOptions {
  /// How the level check (F5) plays the open level; Draw levels use its seeds.
  PlayPlan plan;
  /// Where each load and each fault is said in one line too (a terminal); may be null.
  std::ostream* log = nullptr;
};

/// What `pinquest play-level FILE` runs: one level file, a level template (".json") or a Tiled
/// map (".tmj"), played in the level scene of its mode, and played again whenever the file
/// changes on disk, in the same window. A version that cannot be played (broken JSON, an
/// unknown piece, a level that does not build) leaves the last good one on screen with the
/// fault shown over it. F5 checks the open level the way `pinquest verify-levels` does and
/// shows the table over the level.
///
/// Everything happens in `BeforeFrame`, called once between two frames: the file is looked at
/// every `kPollFrames` calls, so a headless run notices a change after a fixed number of frames
/// and repeats exactly. What is played is a copy kept in a folder of the session's own, so a
/// replay after a loss or a win plays the version on screen, not a half-saved file.
class LevelSession {
 public:
  /// A quarter of a second at 60 frames a second: saving in the editor shows at once.
  static constexpr long long kPollFrames = 15;
  /// The overlay's nodes: the panel and its text.
  static constexpr const char* kOverlayName = "PlayLevelOverlay";
  static constexpr const char* kPanelName = "PlayLevelPanel";
  static constexpr const char* kTextName = "PlayLevelText";

  LevelSession(Runtime& runtime, std::filesystem::path file, LevelSessionOptions options = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  /// Plays the file's current version. When it cannot be played, an empty scene shows why and
  /// the session goes on watching the file. False when the session could not make its folder.
  bool Open();
  /// Between two frames: looks at the file every kPollFrames calls and plays a changed version,
  /// starts the check when F5 went down in the last frame, and shows a finished check.
  void BeforeFrame();
  /// Waits until a running check is done (tests; the window shows the table once it is).
  void WaitForCheck();

  /// Why the file's latest version is not what is played; "" while it is.
  const std::string& Error() const { return _error; }
  /// The last check's table; "" before the first check ends.
  const std::string& CheckTable() const { return _table; }
  bool Checking() const { return _check.valid(); }
  /// How many versions of the file have been played.
  int Loads() const { return _loads; }
  /// "Heroes" or "Draw": the mode of the level on screen ("" before any).
  const std::string& Mode() const { return _mode; }
  /// The text over the level: the fault, the check's progress or table; "" when nothing is shown.
  std::string OverlayText() const;

 private:
  bool Load();
  /// Why the level in `candidate` cannot be played, or "".
  std::string Probe(const std::string& mode, const std::filesystem::path& candidate) const;
  void StartCheck();
  void ShowOverlay();
  void Say(const std::string& line) const;

  Runtime& _runtime;
  std::filesystem::path _file;
  LevelSessionOptions _options;
  std::filesystem::path _stageDir;
  std::filesystem::file_time_type _seen{};
  bool _seenAny = false;
  long long _calls = 0;
  int _loads = 0;
  std::string _mode;
  std::string _error;
  std::string _table;
  std::future<std::string> _check;
};

}  // namespace pq
