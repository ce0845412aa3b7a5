#pragma once

#include "core/player_data_records.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/math.h"

#include <optional>

namespace pq {

/// One row of the league list: rank, avatar, name, points and the coins the rank is worth.
/// The player's row ("You") is gold and follows the pack he wears ("EventInitPack") while it
/// exists; an opponent shows the pack of its `avatar` (pack 0 for -1).
///
/// Nodes, found by name under the row: "AvatarImg", "NameTxt", "RewardTxt", "PointLeagueTxt",
/// "RankTxt", "BgImg". A missing node is left out.
class UserLeague final : public Component {
 public:
  /// The background of the player's row.
  static constexpr Color kPlayerColor{255.0f / 255.0f, 201.0f / 255.0f, 0.0f, 200.0f / 255.0f};

  /// Draws rank `rank` (1-based) with `data`.
  void SetupData(int rank, const UserData& data);

  bool IsPlayer() const { return _isPlayer; }
  int Rank() const { return _rank; }

  void OnDestroy() override;

 private:
  void SetAvatar(int pack);
  void StopFollowingPack();

  bool _isPlayer = false;
  int _rank = 0;
  std::optional<ListenerId> _packListener;
};

}  // namespace pq
