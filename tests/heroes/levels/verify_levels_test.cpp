// The level verifier: what `pinquest verify-levels` reports and when it fails, and the
// player under it (pins that another pin locks, the pace of pulls, plays that repeat under a
// seed).

#include "app/verify_levels.h"

#include "app/cli.h"
#include "app/level_player.h"
#include "app/play_tree.h"

#include "support/scenario.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;

// What one run of the command leaves behind: its exit code and the text of its two streams.
struct CliRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs the command within the test process through RunCli, with string streams in place of the
// terminal. The caller's arguments are added after the fixed ones, so each run here works with two
// threads.
CliRun Verify(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"verify-levels", "--threads", "2"};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out, err;
  CliRun run;
  run.code = RunCli(all, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::string Fixture(const std::string& name) {
  return (testing::TestDataDir() / "heroes" / name).string();
}

// The number of orders of n pins: 3 pins give 6, 4 give 24. Anything up to 1 gives 1, which also
// ends the recursion.
long long Factorial(long long n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

TEST(VerifyLevels, JsonReportAccountsForEveryPlayOfALevel) {
  // Two seeds and the three default paces make six plays of each order; the totals below rest on
  // that factor.
  CliRun run = Verify({"--level", "4", "--json", "--seeds", "2"});
  ASSERT_EQ(run.code, kVerifyOk) << run.out << run.err;
  // Parsed with exceptions off, so malformed output comes back as a discarded value and fails the
  // next check with its text shown, instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << run.out;
  ASSERT_TRUE(doc.contains("levels") && doc["levels"].is_array()) << run.out;
  ASSERT_EQ(doc["levels"].size(), 1u);
  const nlohmann::json& level = doc["levels"][0];
  for (const char* key :
       {"level", "pins", "paces", "orders", "wins", "winning_orders", "plays", "won_plays",
        "losses", "stalls", "solution", "solution_wins", "solution_plays", "difficulty"})
    EXPECT_TRUE(level.contains(key)) << key << " missing from " << level.dump();

  // The expected pins and solution are read from the level itself, so these checks still hold when
  // the level is edited.
  LevelPlayer probe({.number = 4}, 1);
  ASSERT_TRUE(probe.Ok()) << probe.Error();
  EXPECT_EQ(level["level"], 4);
  EXPECT_EQ(level["pins"], probe.PinNames().size());
  // A player's paces by default: at once, and 1 s and 3 s between pulls.
  EXPECT_EQ(level["paces"], nlohmann::json::array({0.0, 1.0, 3.0}));
  EXPECT_EQ(level["orders"], Factorial(static_cast<long long>(probe.PinNames().size())));
  EXPECT_EQ(level["solution"], probe.Solution());
  EXPECT_EQ(level["solution_wins"], true);
  EXPECT_EQ(level["solution_plays"].size(), 3u * 2u)
      << "the solution is played at every pace and seed";
  // With 3 pins this is 6 orders * 3 paces * 2 seeds = 36. The plays of the recorded solution are
  // listed apart and are not part of this number.
  long long plays = level["orders"].get<long long>() * 3 * 2;
  EXPECT_EQ(level["plays"], plays);
  // Losses are grouped by reason. Their sum, the won plays and the stalls must add up to all
  // plays, so that no play ends uncounted or counted twice.
  long long lost = 0;
  for (const auto& [reason, count] : level["losses"].items()) {
    EXPECT_FALSE(reason.empty());
    lost += count.get<long long>();
  }
  EXPECT_EQ(level["won_plays"].get<long long>() + lost + level["stalls"].get<long long>(), plays)
      << level.dump();
  EXPECT_GT(lost + level["stalls"].get<long long>(), 0) << "level 4 has an order that fails";
  EXPECT_EQ(level["wins"], level["winning_orders"].size());
  // At most, not equal: an order that wins only at some paces or seeds adds to won_plays without
  // being a winning order.
  EXPECT_LE(level["wins"].get<long long>() * 3 * 2, level["won_plays"].get<long long>())
      << "a winning order wins every one of its plays";

  // How hard it is: the share of orders that win, the pins the win needs, the time it takes.
  const nlohmann::json& difficulty = level["difficulty"];
  EXPECT_NEAR(difficulty["winning_share"].get<double>(),
              level["wins"].get<double>() / level["orders"].get<double>(), 0.001);
  EXPECT_GE(difficulty["pins_needed"].get<int>(), 1);
  EXPECT_LE(difficulty["pins_needed"].get<int>(), level["pins"].get<int>());
  // The slowest play of the solution bounds the reported win time from above; the extra 0.01 s
  // leaves room for rounding.
  double slowest = 0.0;
  for (const auto& play : level["solution_plays"])
    slowest = std::max(slowest, play["seconds"].get<double>());
  EXPECT_GT(difficulty["win_seconds"].get<double>(), 0.0);
  EXPECT_LE(difficulty["win_seconds"].get<double>(), slowest + 0.01);
}

TEST(VerifyLevels, QuickLooksOnceAtAPlayersPace) {
  // Four seeds are asked for, yet the quick check keeps to one pace and one seed, so the solution
  // is played 1 * 1 times.
  CliRun run = Verify({"--level", "2", "--quick", "--json", "--seeds", "4"});
  ASSERT_EQ(run.code, kVerifyOk) << run.out << run.err;
  nlohmann::json level = nlohmann::json::parse(run.out)["levels"][0];
  EXPECT_EQ(level["paces"], nlohmann::json::array({1.0}));
  EXPECT_EQ(level["seeds"], 1);
  EXPECT_EQ(level["solution_plays"].size(), 1u);
}

TEST(VerifyLevels, TablePrintsOneLinePerLevel) {
  CliRun run = Verify({"--level", "2", "--seeds", "1"});
  EXPECT_EQ(run.code, kVerifyOk) << run.out;
  std::istringstream lines(run.out);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_NE(header.find("SOLUTION"), std::string::npos) << run.out;
  // Searching backwards from position 0 can match only at the very start of the row, so a 2 in a
  // later column does not count.
  EXPECT_EQ(row.rfind("2 ", 0), 0u) << "the row of level 2: " << row;
  EXPECT_NE(row.find("yes"), std::string::npos) << row;
}

// A level file that must fail the check, and a part of the text that has to say why.
struct FailingLevel {
  const char* fixture;
  const char* problem;
};

// GoogleTest finds this function through the parameter's namespace and uses it to print the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const FailingLevel& level, std::ostream* out) { *out << level.fixture; }

class VerifyFailingLevel : public ::testing::TestWithParam<FailingLevel> {};

TEST_P(VerifyFailingLevel, ExitsOneAndSaysWhy) {
  CliRun run = Verify({"--level-file", Fixture(GetParam().fixture), "--seeds", "2"});
  // This code means the level was checked and failed. Input that cannot be checked at all ends
  // with kVerifyBadInput instead.
  EXPECT_EQ(run.code, kVerifyFailed) << run.out << run.err;
  EXPECT_NE(run.out.find(GetParam().problem), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, VerifyFailingLevel,
    ::testing::Values(
        // the princess stands behind a wall no pin opens
        FailingLevel{"unwinnable_level.json", "cannot be won in any order"},
        // winnable, but the recorded order pulls a locked pin first
        FailingLevel{"wrong_solution_level.json", "does not win at every pace and seed"},
        // the solution wins only for a player who waits 3 s before the second pin
        FailingLevel{"paced_level.json", "pace 0 s seed 1 lose (hero_collision_saw)"},
        // won, but the recorded first pull names a pin that another pin still locks
        FailingLevel{"locked_step_solution_level.json", "(did not move: Shelf)"}),
    // Named by the fixture: "unwinnable_level" and so on.
    [](const ::testing::TestParamInfo<FailingLevel>& info) {
      // GoogleTest takes only letters, digits and underscores in a test name, so the extension is
      // dropped and any other character becomes an underscore.
      std::string name = std::filesystem::path(info.param.fixture).stem().string();
      // The cast matters because std::isalnum is undefined for a negative char.
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

TEST(VerifyLevels, AnOrderWinsOnlyIfItWinsAtEveryPace) {
  // The saw above the hero falls on his head unless he has walked away before it is dropped.
  struct Case {
    const char* paces;
    int code;
    long long wins;
    long long mixed;
  };
  // At paces 0 and 1 the recorded order loses both plays, so it is neither winning nor mixed. With
  // 3 added it wins one play of three and becomes mixed, which still fails the check. Only pace 3
  // by itself gives a winning order.
  const Case cases[] = {
      {"3", kVerifyOk, 1, 0},
      {"0,1", kVerifyFailed, 0, 0},
      {"0,1,3", kVerifyFailed, 0, 1},
  };
  for (const Case& c : cases) {
    CliRun run = Verify({"--level-file", Fixture("paced_level.json"), "--seeds", "1", "--json",
                         "--paces", c.paces});
    EXPECT_EQ(run.code, c.code) << c.paces << "\n" << run.out << run.err;
    nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.out;
    const nlohmann::json& level = doc["levels"][0];
    EXPECT_EQ(level["wins"], c.wins) << c.paces << ": " << level.dump();
    EXPECT_EQ(level["mixed"], c.mixed) << c.paces << ": " << level.dump();
    EXPECT_EQ(level["solution_wins"], c.code == kVerifyOk) << c.paces;
    // The guard skips the runs that expect no winning order, where index 0 would be read from an
    // empty array.
    if (c.wins > 0) EXPECT_EQ(level["winning_orders"][0], nlohmann::json::array({"Gate", "Drop"}));
  }
}

TEST(VerifyLevels, RefusesWhatItCannotCheck) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--level", "999"}, "there is no level 999"},
      {{"--mode", "draw", "--level", "999"}, "there is no Draw level 999"},
      {{"--seeds", "0"}, "--seeds"},
      {{"--paces", "0,-1"}, "--paces"},
      {{"--paces", "soon"}, "--paces"},
      {{"--level-file", Fixture("no_such_level.json")}, "--level-file"},
  };
  for (const Case& c : cases) {
    CliRun run = Verify(c.args);
    EXPECT_EQ(run.code, kVerifyBadInput) << c.args.front();
    // Both streams are searched, so the test does not fix which of them carries the message.
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
  }
}

TEST(LevelPlayer, PinLockedByAnotherDoesNotMoveUntilThatOneIsPulled) {
  LevelSource source{.file = Fixture("wrong_solution_level.json")};
  {
    LevelPlayer player(source, 1);
    ASSERT_TRUE(player.Ok()) << player.Error();
    // The pull of Gate is spent while Lock still holds it. It is recorded as blocked and not made
    // again once Lock is gone, so the play stalls.
    PlayOutcome outcome = player.Play({"Gate", "Lock"});
    EXPECT_EQ(outcome.blocked, std::vector<std::string>{"Gate"});
    EXPECT_EQ(outcome.kind, PlayOutcome::Kind::Stall) << outcome.Describe();
  }
  // A new player starts the level afresh under the same seed, which leaves the order of the pulls
  // as the only difference.
  LevelPlayer player(source, 1);
  PlayOutcome outcome = player.Play({"Lock", "Gate"});
  EXPECT_TRUE(outcome.blocked.empty());
  EXPECT_EQ(outcome.kind, PlayOutcome::Kind::Win) << outcome.Describe();
}

TEST(LevelPlayer, PaceIsTheTimeBetweenPulls) {
  LevelSource source{.file = Fixture("paced_level.json")};
  struct Case {
    double pace;
    PlayOutcome::Kind kind;
  };
  // The pulls and the seed are the same in each case, so the pace alone turns the loss at 0 s and
  // 1 s into a win at 3 s.
  const Case cases[] = {{0.0, PlayOutcome::Kind::Loss},
                        {1.0, PlayOutcome::Kind::Loss},
                        {3.0, PlayOutcome::Kind::Win}};
  for (const Case& c : cases) {
    LevelPlayer player(source, 1);
    ASSERT_TRUE(player.Ok()) << player.Error();
    PlayOutcome outcome = player.Play({"Gate", "Drop"}, c.pace);
    EXPECT_EQ(outcome.kind, c.kind) << "pace " << c.pace << ": " << outcome.Describe();
  }
}

TEST(VerifyLevels, OrdersSharingTheirFirstPullsEndAsPlaysFromTheStart) {
  // Level 12 has orders that are lost before the last pull. The pruned check plays orders that
  // start alike from copies of one play; the full one plays every order from the start.
#ifdef __linux__
  ASSERT_TRUE(CanPlayAsTree()) << "the test runs no other thread";
#endif
  PlayPlan plan{.seeds = 1, .paces = {0.0, 1.0}, .threads = 2};
  // The two plans differ in pruning alone, so any difference between the reports comes from it.
  PlayPlan everyPlay = plan;
  everyPlay.prune = false;
  // Level 12 is asked for first because the last check of this test reads its report at index 0.
  std::vector<LevelReport> pruned = VerifyLevels({{.number = 12}, {.number = 9}}, plan);
  std::vector<LevelReport> full = VerifyLevels({{.number = 12}, {.number = 9}}, everyPlay);
  ASSERT_EQ(pruned.size(), 2u);
  ASSERT_EQ(full.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("level " + std::to_string(full[i].level));
    ASSERT_TRUE(full[i].error.empty()) << full[i].error;
    EXPECT_EQ(pruned[i].level, full[i].level);
    EXPECT_EQ(pruned[i].winningOrders, full[i].winningOrders);
    EXPECT_EQ(pruned[i].wonPlays, full[i].wonPlays);
    EXPECT_EQ(pruned[i].losses, full[i].losses);
    EXPECT_EQ(pruned[i].stalls, full[i].stalls);
    EXPECT_EQ(pruned[i].mixed, full[i].mixed);
    // The plays a report accounts for must agree, pruned or not; playsPlayed, the number really
    // played, is what pruning may lower.
    EXPECT_EQ(pruned[i].plays, full[i].plays);
    // Asserted, not just expected, since the loop below indexes both lists by the length of one.
    ASSERT_EQ(pruned[i].solutionPlays.size(), full[i].solutionPlays.size());
    for (size_t p = 0; p < full[i].solutionPlays.size(); ++p) {
      const PlayOutcome& a = pruned[i].solutionPlays[p].outcome;
      const PlayOutcome& b = full[i].solutionPlays[p].outcome;
      EXPECT_EQ(a.Describe(), b.Describe());
      // A play continued from a copy must end at the same game time as one from the start, not
      // merely with the same outcome.
      EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
      EXPECT_EQ(a.pulls, b.pulls);
    }
    // Every order and the solution, at every pace under every seed.
    EXPECT_EQ(full[i].playsPlayed, full[i].plays + 2);
  }
  EXPECT_LT(pruned[0].playsPlayed, full[0].playsPlayed)
      << "level 12 has orders lost by their first pulls";
}

#ifdef __linux__
TEST(VerifyLevels, PlaysAreNotCopiedWhileAnotherThreadRuns) {
  // A copy of the process would lack the other thread and any lock it holds.
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  // This thread sleeps until `stop` is set, so it is sure to exist during the first call of
  // CanPlayAsTree.
  std::thread other([&] {
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is tested before sleeping and after each wake, so neither an early
    // notification nor a spurious wake can upset the wait.
    wake.wait(lock, [&] { return stop; });
  });
  EXPECT_FALSE(CanPlayAsTree());
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  wake.notify_all();
  // The second answer is asked for only after the join, because until then the other thread may
  // still exist.
  other.join();
  EXPECT_TRUE(CanPlayAsTree());
}
#endif

TEST(LevelPlayer, PlaysRepeatUnderASeedAndReportsAreAlikeOnAnyNumberOfThreads) {
  // Level 12 pours lava and water: the most the random offsets of drops can change.
  auto play = [](uint64_t seed) {
    // Each call builds its own player, so the second play gets the seed again but not the state
    // the first one ended in.
    LevelPlayer player({.number = 12}, seed);
    std::vector<std::string> solution = player.Solution();
    return player.Play(solution);
  };
  PlayOutcome first = play(7), again = play(7);
  EXPECT_EQ(first.Describe(), again.Describe());
  EXPECT_DOUBLE_EQ(first.seconds, again.seconds);

  LevelReport one = VerifyLevel({.number = 9}, {.seeds = 1, .paces = {0.0, 1.0}, .threads = 1});
  // The paces are swapped as well as the thread count raised. The comparison by index below holds
  // only if the order of the solution's plays depends neither on the order of the arguments nor on
  // which thread finishes first.
  LevelReport many = VerifyLevel({.number = 9}, {.seeds = 1, .paces = {1.0, 0.0}, .threads = 4});
  EXPECT_EQ(one.winningOrders, many.winningOrders);
  EXPECT_EQ(one.wonPlays, many.wonPlays);
  EXPECT_EQ(one.stalls, many.stalls);
  EXPECT_EQ(one.losses, many.losses);
  ASSERT_EQ(one.solutionPlays.size(), many.solutionPlays.size());
  for (size_t i = 0; i < one.solutionPlays.size(); ++i) {
    EXPECT_EQ(one.solutionPlays[i].pace, many.solutionPlays[i].pace);
    EXPECT_DOUBLE_EQ(one.solutionPlays[i].outcome.seconds, many.solutionPlays[i].outcome.seconds);
  }
}

}  // namespace
}  // namespace pq
