// Every shipped Draw level is won by its recorded moves under several seeds, without a bullet
// leaving the level, and the level check says so (or says why not).

#include "app/draw_level_player.h"
#include "app/verify_draw_levels.h"
#include "draw/draw_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace pq::draw_test {
namespace {

// Exercises the level check in two ways: directly, reading the report for each shipped level, and
// through RunVerifyDrawLevels on small levels written to temporary files. In the second way a
// level gets its recorded moves from WithSolution, goes to disk with Write and is checked by Run,
// which returns the exit code and fills a string with the text or JSON output. That string is
// overwritten by each Run, so it has to be examined before the next one.
TEST(ShippedDrawLevels, EveryLevelIsWonByItsRecordedMovesAndPastTheFirstNoStraightShot) {
  // The first levels teach drawing: a straight line may win them.
  constexpr int kTeachingLevels = 3;
  std::string error;
  std::vector<std::filesystem::path> files = ShippedDrawLevelFiles(PINQUEST_ASSETS_DIR, error);
  ASSERT_EQ(files.size(), 40u) << error;
  for (size_t i = 0; i < files.size(); ++i) {
    LevelSource source;
    // Levels count from 1, so index 0 is level 1. The number selects the level; the file list
    // supplies only the count.
    source.number = static_cast<int>(i) + 1;
    LevelReport report = VerifyDrawLevel(source, 2, 0);
    SCOPED_TRACE("level " + std::to_string(source.number));
    EXPECT_TRUE(report.error.empty()) << report.error;
    EXPECT_TRUE(report.solutionWins);
    // Compares the description and not just a flag, so a failure shows how the play ended.
    for (const PacedPlay& play : report.solutionPlays) EXPECT_EQ(play.outcome.Describe(), "win");
    // Every order is played twice, so 5 orders must give 10 plays; a smaller number would mean
    // attempts were skipped.
    EXPECT_EQ(report.plays, report.orders * 2);
    if (source.number > kTeachingLevels) {
      EXPECT_EQ(report.wonPlays, 0)
          << "a straight line won: " << ::testing::PrintToString(report.winningOrders);
      EXPECT_EQ(report.difficulty.winningShare, 0.0);
    }
  }
}

// Keeps track of the level files a test writes and deletes them when it ends, whether or not it
// passed.
class DrawVerifierTest : public DrawLevelTest {
 protected:
  std::filesystem::path Write(const json& level) {
    // The counter goes up with each call, so several levels written by one test get separate
    // files.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("pq-draw-verify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(_n++) + ".json");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the check opens it.
    std::ofstream(file) << level.dump(1);
    _files.push_back(file);
    return file;
  }
  void TearDown() override {
    for (const auto& f : _files) std::filesystem::remove(f);
    DrawLevelTest::TearDown();
  }
  // Joins normal and error output so that a message is found in either. With asJson the callers
  // parse the whole string, which works only while the error stream stays empty.
  int Run(const std::filesystem::path& file, std::string& out, bool asJson = false) {
    VerifyOptions options;
    options.mode = "draw";
    options.levelFile = file;
    options.plan.seeds = 2;
    options.json = asJson;
    std::ostringstream o, e;
    int code = RunVerifyDrawLevels(options, o, e, false);
    out = o.str() + e.str();
    return code;
  }

 private:
  int _n = 0;
  std::vector<std::filesystem::path> _files;
};

// Replaces any components the level had. The level is taken by value, so the caller's own copy is
// untouched.
json WithSolution(json level, json solution) {
  level["components"] = {{{"type", "DrawLevel"}, {"solution", solution}}};
  return level;
}

TEST_F(DrawVerifierTest, AWinnableLevelPassesAndAWrongLineIsReportedAsLaughed) {
  json level = WithSolution(
      LevelJson({AstronautAt("Red", "Red", -1.9f, kAstronautOnFloor),
                 AlienAt("Target", "Red", 1.6f, kAlienOnFloor),
                 AlienAt("Other", "Blue", 0.0f, 1.0f), Platform("Shelf", 0.0f, 0.25f, 1.0f, 0.3f)}),
      json::array());
  // The blue alien cannot be killed: no blue astronaut. Its solution can only fail.
  std::string out;
  // The streamed text is evaluated after the comparison, so on failure it shows the output of this
  // very run.
  EXPECT_EQ(Run(Write(level), out), kVerifyFailed) << out;
  EXPECT_NE(out.find("records no solution"), std::string::npos) << out;

  level = WithSolution(LevelJson({AstronautAt("Red", "Red", -1.9f, kAstronautOnFloor),
                                  AlienAt("Target", "Red", 1.6f, kAlienOnFloor)}),
                       {{{"draw", "Red"}, {"points", {{-1.4, -3.1}, {0.0, -3.2}, {1.6, -3.4}}}}});
  EXPECT_EQ(Run(Write(level), out), kVerifyOk) << out;
  EXPECT_NE(out.find("all winnable"), std::string::npos) << out;

  // Two simple attempts: red straight at its alien wins, blue's bullet dies on it. The wait
  // before the recorded line is no line of the solution.
  level = WithSolution(
      LevelJson({AstronautAt("Red", "Red", -1.9f, kAstronautOnFloor),
                 AstronautAt("Blue", "Blue", -1.9f, 1.0f),
                 Platform("Shelf", -1.9f, 0.12f, 1.2f, 0.3f),
                 AlienAt("Target", "Red", 1.6f, kAlienOnFloor)}),
      {{{"wait", 0.5}}, {{"draw", "Red"}, {"points", {{-1.4, -3.1}, {0.0, -3.2}, {1.6, -3.4}}}}});
  EXPECT_EQ(Run(Write(level), out, true), kVerifyOk) << out;
  nlohmann::json report = nlohmann::json::parse(out);
  const auto& l = report["levels"][0];
  // One attempt per astronaut and alien: two astronauts and one alien make 2.
  EXPECT_EQ(l["orders"], 2) << l.dump();
  EXPECT_EQ(l["winning_orders"], json::array({json::array({"draw Red"})}));
  // Blue's attempt is played under both seeds and lost each time, which makes 2.
  EXPECT_EQ(l["losses"]["aliens laughed"], 2);
  EXPECT_EQ(l["solution_wins"], true);
  const auto& d = l["difficulty"];
  // One winning order out of two.
  EXPECT_EQ(d["winning_share"], 0.5);
  EXPECT_EQ(d["pins_needed"], 1);
  double seconds = 0.0;
  // Averages the plays; the divisor 2.0 matches the two seeds set in Run, so plays of 1.2 and 1.4
  // seconds give 1.3.
  for (const auto& play : l["solution_plays"]) seconds += play["seconds"].get<double>() / 2.0;
  EXPECT_GT(d["win_seconds"].get<double>(), 0.5) << "the wait counts towards the win";
  EXPECT_NEAR(d["win_seconds"].get<double>(), seconds, 0.02);
  // The table shows the same difficulty.
  EXPECT_EQ(Run(Write(level), out), kVerifyOk) << out;
  // Solution wins, 50 percent share, 1 line needed. The spaces are matched exactly, so a change of
  // column width in the table breaks this check.
  EXPECT_NE(out.find("yes    50   1    "), std::string::npos) << out;
}

TEST_F(DrawVerifierTest, SeveralAstronautsAreTriedTogetherEachStraightAtItsOwnColour) {
  // Each astronaut has a clear shot at its alien: only both lines together win.
  json level =
      WithSolution(LevelJson({AstronautAt("Red", "Red", -1.9f, kAstronautOnFloor),
                              AlienAt("RedTarget", "Red", 1.6f, kAlienOnFloor),
                              Platform("Shelf", 0.0f, 0.12f, 5.0f, 0.3f),
                              AstronautAt("Blue", "Blue", -1.9f, 1.0f),
                              AlienAt("BlueTarget", "Blue", 1.6f, 0.9f)}),
                   {{{"draw", "Red"}, {"points", {{-1.4, -3.1}, {0.0, -3.2}, {1.6, -3.4}}}},
                    {{"draw", "Blue"}, {"points", {{-1.4, 1.1}, {0.0, 1.0}, {1.6, 0.9}}}}});
  std::string out;
  EXPECT_EQ(Run(Write(level), out, true), kVerifyOk) << out;
  // Must be a copy: the parsed document is a temporary, and a reference into it would dangle after
  // this statement.
  const auto l = nlohmann::json::parse(out)["levels"][0];
  // Two astronauts at two aliens give 2 x 2 = 4 single lines, plus one attempt with both lines,
  // each at its own colour.
  EXPECT_EQ(l["orders"], 5) << "four single lines and the volley of both";
  EXPECT_EQ(l["winning_orders"], json::array({json::array({"draw Red", "draw Blue"})}));
  EXPECT_EQ(l["difficulty"]["pins_needed"], 2);
}

TEST_F(DrawVerifierTest, RecordedLinesMustNotRelyOnTheLevelBounds) {
  // Without a ceiling the blue line's bullet only ends by flying out of the level.
  json children = {AstronautAt("Red", "Red", -1.9f, kAstronautOnFloor),
                   AstronautAt("Blue", "Blue", 1.9f, kAstronautOnFloor),
                   Platform("Ground", 0.0f, -4.25f, 5.62f, 0.5f),
                   AlienAt("Target", "Red", 0.0f, kAlienOnFloor)};
  json toTheAlien = {{"draw", "Red"}, {"points", {{-1.4, -3.1}, {-0.7, -3.2}, {0.0, -3.4}}}};
  json upAndOut = {{"draw", "Blue"}, {"points", {{1.9, -2.0}, {1.9, 0.0}}}};
  std::string out;
  // With the red line alone the level passes, which shows that the failure below comes from the
  // added blue line.
  EXPECT_EQ(Run(Write(WithSolution(LevelJson(children, false), {toTheAlien})), out), kVerifyOk)
      << out;
  // The red line is still recorded, after the blue one, so killing the alien is not enough when a
  // bullet leaves the level.
  EXPECT_EQ(Run(Write(WithSolution(LevelJson(children, false), {upAndOut, toTheAlien})), out),
            kVerifyFailed)
      << out;
  EXPECT_NE(out.find(DrawLevelPlayer::kOutOfBoundsReason), std::string::npos) << out;
}

}  // namespace
}  // namespace pq::draw_test
