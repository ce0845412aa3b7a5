/*
 * Builds and updates the rows of a league in place. A new league goes from SplitNames, through a
 * shuffle by the caller, to Generate. A later opening can run GrowOpponents, SortByScore and
 * RewardByRank in that order, since growth leaves both the order and the rewards stale. Ranks are
 * list positions, so PlayerRank and the rewards mean something only on sorted rows.
 */
#include "rewards/league_rows.h"

#include "platform/engine/random.h"

#include <algorithm>

namespace pq::league {

std::vector<std::string> SplitNames(const std::string& lstNameStr) {
  std::vector<std::string> names;
  size_t start = 0;
  // The `<=` lets an empty last piece be visited and dropped: "Ann, Bob," has size 9 and gives
  // "Ann", "Bob", then an empty piece at 9, and start 10 ends the loop.
  while (start <= lstNameStr.size()) {
    size_t end = lstNameStr.find(',', start);
    // Needed for the last piece: npos + 1 wraps to 0 and would restart the scan.
    if (end == std::string::npos) end = lstNameStr.size();
    std::string piece = lstNameStr.substr(start, end - start);
    const size_t first = piece.find_first_not_of(" \t\n");
    const size_t last = piece.find_last_not_of(" \t\n");
    if (first != std::string::npos) names.push_back(piece.substr(first, last - first + 1));
    start = end + 1;
  }
  return names;
}

ListUserData Generate(const std::vector<std::string>& shuffledNames, int curPack, Random& random) {
  ListUserData league;
  const size_t opponents = std::min<size_t>(shuffledNames.size(), kOpponents);
  league.lstUserData.reserve(opponents + 1);
  for (size_t i = 0; i < opponents; ++i) league.lstUserData.push_back({shuffledNames[i]});
  league.lstUserData.push_back({kPlayerName});
  int score = kStartScore;
  int reward = 0;
  // Going from the bottom up, each step is at least 3, so scores rise strictly and the new list is
  // already sorted.
  for (auto row = league.lstUserData.rbegin(); row != league.lstUserData.rend(); ++row) {
    row->avatar = row->name == kPlayerName ? curPack : random.Range(0, kAvatarPacks);
    row->leagueScore = score;
    row->curReward = reward;
    score += random.Range(kStepMin, kStepMax + 1);
    reward += kRewardStep;
  }
  return league;
}

void GrowOpponents(ListUserData& league, Random& random) {
  for (UserData& row : league.lstUserData)
    if (row.name != kPlayerName) row.leagueScore += random.Range(0, kGrowthMax + 1);
}

// The comparison must stay strict, because std::sort requires equal rows to compare false both
// ways.
void SortByScore(ListUserData& league) {
  std::sort(league.lstUserData.begin(), league.lstUserData.end(),
            [](const UserData& a, const UserData& b) { return a.leagueScore > b.leagueScore; });
}

void RewardByRank(ListUserData& league) {
  int reward = 0;
  for (auto row = league.lstUserData.rbegin(); row != league.lstUserData.rend(); ++row) {
    row->curReward = reward;
    reward += kRewardStep;
  }
}

// The pointer refers to a slot of the vector: after a sort it may show another row, and a
// reallocation invalidates it.
UserData* FindPlayer(ListUserData& league) {
  for (UserData& row : league.lstUserData)
    if (row.name == kPlayerName) return &row;
  return nullptr;
}

int PlayerRank(const ListUserData& league) {
  for (size_t i = 0; i < league.lstUserData.size(); ++i)
    if (league.lstUserData[i].name == kPlayerName) return static_cast<int>(i) + 1;
  return 0;
}

bool IsWhole(const ListUserData& league) {
  if (league.lstUserData.size() != static_cast<size_t>(kRows)) return false;
  return std::count_if(league.lstUserData.begin(), league.lstUserData.end(),
                       [](const UserData& row) { return row.name == kPlayerName; }) == 1;
}

}  // namespace pq::league
