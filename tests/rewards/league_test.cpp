// The league of the home screen: its list, the opponents' growth, the automatic opening, the
// pinned rows and the reward of a finished league, driven with the game's clock.
#include "core/common.h"
#include "core/encodings/league_list_codec.h"
#include "core/game_data_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/home_rewards_fixture.h"
#include "rewards/league_manager.h"
#include "rewards/league_rows.h"
#include "rewards/user_league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pq::rewards_test {
namespace {

// Drives the league through home visits at chosen times and reads the result from the popup's
// nodes, the manager's rows and the saved values. A test either keeps the generated league or
// saves a prepared one before a visit; the visit then loads it, adds the counted wins and may open
// the list. Looking at the list stores the reward of the current rank, and a visit on a later day
// offers that reward and starts a new league. Helpers find rows by name where growth or wins can
// change the order.
constexpr const char* kRoot = "LeagueCanvas";

/// A league with the player's points at `you` among opponents of 200, 150, 50, 49, 48, ….
ListUserData LeagueWithPlayerAt(int you) {
  // Two leaders, 27 rivals at 50 down to 24 points and the player make the 30 rows a league needs.
  // The player is appended last whatever the points, so a test that expects another rank relies on
  // the game sorting the rows.
  ListUserData league;
  league.lstUserData.push_back({"Amara", 3, 200, 0});
  league.lstUserData.push_back({"Kenji", 4, 150, 0});
  for (int i = 0; i < 27; ++i)
    league.lstUserData.push_back({"Rival" + std::to_string(i), 1, 50 - i, 0});
  league.lstUserData.push_back({"You", -1, you, 0});
  return league;
}

class LeagueTest : public testing::RewardsScenario {
 protected:
  // The other reward popups stay closed: today's daily reward is taken, the welcome-back
  // pause starts again.
  void BeforeVisit() override {
    h.s.SetPref("DayReceiveDailyReward", FormatDate(h.s.GetClock()->Now()));
    h.s.SetPref("TimeCloseCheckRewardTimeLogin", "");
  }
  LeagueManager* League() { return h.s.runtime().FindObjectOfType<LeagueManager>(true); }
  void OpenList() {
    // The event opens the list even while the league button is locked, as it is on a fresh
    // profile; the wait lets the panel grow to full size.
    h.s.Run("send-event EventShowLeague\n");
    h.s.Wait(0.7);
  }
  void CloseList() { Tap(kRoot, "CloseBtn"); }
  std::vector<int> Scores() {
    std::vector<int> scores;
    for (const UserData& row : League()->League().lstUserData) scores.push_back(row.leagueScore);
    return scores;
  }
  /// Points by name, so rows that changed places compare.
  int ScoreOf(const std::string& name) {
    for (const UserData& row : League()->League().lstUserData)
      if (row.name == name) return row.leagueScore;
    // A missing name gives -1, which differs from the scores the tests expect.
    return -1;
  }
  std::string TextOf(GameObject* row, const char* node) {
    GameObject* n = row ? row->FindDeep(node) : nullptr;
    Text* text = n ? n->GetComponent<Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  /// Saves a league while no home screen is open (the home screen saves its own on leaving).
  void SaveLeague(const ListUserData& league, const std::string& day) {
    // The scene has to change before the values are written, or leaving the home screen would
    // overwrite the prepared league.
    h.s.runtime().OpenEmptyScene("Away");
    h.s.SetPref("ListUserLeague", FormatLeagueList(league));
    h.s.SetPref("TimeStartLeague", day);
  }
  bool BottomPinned() { return Shown(kRoot, "UserLeagueBottom"); }
  bool TopPinned() { return Shown(kRoot, "UserLeagueTop"); }
  /// Swipes the list `times` times with a finger, up (the rows follow it up) or down.
  void SwipeList(bool up, int times) {
    GameObject* view = Node(kRoot, "WarpView");
    ASSERT_NE(view, nullptr);
    const Vec2 at = view->GetComponent<RectTransform>()->ScreenCenter();
    const float reach = up ? -200.0f : 200.0f;  // screen pixels, y down
    for (int swipe = 0; swipe < times; ++swipe) {
      // For an upward swipe reach is -200, so the finger goes down 200 pixels below the centre and
      // ends 200 above it, in ten moves of 40 pixels.
      h.s.PressScreen(at.x, at.y - reach);
      for (int step = 1; step <= 10; ++step)
        h.s.MoveScreen(at.x, at.y - reach + 2.0f * reach * static_cast<float>(step) / 10.0f);
      h.s.Release();
    }
    h.s.Frames(2);
  }
};

TEST_F(LeagueTest, AFreshProfileHasTodaysLeagueWithThePlayerLastOnOnePoint) {
  // No visit is made here: the fixture's own start of the game has already created the league.
  const std::string today = FormatDate(h.s.GetClock()->Now());
  EXPECT_EQ(h.s.PrefString("TimeStartLeague"), today);
  const ListUserData saved = ParseLeagueList(h.s.PrefString("ListUserLeague"));
  ASSERT_EQ(saved.lstUserData.size(), 30u);
  EXPECT_EQ(saved.lstUserData.back(), (UserData{"You", -1, 1, 0}));
  // The default of -1 tells a stored 0 from a value that was not saved at all.
  EXPECT_EQ(h.s.PrefInt("LeagueReward", -1), 0);
  EXPECT_FALSE(Shown(kRoot, "PopupReward"));
  EXPECT_FALSE(Shown(kRoot, "LeaguePanel"));
  EXPECT_TRUE(Shown("HomeCanvas", "LockLeague")) << "the league opens at level 14";
  std::set<std::string> names;
  for (const UserData& row : saved.lstUserData) names.insert(row.name);
  EXPECT_EQ(names.size(), 30u) << "29 different opponents";
}

TEST_F(LeagueTest, OpponentsGrowOnlyWhenTheListWasClosedForHalfAnHour) {
  VisitAt("2026-03-07 10:00:00", false);
  OpenList();
  CloseList();
  const std::vector<int> before = Scores();
  // 29 minutes after the close at 10:00, one short of the half hour.
  At("2026-03-07 10:29:00");
  OpenList();
  EXPECT_EQ(Scores(), before) << "29 minutes";
  CloseList();
  // Growth can make rows change places, so scores are kept with their names and looked up again by
  // name.
  std::vector<std::pair<std::string, int>> named;
  for (const UserData& row : League()->League().lstUserData)
    named.emplace_back(row.name, row.leagueScore);
  // The close at 10:29 restarted the pause, so this is 30 minutes later, counted from there and
  // not from 10:00.
  At("2026-03-07 10:59:00");
  OpenList();
  int grown = 0;
  for (const auto& [name, score] : named) {
    const int gain = ScoreOf(name) - score;
    if (name == "You") {
      EXPECT_EQ(gain, 0);
    } else {
      EXPECT_TRUE(gain >= 0 && gain <= 2) << name << " gained " << gain;
      grown += gain;
    }
  }
  // A single opponent may gain 0, so only the sum over all 29 is expected to rise.
  EXPECT_GT(grown, 0);
  // Opening the list at 10:59 leaves the stored moment alone; it is still that of the last close.
  EXPECT_EQ(h.s.PrefString("TimeCloseLeague"), "03/07/2026 10:29:00");
}

TEST_F(LeagueTest, FourteenWinsOpenTheListHalfASecondAfterTheHomeScreenAndStartTheCountAgain) {
  // The visit is spelled out because VisitAt waits 0.7 s, which would skip past the moment of
  // opening. The checks fall at 0.4 s and 0.55 s, either side of half a second.
  At("2026-03-07 10:00:00");
  BeforeVisit();
  Common::LeagueScore() = 14;
  h.Reopen();
  h.s.Wait(0.4);
  EXPECT_FALSE(Shown(kRoot, "LeaguePanel"));
  h.s.Wait(0.15);
  EXPECT_TRUE(Shown(kRoot, "LeaguePanel"));
  EXPECT_EQ(Common::LeagueScore(), 0);
  // The fresh player's 1 point plus 14 wins.
  EXPECT_EQ(ScoreOf("You"), 15);
  h.s.Wait(0.7);
  EXPECT_FLOAT_EQ(Node(kRoot, "LeaguePanel")->transform.localScale.x, 1.5f);
  Common::LeagueScore() = 13;
  h.Reopen();
  h.s.Wait(0.7);
  EXPECT_FALSE(Shown(kRoot, "LeaguePanel")) << "13 wins";
  // 15 + 13 = 28: the wins are added even though 13 are too few to open the list.
  EXPECT_EQ(ScoreOf("You"), 28) << "every visit adds the wins counted";
}

TEST_F(LeagueTest, TheThirdPlaceShowsItsRewardOnItsRowAndThePinnedRows) {
  // The start day is the day of the visit, so the saved league goes on and is not replaced by a
  // new one. 120 points lie between 150 and 50, which makes the player third.
  SaveLeague(LeagueWithPlayerAt(120), "03/07/2026");
  VisitAt("2026-03-07 10:00:00", false);
  OpenList();
  const auto& rows = League()->Rows();
  ASSERT_EQ(rows.size(), 30u);
  GameObject* third = rows[2]->gameObject();
  EXPECT_EQ(TextOf(third, "NameTxt"), "You");
  EXPECT_EQ(TextOf(third, "RankTxt"), "3");
  // Third of 30 earns (30 - 3) * 100 = 2700.
  EXPECT_EQ(TextOf(third, "RewardTxt"), "2700");
  EXPECT_EQ(TextOf(third, "PointLeagueTxt"), "120");
  EXPECT_EQ(third->FindDeep("BgImg")->GetComponent<Image>()->color, UserLeague::kPlayerColor);
  EXPECT_EQ(TextOf(rows[0]->gameObject(), "RewardTxt"), "2900");
  EXPECT_EQ(TextOf(rows[29]->gameObject(), "RewardTxt"), "0");
  EXPECT_EQ(TextOf(Node(kRoot, "UserLeagueBottom"), "RewardTxt"), "2700");
  EXPECT_EQ(h.s.PrefInt("LeagueReward"), 2700) << "remembered as of this look at the list";
  h.s.Run("send-event EventInitPack 5\n");  // a pack worn while the list is open
  // The player's avatar is -1, meaning the pack worn, so the row has to change its picture with
  // the event and without being reopened.
  EXPECT_EQ(third->FindDeep("AvatarImg")->GetComponent<Image>()->picture,
            GameDataManager::Instance()->GetSpritePack(5));
}

TEST_F(LeagueTest, ThePlayersRowIsPinnedAtTheEdgeItLeftTheViewBy) {
  VisitAt("2026-03-07 10:00:00", false);
  OpenList();
  EXPECT_TRUE(BottomPinned()) << "30th, below the view";
  EXPECT_FALSE(TopPinned());
  SwipeList(true, 8);
  EXPECT_FALSE(BottomPinned()) << "scrolled into view";
  EXPECT_FALSE(TopPinned());
  CloseList();

  // With 500 points the player beats the leader's 200 and starts at the top, so the same upward
  // swipes now push the row out over the upper edge.
  SaveLeague(LeagueWithPlayerAt(500), "03/07/2026");
  VisitAt("2026-03-07 10:05:00", false);
  OpenList();
  EXPECT_FALSE(TopPinned()) << "1st, in view";
  EXPECT_FALSE(BottomPinned());
  SwipeList(true, 8);
  EXPECT_TRUE(TopPinned()) << "scrolled above the view";
  EXPECT_EQ(TextOf(Node(kRoot, "UserLeagueTop"), "RankTxt"), "1");
  SwipeList(false, 8);
  EXPECT_FALSE(TopPinned());
}

TEST_F(LeagueTest, AFinishedLeaguesRewardIsOfferedTheNextDayAndPaidOnce) {
  VisitAt("2026-03-07 10:00:00", false);
  // 14 wins do two things: they lift the player to 15 points, past a lowest opponent generated at
  // 4 to 8, and they open the list, which stores the reward.
  Common::LeagueScore() = 14;  // the player climbs and looks at the list
  VisitAt("2026-03-07 12:00:00", false);
  const int reward = h.s.PrefInt("LeagueReward");
  ASSERT_GT(reward, 0);
  EXPECT_EQ(reward, league::RewardOfRank(league::PlayerRank(League()->League())));
  VisitAt("2026-03-07 18:00:00", false);
  EXPECT_FALSE(Shown(kRoot, "PopupReward")) << "the league runs all day";

  VisitAt("2026-03-08 09:00:00", false);
  ASSERT_TRUE(Shown(kRoot, "PopupReward"));
  EXPECT_EQ(TextOf(Node(kRoot, "PopupReward"), "ContentTxt"),
            "The reward for the league is " + std::to_string(reward) + " coin");
  // Read before the tap, so the later checks measure just this payment.
  const int coins = GameDataManager::Coin();
  Tap(kRoot, "ReceiveRewardBtn");
  EXPECT_EQ(GameDataManager::Coin(), coins + reward);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"coin +" + std::to_string(reward)}));
  EXPECT_FALSE(Shown(kRoot, "PopupReward"));
  EXPECT_EQ(h.s.PrefString("TimeStartLeague"), "03/08/2026");
  EXPECT_EQ(h.s.PrefInt("LeagueReward", -1), 0);
  EXPECT_EQ(ScoreOf("You"), 1) << "a new league";

  // No visit from here on opens the list, so the stored reward stays 0 and the next day's change
  // of league has nothing to offer.
  VisitAt("2026-03-08 10:00:00", false);
  VisitAt("2026-03-09 10:00:00", false);
  EXPECT_FALSE(Shown(kRoot, "PopupReward")) << "paid once; nothing won since";
  EXPECT_EQ(GameDataManager::Coin(), coins + reward);
  EXPECT_EQ(h.s.PrefString("TimeStartLeague"), "03/09/2026");
}

TEST_F(LeagueTest, ASavedLeagueThatCannotBeReadIsKeptAsideAndReplaced) {
  for (const std::string& saved :
       {std::string("{not json"), FormatLeagueList(ListUserData{{{"You", -1, 1, 0}}})}) {
    SCOPED_TRACE(saved);
    // Cleared in each round so that the second cannot pass on the first one's message.
    h.s.runtime().log.ClearRecent();
    SaveLeague(ListUserData{}, "03/07/2026");
    // Replaces the empty list just saved; the call above serves to leave the home screen and set
    // the start day.
    h.s.SetPref("ListUserLeague", saved);
    VisitAt("2026-03-07 10:00:00", false);
    EXPECT_EQ(League()->League().lstUserData.size(), 30u);
    EXPECT_EQ(h.s.PrefString(LeagueManager::kUnreadableKey), saved);
    EXPECT_TRUE(league::IsWhole(ParseLeagueList(h.s.PrefString("ListUserLeague"))));
    EXPECT_TRUE(h.s.runtime().log.Contains("the saved league cannot be read"));
  }
  // The rows are whole here and only the day is bad, so the 900 waiting must not be offered and
  // today becomes the start day.
  SaveLeague(LeagueWithPlayerAt(5), "yesterday");  // a start day that is no date: no league yet
  h.s.SetPref("LeagueReward", 900);
  VisitAt("2026-03-07 11:00:00", false);
  EXPECT_FALSE(Shown(kRoot, "PopupReward"));
  EXPECT_EQ(h.s.PrefString("TimeStartLeague"), "03/07/2026");
}

TEST_F(LeagueTest, TheLeagueOpensFromLevelFourteenOfEitherMode) {
  // Only this one mode's level is raised, which must be enough to remove the lock.
  h.s.SetPref("LockLevelDraw", 14);
  VisitAt("2026-03-07 10:00:00", false);
  EXPECT_FALSE(Shown("HomeCanvas", "LockLeague"));
  h.s.Run("tap-node LeagueBtn\n");
  h.s.Wait(0.7);
  EXPECT_TRUE(Shown(kRoot, "LeaguePanel"));
}

}  // namespace
}  // namespace pq::rewards_test
