#pragma once

#include "core/player_data_records.h"

#include <string>
#include <vector>

namespace pq {

class Random;

/// The league's rules on its rows, apart from any screen: how a league is generated, how the
/// opponents grow after a break, and what each rank is worth. The rows are the 29 opponents and
/// the player, whose row is the one named exactly "You".
namespace league {

/// Rows of a league: 29 opponents and the player.
inline constexpr int kRows = 30;
inline constexpr int kOpponents = kRows - 1;
/// The name that marks the player's row.
inline constexpr const char* kPlayerName = "You";
/// An opponent's avatar is a pack index below this.
inline constexpr int kAvatarPacks = 30;
/// Points of the last row of a new league; each row above it has 3 to 7 more.
inline constexpr int kStartScore = 1;
inline constexpr int kStepMin = 3;
inline constexpr int kStepMax = 7;
/// Points an opponent may gain at an opening after a break (0, 1 or 2).
inline constexpr int kGrowthMax = 2;
/// Minutes the list must have been closed for the opponents to grow.
inline constexpr double kGrowthBreakMinutes = 30.0;
/// Coins one rank is worth more than the rank below it; the last rank is worth nothing.
inline constexpr int kRewardStep = 100;

/// The opponent names of the comma-separated content list, in order; blanks around a name are
/// dropped, empty pieces skipped.
std::vector<std::string> SplitNames(const std::string& lstNameStr);

/// A new league from names already shuffled: the first 29 as opponents in that order, then
/// "You". Walking up from "You": points 1, then 3 to 7 more per row; rewards 0, 100, 200, …;
/// avatars `curPack` for the player and a random pack 0..29 for everyone else. Fewer than 29
/// names gives fewer opponents (content guarantees enough).
ListUserData Generate(const std::vector<std::string>& shuffledNames, int curPack, Random& random);

/// Every opponent gains 0, 1 or 2 points; the player's row is left alone.
void GrowOpponents(ListUserData& league, Random& random);

/// Highest points first. Rows with equal points keep no particular order.
void SortByScore(ListUserData& league);

/// Walking from the last row up: rewards 0, 100, 200, … (rank k of 30 gets (30 − k) × 100).
void RewardByRank(ListUserData& league);

/// Coins rank `rank` (1-based) of a league of `rows` rows is worth.
constexpr int RewardOfRank(int rank, int rows = kRows) { return (rows - rank) * kRewardStep; }

/// The player's row, or null when the league has none.
UserData* FindPlayer(ListUserData& league);
/// The player's 1-based rank in list order, or 0 when the league has none.
int PlayerRank(const ListUserData& league);

/// Whether stored rows can be a league: 30 rows, exactly one of them "You".
bool IsWhole(const ListUserData& league);

}  // namespace league
}  // namespace pq
