// The level verifier: what `pinquest verify-levels` reports and when it fails, and the
// player under it (pins that another pin locks, plays that repeat under a seed).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/level_player.h"
#include "app/verify_levels.h"
#include "support/scenario.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int code = 0;
  std::string out;
  std::string err;
};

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

std::string Fixture(const std::string& name) { return (testing::TestDataDir() / "heroes" / name).string(); }

long long Factorial(long long n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

TEST(VerifyLevels, JsonReportAccountsForEveryPlayOfALevel) {
  CliRun run = Verify({"--level", "4", "--json", "--seeds", "2"});
  ASSERT_EQ(run.code, kVerifyOk) << run.out << run.err;
  nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << run.out;
  ASSERT_TRUE(doc.contains("levels") && doc["levels"].is_array()) << run.out;
  ASSERT_EQ(doc["levels"].size(), 1u);
  const nlohmann::json& level = doc["levels"][0];
  for (const char* key : {"level", "pins", "orders", "wins", "losses", "stalls", "solution", "solution_wins"})
    EXPECT_TRUE(level.contains(key)) << key << " missing from " << level.dump();

  LevelPlayer probe({.number = 4}, 1);
  ASSERT_TRUE(probe.Ok()) << probe.Error();
  EXPECT_EQ(level["level"], 4);
  EXPECT_EQ(level["pins"], probe.PinNames().size());
  EXPECT_EQ(level["orders"], Factorial(static_cast<long long>(probe.PinNames().size())));
  EXPECT_EQ(level["solution"], probe.Solution());
  EXPECT_EQ(level["solution_wins"], true);
  long long plays = level["orders"].get<long long>() * 2;
  long long lost = 0;
  for (const auto& [reason, count] : level["losses"].items()) {
    EXPECT_FALSE(reason.empty());
    lost += count.get<long long>();
  }
  EXPECT_EQ(level["wins"].get<long long>() + lost + level["stalls"].get<long long>(), plays) << level.dump();
  EXPECT_GT(lost + level["stalls"].get<long long>(), 0) << "level 4 has an order that fails";
}

TEST(VerifyLevels, TablePrintsOneLinePerLevel) {
  CliRun run = Verify({"--level", "2", "--seeds", "1"});
  EXPECT_EQ(run.code, kVerifyOk) << run.out;
  std::istringstream lines(run.out);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_NE(header.find("SOLUTION"), std::string::npos) << run.out;
  EXPECT_EQ(row.rfind("2 ", 0), 0u) << "the row of level 2: " << row;
  EXPECT_NE(row.find("yes"), std::string::npos) << row;
}

struct FailingLevel {
  const char* fixture;
  const char* problem;
};

class VerifyFailingLevel : public ::testing::TestWithParam<FailingLevel> {};

TEST_P(VerifyFailingLevel, ExitsOneAndSaysWhy) {
  CliRun run = Verify({"--level-file", Fixture(GetParam().fixture), "--seeds", "2"});
  EXPECT_EQ(run.code, kVerifyFailed) << run.out << run.err;
  EXPECT_NE(run.out.find(GetParam().problem), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, VerifyFailingLevel,
    ::testing::Values(
        // the princess stands behind a wall no pin opens
        FailingLevel{"unwinnable_level.json", "cannot be won in any order"},
        // winnable, but the recorded order pulls a locked pin first
        FailingLevel{"wrong_solution_level.json", "does not win under every seed"}));

TEST(VerifyLevels, RefusesWhatItCannotCheck) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--level", "999"}, "there is no level 999"},
      {{"--seeds", "0"}, "--seeds"},
      {{"--level-file", Fixture("no_such_level.json")}, "--level-file"},
  };
  for (const Case& c : cases) {
    CliRun run = Verify(c.args);
    EXPECT_EQ(run.code, kVerifyBadInput) << c.args.front();
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
  }
}

TEST(LevelPlayer, PinLockedByAnotherDoesNotMoveUntilThatOneIsPulled) {
  LevelSource source{.file = Fixture("wrong_solution_level.json")};
  {
    LevelPlayer player(source, 1);
    ASSERT_TRUE(player.Ok()) << player.Error();
    PlayOutcome outcome = player.Play({"Gate", "Lock"});
    EXPECT_EQ(outcome.blocked, std::vector<std::string>{"Gate"});
    EXPECT_EQ(outcome.kind, PlayOutcome::Kind::Stall) << outcome.Describe();
  }
  LevelPlayer player(source, 1);
  PlayOutcome outcome = player.Play({"Lock", "Gate"});
  EXPECT_TRUE(outcome.blocked.empty());
  EXPECT_EQ(outcome.kind, PlayOutcome::Kind::Win) << outcome.Describe();
}

TEST(LevelPlayer, PlaysRepeatUnderASeedAndReportsAreAlikeOnAnyNumberOfThreads) {
  // Level 12 pours lava and water: the most the random offsets of drops can change.
  auto play = [](uint64_t seed) {
    LevelPlayer player({.number = 12}, seed);
    std::vector<std::string> solution = player.Solution();
    return player.Play(solution);
  };
  PlayOutcome first = play(7), again = play(7);
  EXPECT_EQ(first.Describe(), again.Describe());
  EXPECT_DOUBLE_EQ(first.seconds, again.seconds);

  LevelReport one = VerifyLevel({.number = 9}, 1, 1);
  LevelReport many = VerifyLevel({.number = 9}, 1, 4);
  EXPECT_EQ(one.wins, many.wins);
  EXPECT_EQ(one.stalls, many.stalls);
  EXPECT_EQ(one.losses, many.losses);
  ASSERT_EQ(one.solutionPlays.size(), many.solutionPlays.size());
  EXPECT_DOUBLE_EQ(one.solutionPlays[0].seconds, many.solutionPlays[0].seconds);
}

}  // namespace
}  // namespace pq
