// The league's rules on its rows: generation, growth and the reward of each rank.
#include "rewards/league_rows.h"

#include "core/encodings/league_list_codec.h"
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

// Checks the league rules directly on row data, with no game running. Most tests generate a league
// from the numbered names made here, change it and compare scores, names or rewards. The player is
// the row named "You", which generation puts last. Rewards follow a row's position, so scores that
// change need a sort before the rewards are given out again.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Name" + std::to_string(i));
  return names;
}

TEST(LeagueRows, AGeneratedLeagueClimbsThreeToSevenPointsARowAboveTheOnePointPlayer) {
  int lowestTop = 1000, highestTop = 0;
  // Each seed gives one repeatable league, and 400 of them show both the limits and the spread of
  // the random steps.
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    Random random;
    random.Seed(seed);
    const ListUserData league = league::Generate(Names(40), -1, random);
    ASSERT_EQ(league.lstUserData.size(), 30u);
    const UserData& you = league.lstUserData.back();
    EXPECT_EQ(you.name, "You");
    EXPECT_EQ(you.leagueScore, 1);
    EXPECT_EQ(you.curReward, 0);
    EXPECT_EQ(you.avatar, -1) << "the pack worn, none here";
    // The row above the player is one step up from 1 point: 1 + 3 = 4 to 1 + 7 = 8.
    const int aboveYou = league.lstUserData[28].leagueScore;
    EXPECT_TRUE(aboveYou >= 4 && aboveYou <= 8) << aboveYou;
    for (size_t i = 0; i + 1 < league.lstUserData.size(); ++i) {
      const UserData& row = league.lstUserData[i];
      const int step = row.leagueScore - league.lstUserData[i + 1].leagueScore;
      EXPECT_TRUE(step >= 3 && step <= 7) << step;
      EXPECT_EQ(row.name, "Name" + std::to_string(i)) << "the first 29 names in order";
      EXPECT_TRUE(row.avatar >= 0 && row.avatar <= 29) << row.avatar;
      // The first row gets 29 * 100 = 2900, the row just above the player 100.
      EXPECT_EQ(row.curReward, (29 - static_cast<int>(i)) * 100);
    }
    lowestTop = std::min(lowestTop, league.lstUserData.front().leagueScore);
    highestTop = std::max(highestTop, league.lstUserData.front().leagueScore);
  }
  // There are 29 steps above the player's 1 point, so the top lies between 1 + 29 * 3 = 88 and 1 +
  // 29 * 7 = 204.
  EXPECT_GE(lowestTop, 88);
  EXPECT_LE(highestTop, 204);
  // With an average step of 5 the top would be 146; the extremes must lie more than 16 points to
  // either side.
  EXPECT_LT(lowestTop, 130) << "the draws spread";
  EXPECT_GT(highestTop, 162);
}

TEST(LeagueRows, TheFreshPlayerRowIsSavedExactlyAsTheGameAlwaysHas) {
  Random random;
  const ListUserData league = league::Generate(Names(29), -1, random);
  const std::string saved = FormatLeagueList(league);
  const std::string you = R"({"name":"You","avatar":-1,"leagueScore":1,"curReward":0}]})";
  // Comparing the end of the text fixes the key order and the number format as well as the values.
  EXPECT_EQ(saved.substr(saved.size() - you.size()), you);
  EXPECT_TRUE(league::IsWhole(ParseLeagueList(saved)));
}

TEST(LeagueRows, GrowthGivesEveryOpponentZeroToTwoAndLeavesThePlayerAlone) {
  Random random;
  random.Seed(7);
  const ListUserData before = league::Generate(Names(29), 4, random);
  ListUserData after = before;
  std::set<int> gains;
  for (int round = 0; round < 20; ++round) {
    ListUserData grown = after;
    league::GrowOpponents(grown, random);
    for (size_t i = 0; i < grown.lstUserData.size(); ++i) {
      // Rows are matched by index, so growth must not reorder them; sorting is a separate step.
      const int gain = grown.lstUserData[i].leagueScore - after.lstUserData[i].leagueScore;
      if (grown.lstUserData[i].name == "You") {
        EXPECT_EQ(gain, 0);
      } else {
        gains.insert(gain);
      }
    }
    after = grown;
  }
  // 20 rounds of 29 opponents make 580 draws, enough for each of the three gains to turn up.
  EXPECT_EQ(gains, (std::set<int>{0, 1, 2}));
}

TEST(LeagueRows, RanksAreWorthAHundredCoinsEachAboveTheLast) {
  Random random;
  ListUserData league = league::Generate(Names(29), -1, random);
  league.lstUserData.back().leagueScore = 1000;  // the player jumps to the top
  // Sorting comes first because the reward goes by position: the player moves from the last row to
  // the first.
  league::SortByScore(league);
  league::RewardByRank(league);
  EXPECT_EQ(league::PlayerRank(league), 1);
  EXPECT_EQ(league.lstUserData.front().curReward, 2900);
  EXPECT_EQ(league.lstUserData[2].curReward, 2700);
  EXPECT_EQ(league.lstUserData.back().curReward, 0);
  EXPECT_EQ(league::RewardOfRank(3), 2700);
  for (size_t i = 0; i + 1 < league.lstUserData.size(); ++i)
    EXPECT_GE(league.lstUserData[i].leagueScore, league.lstUserData[i + 1].leagueScore);
}

TEST(LeagueRows, TheNamesListSplitsAtCommasAndDropsBlanks) {
  EXPECT_EQ(league::SplitNames(" Amara, Kenji ,,Sofia,"),
            (std::vector<std::string>{"Amara", "Kenji", "Sofia"}));
  EXPECT_TRUE(league::SplitNames("").empty());
}

TEST(LeagueRows, OnlyThirtyRowsWithOnePlayerMakeALeague) {
  Random random;
  ListUserData league = league::Generate(Names(29), -1, random);
  EXPECT_TRUE(league::IsWhole(league));
  ListUserData twoPlayers = league;
  // The count stays at 30, so the second "You" alone must make the check fail.
  twoPlayers.lstUserData.front().name = "You";
  EXPECT_FALSE(league::IsWhole(twoPlayers));
  ListUserData short_ = league;
  // The last row is the player's, so this list lacks both a row and its player.
  short_.lstUserData.pop_back();
  EXPECT_FALSE(league::IsWhole(short_));
}

}  // namespace
}  // namespace pq::rewards_test
