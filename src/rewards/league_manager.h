#pragma once

#include "core/player_data_records.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <optional>
#include <string>
#include <vector>

namespace pq {

struct DateTime;
class GameObject;
class UserLeague;

/// The league of the home screen: a list of 30 rows, the player ("You") against 29 generated
/// opponents, sorted by points, each rank worth (30 − rank) × 100 coins. A league belongs to
/// the day it started; the first home visit on a later day offers the finished league's reward
/// in "PopupReward" (when it is worth anything), and once it is taken a new league starts.
///
/// Every home visit loads today's league (or generates one), adds the wins counted in
/// `Common::LeagueScore` to the player, and opens the list by itself 0.5 s later once 14 wins
/// are counted. Opening the list after it has been closed for 30 minutes lets every opponent
/// gain 0 to 2 points. While the player's row is scrolled out of view, a copy of it stays
/// pinned at the top or bottom edge of the list.
///
/// Saved: "TimeStartLeague" (MM/dd/yyyy), "ListUserLeague" (the rows as JSON), "TimeCloseLeague"
/// (MM/dd/yyyy HH:mm:ss), "LeagueReward" (the player's reward as of the last look at the list).
/// A saved league that cannot be read is kept under "ListUserLeagueUnreadable", logged once,
/// and replaced by a new one; a saved date that cannot be read counts as its default.
///
/// Nodes, found by name under its object: "LeaguePanel", "WarpList", "PopupReward",
/// "ContentTxt", "ReceiveRewardBtn", "CloseBtn", "UserLeagueBottom", "UserLeagueTop",
/// "BottomUserLeague", "TopUserLeague"; the home node "LockLeague" anywhere in the scene.
/// Template: "League/UserLeague" (a row).
///
/// Content: {"type": "LeagueManager", "lstNameStr": "Name1,Name2,..."}: at least 29 names.
class LeagueManager final : public Component {
 public:
  /// Seconds after the home screen starts before the league may open by itself.
  static constexpr double kAppearDelay = 0.5;
  /// The list's scale when open (it is laid out at two thirds of the screen).
  static constexpr float kPanelScale = 1.5f;
  static constexpr float kPanelOvershoot = 1.65f;
  /// Where a saved league that could not be read is kept.
  static constexpr const char* kUnreadableKey = "ListUserLeagueUnreadable";

  /// Content: the opponent names, separated by ",".
  std::string lstNameStr;

  /// Opens the list when 14 wins are counted, and starts the count again.
  void CheckLeagueAppear();
  /// Opens the list ("EventShowLeague").
  void ShowLeague();
  /// "CloseBtn": remembers when, hides the list.
  void CloseLeague();
  /// "ReceiveRewardBtn": pays the finished league's reward, then starts today's league.
  void ReceiveReward();

  /// The league as it stands (sorted after every load and opening).
  const ListUserData& League() const { return _league; }
  /// The rows of the list as last opened, in rank order.
  const std::vector<Handle<UserLeague>>& Rows() const { return _rows; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindNodes();
  void WireButtons();
  /// Today's league: the saved one, or a new one; then the player's wins.
  void SetupDataFake();
  /// Reads the saved league; false (set aside, logged) when it is not a whole league.
  bool LoadSaved();
  void GenerateLeague();
  void AddPlayerWins();
  void Save();
  void CheckReward();
  void BuildRows();
  void UpdatePinnedRows();
  DateTime Now() const;
  std::string Today() const;

  ListUserData _league;
  /// The finished league's reward waits to be taken; today's league starts after it.
  bool _rewardPending = false;
  std::vector<Handle<UserLeague>> _rows;
  Handle<UserLeague> _playerRow;
  Handle<GameObject> _panel, _warpList, _popupReward, _contentTxt, _rowBottom, _rowTop;
  Handle<GameObject> _markerBottom, _markerTop;
  std::optional<ListenerId> _showListener;
};

}  // namespace pq
