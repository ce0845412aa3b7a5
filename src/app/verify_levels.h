#pragma once

#include "app/level_player.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace pq {

/// Exit codes of `pinquest verify-levels`.
inline constexpr int kVerifyOk = 0;
/// A level cannot be won, cannot be built, or its recorded solution does not win under every
/// seed.
inline constexpr int kVerifyFailed = 1;
/// Nothing could be checked: a wrong option, no level list, a level number out of range.
inline constexpr int kVerifyBadInput = 2;

/// One play of an order: at what pace and under which seed, and how it ended.
struct PacedPlay {
  /// Seconds between pulls (0: as soon as the level rests; see LevelPlayer).
  double pace = 0.0;
  uint64_t seed = 0;
  PlayOutcome outcome;
};

/// How hard a level is, by what its checks found.
struct LevelDifficulty {
  /// Orders that won at every pace under every seed, as a share of all orders (0 … 1).
  double winningShare = 0.0;
  /// Pins the solution pulls before the level is won (the most over its winning plays).
  int pinsNeeded = 0;
  /// Game seconds from the level's first frame to the win, over the solution's winning plays.
  double winSeconds = 0.0;
};

/// What every pull order of one level came to.
struct LevelReport {
  int level = 0;
  std::filesystem::path file;
  std::string type;
  std::vector<std::string> pins;
  std::vector<std::string> solution;
  int seeds = 0;
  /// The paces every order was played at, in seconds between pulls, ascending.
  std::vector<double> paces;
  /// Every order of pulling all the pins (pins factorial).
  long long orders = 0;
  /// Each order is played once per pace and seed: plays = orders x paces x seeds, and every
  /// play is one of a win, a loss or a stall.
  long long plays = 0;
  /// Plays actually run: an order decided by its first pulls at a pace under a seed is not
  /// played again for every order that starts alike (the solution's plays count here too).
  long long playsPlayed = 0;
  /// Orders that won at every pace under every seed: only these count as winning orders.
  std::vector<std::vector<std::string>> winningOrders;
  /// Plays won, lost (by lose reason) and stalled.
  long long wonPlays = 0;
  std::map<std::string, long long> losses;
  long long stalls = 0;
  /// Orders whose outcome was not the same at every pace and under every seed.
  long long mixed = 0;
  /// The recorded solution won at every pace under every seed, and every pin it names moved.
  bool solutionWins = false;
  /// The solution's plays, pace by pace and seed by seed within a pace.
  std::vector<PacedPlay> solutionPlays;
  LevelDifficulty difficulty;
  /// Set when the level could not be played at all.
  std::string error;

  bool Winnable() const { return !winningOrders.empty() || solutionWins; }
  /// The level passes: playable, winnable, and its solution wins at every pace and seed.
  bool Passed() const { return error.empty() && Winnable() && solutionWins; }
};

/// How many times, and how, each order is played.
struct PlayPlan {
  /// Random seeds per order (1, 2, … K): drops start at random offsets.
  int seeds = 5;
  /// Seconds between pulls, each order is played at every one of them.
  std::vector<double> paces = {0.0, 1.0, 3.0};
  /// Plays at once, each in a runtime of its own; 0: one per processor.
  int threads = 0;
  /// Take the outcome of an order decided by its first pulls for every order starting alike
  /// at the same pace and seed, instead of playing them (the report is the same either way).
  bool prune = true;
};

struct VerifyOptions {
  /// Empty on the command line until the content folder is looked up.
  std::filesystem::path assetsDir;
  /// Only this level (its number in the shipped list, or the number a level file is played as).
  std::optional<int> level;
  /// Check this level file instead of the shipped list.
  std::optional<std::filesystem::path> levelFile;
  PlayPlan plan;
  bool json = false;
  /// "heroes" (pin orders) or "draw" (recorded lines and simple straight attempts).
  std::string mode = "heroes";
};

/// Called after each play with the plays done and the plays of the level being checked.
using VerifyProgress =
    std::function<void(const LevelReport& level, long long done, long long total)>;

/// Called now and then with the plays done (or taken from an earlier play) of all to do.
using PlaysProgress = std::function<void(long long done, long long total)>;

/// Plays every order of pulling all of the level's pins, and its recorded solution, at every
/// pace of the plan under seeds 1 … `plan.seeds`, spread over `plan.threads` threads.
LevelReport VerifyLevel(const LevelSource& source, const PlayPlan& plan,
                        const VerifyProgress& progress = {});

/// `VerifyLevel` for several levels at once, side by side on the threads; one report each, in
/// the order of `sources`.
std::vector<LevelReport> VerifyLevels(const std::vector<LevelSource>& sources, const PlayPlan& plan,
                                      const PlaysProgress& progress = {});

/// Fills the difficulty's share of winning orders (of `report.orders`) and the seconds the
/// solution's winning plays take on average; `pinsNeeded` is left to the mode.
void MeasureWins(LevelReport& report);

/// Every order of the names, in lexicographic order of their positions.
std::vector<std::vector<std::string>> AllOrders(const std::vector<std::string>& pins);

/// The reports as a table, one level a line, with a line per problem after it.
void PrintLevelTable(const std::vector<LevelReport>& reports, std::ostream& out);
/// The reports as one JSON document: {"levels": [{"level": N, "pins": …, …}, …]}.
void PrintLevelJson(const std::vector<LevelReport>& reports, std::ostream& out);

/// The levels one run checks, and the file each report names.
struct ChosenLevels {
  std::vector<LevelSource> sources;
  std::vector<std::filesystem::path> files;
};

/// The levels `options` asks for: its level file, or the shipped list of its mode (only the
/// level `--level` names, when given). False, with the reason on `err`, when there is nothing
/// to check (a wrong seed count, no level list, a level number out of range).
bool ChooseLevels(const VerifyOptions& options, ChosenLevels& chosen, std::ostream& err);

/// Adds the sub-command `verify-levels` to the command line; its options fill `options`.
CLI::App* AddVerifyLevelsCommand(CLI::App& app, VerifyOptions& options);
/// A progress line is worth showing: `err` is the standard error and that is a terminal.
bool ProgressWanted(const std::ostream& err);

/// `pinquest verify-levels`: checks the chosen levels and prints the table (or the JSON
/// document) to `out`; a progress line goes to `err` while it runs when `showProgress`.
/// Returns a kVerify* code.
int RunVerifyLevels(const VerifyOptions& options, std::ostream& out, std::ostream& err,
                    bool showProgress);

}  // namespace pq
