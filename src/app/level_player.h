#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pq {

class HeadlessDriver;
class Runtime;

/// One Heroes level to play headless: a shipped template by its level number, or a level file.
struct LevelSource {
  /// The level number the game is told ("CurrentLevel" + "Heroes"): with no `file` it picks
  /// the shipped template; it always decides the background band and the counters.
  int number = 1;
  /// A level file played in place of the shipped list (see LevelFile); empty: the shipped one.
  std::filesystem::path file;
  std::filesystem::path assetsDir;
};

/// How one play of a level ended.
struct PlayOutcome {
  enum class Kind { Win, Loss, Stall };
  Kind kind = Kind::Stall;
  /// The lose reason of a loss (`Common::LoseReason()`); empty otherwise.
  std::string reason;
  /// Seconds of game time from the level's first frame to the first win or loss (or to
  /// giving up).
  double seconds = 0.0;
  /// Pins of the order that did not move when pulled (another pin lay across their exit).
  std::vector<std::string> blocked;
  /// Pins of the order pulled before the level was decided (all of them when it never was).
  /// A play decided after its first `pulls` pins ends alike for every order that starts
  /// with those pins, at the same pace under the same seed.
  size_t pulls = 0;

  /// "win", "stall", or "lose (REASON)".
  std::string Describe() const;
};

/// Plays one Heroes level headless in a runtime of its own, the way a player taps the pins:
/// the level opens in "MainGame" with an in-memory store and a seeded random generator (drops
/// start at random offsets), nothing is drawn, and frames run as fast as the machine allows.
///
/// A play waits for the level to settle (bodies at rest, at most `kSettleSeconds`), then pulls
/// the pins of an order one by one at a pace:
/// - pace 0, the quickest player: each pin once the previous one has stopped sliding and the
///   bodies have come to rest again, at most `kSettleSeconds` after it was pulled (the walking
///   hero and goblins do not count: they never rest while they walk);
/// - pace P > 0 seconds, a player with a rhythm: each pin P seconds after the previous one was
///   pulled (and not before that one has stopped sliding), whatever still moves.
/// It ends with the first win or loss, or as a stall when nothing is decided `kStallSeconds`
/// after the last pull. A win is watched for `kAfterWinSeconds` more: a level won and then lost
/// (a goblin's attack on the princess finishes after the hero got there) counts as lost.
///
/// The runtime becomes current on this thread while the player lives: keep one player per
/// thread at a time. Players on different threads do not share anything.
class LevelPlayer {
 public:
  static constexpr double kSettleSeconds = 3.0;
  static constexpr double kStallSeconds = 20.0;
  static constexpr double kAfterWinSeconds = 1.5;
  /// Bodies count as at rest below this speed (units per second) for `kRestHoldSeconds`.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr double kRestHoldSeconds = 0.25;

  /// Opens the level; check `Ok()` (a level that cannot be built leaves `Error()` filled).
  LevelPlayer(const LevelSource& source, uint64_t seed);
  ~LevelPlayer();
  LevelPlayer(const LevelPlayer&) = delete;
  LevelPlayer& operator=(const LevelPlayer&) = delete;

  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }

  /// The names of the level's pins, in the order the level lists them.
  const std::vector<std::string>& PinNames() const { return _pins; }
  /// The pull order the level records as its solution.
  const std::vector<std::string>& Solution() const { return _solution; }
  /// "COIN", "BIG_COIN", "GOBLIN" or "PRINCESS".
  const std::string& LevelType() const { return _levelType; }

  /// Plays the order from where the level is now at a pace of `pace` seconds between pulls
  /// (0: as soon as the level rests; see the class comment). Once per player: the level is
  /// used up.
  PlayOutcome Play(const std::vector<std::string>& order, double pace = 0.0);

  // --- a play step by step (what Play does), so plays that start alike can share a start ----
  /// Lets the level settle before the first pull.
  void BeginPlay();
  /// Pulls the next pin of an order; with `more` pins to come, waits until the next is due at
  /// `pace`. False when the pin cannot be tapped (`Error()` says why).
  bool PullNext(const std::string& pin, bool more, double pace);
  /// Runs the level to its end after the last pull and tells how it ended.
  PlayOutcome EndPlay();

  // --- finer steps, for benchmarks and tests ------------------------------------------------
  /// Runs frames until the bodies rest, the level is decided, or `maxSeconds` have passed.
  void Settle(double maxSeconds);
  /// Taps the pin's tap area. False with `Error()` filled when there is no such pin.
  bool Pull(const std::string& pin);
  /// The pin was pulled and slides or has stopped; false for one that stayed blocked.
  bool PinMoved(const std::string& pin) const;
  /// The level is won or lost.
  bool Decided() const;
  /// What the level looks like now (a stall while it is undecided).
  PlayOutcome Current() const;
  Runtime& GetRuntime() { return *_runtime; }
  HeadlessDriver& Driver() { return *_driver; }
  /// Game seconds since the level's first frame.
  double Seconds() const;

 private:
  bool AtRest() const;
  /// Runs frames after pulling `pulled` at `pulledAt` until the next pin is due at `pace`.
  void WaitBeforeNextPull(const std::string& pulled, double pulledAt, double pace);
  /// One frame; notes when the level got decided.
  void Frame();

  std::unique_ptr<Runtime> _runtime;
  std::unique_ptr<HeadlessDriver> _driver;
  std::string _error;
  std::vector<std::string> _pins;
  std::vector<std::string> _solution;
  std::string _levelType;
  double _startTime = 0.0;
  double _decidedAt = -1.0;
  // The play under way.
  double _lastPull = 0.0;
  size_t _pulls = 0;
  std::vector<std::string> _blocked;
};

/// The shipped Heroes levels in play order: the level templates listed by "ListLevelHeroes"
/// in the scene "MainGame". Empty with `error` filled when the list cannot be read.
std::vector<std::filesystem::path> ShippedLevelFiles(const std::filesystem::path& assetsDir,
                                                     std::string& error);
/// The level templates listed by the `LevelControl` of the node `listName` in the scene
/// `sceneName`, as files. Empty with `error` filled when the list cannot be read.
std::vector<std::filesystem::path> LevelListFiles(const std::filesystem::path& assetsDir,
                                                  const std::string& sceneName,
                                                  const std::string& listName, std::string& error);

/// A quiet headless runtime with all the game's content registered, for playing one level of
/// `source` under `seed` (the level players of both modes start from it).
std::unique_ptr<Runtime> MakePlayRuntime(const LevelSource& source, uint64_t seed);

}  // namespace pq
