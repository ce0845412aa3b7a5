#pragma once

#include "app/level_player.h"
#include "draw/draw_level.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pq {

class HeadlessDriver;
class Runtime;

/// A figure of a Draw level as the level checks see it.
struct DrawFigure {
  std::string name;
  int color = 0;  ///< its `ColorType`
  Vec2 position;
};

/// Plays one Draw level headless in a runtime of its own, the way a player draws: the level
/// opens in "DrawMaster" with an in-memory store and a seeded random generator, nothing is
/// drawn on screen, and frames run as fast as the machine allows.
///
/// Moves are played in order: a cut taps the rope, a wait waits, a line presses on its
/// astronaut, moves through the points one a frame and releases. After every line the play
/// waits for the attempt to be decided (every alien dead, or the aliens laughing), at most
/// `kAttemptSeconds` (and `kAfterFailSeconds` more after the aliens laughed, for a trap still on
/// its way), as a player watches the bullets before drawing again. The play ends with
/// the win, with a lost attempt after the last move, or as a stall.
///
/// The runtime becomes current on this thread while the player lives: one player per thread.
class DrawLevelPlayer {
 public:
  static constexpr double kAttemptSeconds = 12.0;
  /// How long a cut rope is left to drop what it held before the next move.
  static constexpr double kCutSeconds = 3.0;
  /// How long a lost attempt is watched for a trap that still kills.
  static constexpr double kAfterFailSeconds = 2.5;
  /// What a lost attempt reads as in the reports.
  static constexpr const char* kLaughReason = "aliens laughed";
  /// What a win that needed a bullet to fly out of the level reads as (a wall is missing).
  static constexpr const char* kOutOfBoundsReason = "a bullet left the level";

  DrawLevelPlayer(const LevelSource& source, uint64_t seed);
  ~DrawLevelPlayer();
  DrawLevelPlayer(const DrawLevelPlayer&) = delete;
  DrawLevelPlayer& operator=(const DrawLevelPlayer&) = delete;

  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }

  const std::vector<DrawMove>& Solution() const { return _solution; }
  const std::vector<DrawFigure>& Astronauts() const { return _astronauts; }
  const std::vector<DrawFigure>& Aliens() const { return _aliens; }

  /// Plays the moves from where the level is now (once per player).
  PlayOutcome Play(const std::vector<DrawMove>& moves);
  /// The simple attempts a player tries before thinking: a straight line from each astronaut
  /// at each alien (of any colour), and with several astronauts, every astronaut straight at
  /// an alien of its own colour, one line after the other. A puzzle is one none of them wins.
  std::vector<std::vector<DrawMove>> SimpleAttempts() const;

  Runtime& GetRuntime() { return *_runtime; }
  HeadlessDriver& Driver() { return *_driver; }

 private:
  bool Move(const DrawMove& move);
  bool Won() const;
  bool AttemptFailed() const;
  /// Runs frames until the attempt is decided or `seconds` have passed.
  void WaitForDecision(double seconds);
  double Seconds() const;

  std::unique_ptr<Runtime> _runtime;
  std::unique_ptr<HeadlessDriver> _driver;
  std::string _error;
  std::vector<DrawMove> _solution;
  std::vector<DrawFigure> _astronauts;
  std::vector<DrawFigure> _aliens;
  double _startTime = 0.0;
  double _decidedAt = -1.0;
};

/// The shipped Draw levels in play order: the templates listed by "ListLevelDraw" in the scene
/// "DrawMaster". Empty with `error` filled when the list cannot be read.
std::vector<std::filesystem::path> ShippedDrawLevelFiles(const std::filesystem::path& assetsDir,
                                                         std::string& error);

/// A short text of a move list: "draw AstronautRed, cut RopeA, wait 1".
std::vector<std::string> DescribeMoves(const std::vector<DrawMove>& moves);

}  // namespace pq
