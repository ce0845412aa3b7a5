/*
 * Checks which packs and pets count as locked, what the source lists hand out, and what an unlock
 * stores and reports. Tests that need a running game build their own `Game`, which fills the
 * preferences before loading the first scene; they then compare the managers' lists with the
 * stored strings. The parsing test calls the static list functions alone and needs no game.
 */
#include "accessories/accessories_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "platform/engine/runtime.h"
#include "support/scenario.h"

namespace pq::testing {
namespace {

using List = std::vector<int>;

/// The shipped first scene after start-up, on a store that already holds `packStr` and
/// `petStr` (as after an earlier run).
struct Game {
  // The preferences go in before "Boot" is loaded, so start-up already finds them; the frames let
  // it run before a test looks at the managers.
  explicit Game(const std::string& packStr = "", const std::string& petStr = "") : s(ScenarioOptions{}) {
    s.SetPref(ConsString::ClearData, 1);
    s.SetPref(ConsString::SetupDataDefault, 1);
    s.SetPref(ConsString::PackStr, packStr);
    s.SetPref(ConsString::PetStr, petStr);
    s.Load("Boot");
    s.Frames(3);
  }
  AccessoriesManager& Manager() { return *AccessoriesManager::Instance(); }
  GameDataManager& Data() { return *GameDataManager::Instance(); }
  Scenario s;
};

/// Every source list, in the order the manager builds them.
std::vector<List> Sources(const AccessoriesManager& m) {
  // The first test pairs this order by index with its array of configuration strings, so the two
  // must change together.
  return {m.lstPackRoom, m.lstPackWheel, m.lstPackGamePlay, m.lstPackDice, m.lstPackDailyReward};
}

bool Contains(const List& list, int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

TEST(AccessoriesManagerTest, AFreshProfileLacksEveryPackButTheDefaultLook) {
  Game g;
  ASSERT_NE(AccessoriesManager::Instance(), nullptr);
  AccessoriesManager& m = g.Manager();
  const size_t packs = g.Data().packScriptable.lstAccessoriesSpr.size();
  // With a single pack the wanted list would be empty and the comparison below would prove little.
  ASSERT_GT(packs, 1u);
  List want;
  // Starts at 1 because pack 0, the default look, is not locked: four packs would give 1, 2, 3.
  for (int i = 1; i < static_cast<int>(packs); ++i) want.push_back(i);
  EXPECT_EQ(m.lstPackLock, want);
  EXPECT_EQ(m.lstPetLock.size(), g.Data().petScriptable.lstPetData.size());
  EXPECT_EQ(m.lstPetLock.front(), 0);  // pet 0 starts locked too
  const std::string configs[] = {m.lstPackRoomStr, m.lstPackWheelStr, m.lstPackGamePlayStr,
                                 m.lstPackDiceStr, m.lstPackDailyRewardStr};
  std::vector<List> sources = Sources(m);
  for (size_t i = 0; i < sources.size(); ++i) {
    List parsed;
    EXPECT_TRUE(AccessoriesManager::ParsePackList(configs[i], parsed)) << configs[i];
    if (configs[i] == m.lstPackGamePlayStr) {
      // The home screen's shop has shuffled it and kept its three reserved packs back.
      List all = sources[i];
      for (const char* key : {"indexPack1", "indexPack2", "indexPack3"})
        all.push_back(g.s.PrefInt(key));
      // Sorting both sides takes the shuffle out of the comparison, yet a missing or repeated pack
      // still fails it.
      std::sort(all.begin(), all.end());
      std::sort(parsed.begin(), parsed.end());
      EXPECT_EQ(all, parsed) << configs[i];
    } else {
      EXPECT_EQ(sources[i], parsed) << configs[i];
    }
    EXPECT_FALSE(sources[i].empty()) << "source " << i << " hands out nothing";
    // Pack 0 is owned from the start, so no source may offer it.
    EXPECT_FALSE(Contains(sources[i], 0));
  }
  // The shipped sources hand out distinct packs.
  for (size_t i = 0; i < sources.size(); ++i)
    for (size_t j = i + 1; j < sources.size(); ++j)
      for (int p : sources[i]) EXPECT_FALSE(Contains(sources[j], p)) << "pack " << p;
}

TEST(AccessoriesManagerTest, UnlocksAreStoredInOrderAndSurviveARestart) {
  {
    // The inner scope ends this game before the next one is built.
    Game g;
    AccessoriesManager& m = g.Manager();
    const int worn = GameDataManager::CurPack();
    m.UnlockPack(5);
    EXPECT_EQ(g.s.PrefString(ConsString::PackStr), "5");
    m.UnlockPack(9);
    EXPECT_EQ(g.s.PrefString(ConsString::PackStr), "5+9");
    EXPECT_EQ(g.Data().lstPackUnlock, (List{5, 9}));
    EXPECT_EQ(GameDataManager::CurPack(), worn);  // wearing it is the caller's choice
    // Pet 2 goes before pet 0 to show that the string keeps the order of unlocking, not numeric
    // order.
    m.UnlockPet(2);
    m.UnlockPet(0);
    EXPECT_EQ(g.s.PrefString(ConsString::PetStr), "2+0");
  }
  // The restart is played by handing the strings checked above to a new game.
  Game again("5+9", "2+0");
  AccessoriesManager& m = again.Manager();
  EXPECT_EQ(again.Data().lstPackUnlock, (List{5, 9}));
  EXPECT_FALSE(Contains(m.lstPackLock, 5));
  EXPECT_FALSE(Contains(m.lstPackLock, 9));
  // Pack 6 was not stored; finding it locked rules out a list that is merely empty.
  EXPECT_TRUE(Contains(m.lstPackLock, 6));
  EXPECT_FALSE(Contains(m.lstPetLock, 2));
  EXPECT_FALSE(Contains(m.lstPetLock, 0));
  EXPECT_TRUE(Contains(m.lstPetLock, 1));
  for (const List& source : Sources(m)) {
    EXPECT_FALSE(Contains(source, 5));
    EXPECT_FALSE(Contains(source, 9));
  }
}

TEST(AccessoriesManagerTest, SourceListsKeepTheirOrderWithoutRepeatsOrOwnedPacks) {
  struct Case {
    const char* config;
    List owned;
    List want;
  };
  // In the first row the second 4 is a repeat, leaving 4, 2, 7; owning 2 then leaves 4, 7. Owning
  // all three, in whatever order, leaves nothing, and owning a pack the configuration lacks
  // changes nothing.
  const Case cases[] = {
      {"4,2,4,7", {}, {4, 2, 7}},
      {"4,2,4,7", {2}, {4, 7}},
      {"4,2,4,7", {7, 4, 2}, {}},
      {"12", {3}, {12}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccessoriesManager::SourceList(c.config, c.owned), c.want) << c.config;
  List out;
  // An empty text, an empty entry, a space, a letter and a trailing comma must each fail the whole
  // parse.
  for (const char* bad : {"", "1,,2", "1, 2", "3,x", "4,"})
    EXPECT_FALSE(AccessoriesManager::ParsePackList(bad, out)) << '"' << bad << '"';
}

TEST(AccessoriesManagerTest, AnUnlockRebuildsEverySourceFromItsConfiguration) {
  Game g;
  AccessoriesManager& m = g.Manager();
  // One pack in two sources, and a caller's removals from the GamePlay list.
  m.lstPackRoomStr = "4,2,4,7";
  m.lstPackGamePlayStr = "2,11,12,13";
  // Nothing is owned yet, so this builds the lists from the new strings with only the repeated 4
  // dropped.
  m.SetupDataPack();
  EXPECT_EQ(m.lstPackRoom, (List{4, 2, 7}));
  // Cuts the list from 2, 11, 12, 13 down to 2. Unlocking 2 removes that one as well, so 11, 12
  // and 13 can only come back from the configuration.
  m.lstPackGamePlay.erase(m.lstPackGamePlay.begin() + 1, m.lstPackGamePlay.end());
  m.UnlockPack(2);
  EXPECT_EQ(m.lstPackRoom, (List{4, 7}));
  EXPECT_EQ(m.lstPackGamePlay, (List{11, 12, 13}));  // the removed ones are back
  // A pet unlock touches no source list.
  const std::vector<List> before = Sources(m);
  m.UnlockPet(3);
  EXPECT_EQ(Sources(m), before);
}

TEST(AccessoriesManagerTest, TheFiveOutfitMilestoneIsLoggedOnceAtTheFifthPack) {
  Game g;
  AccessoriesManager& m = g.Manager();
  // Counts over the events recorded so far, so each call gives a running total.
  auto milestones = [&] {
    int n = 0;
    for (const auto& e : g.s.Events())
      if (e.name == "Feature_selected_unlock_outfit_5") ++n;
    return n;
  };
  // The number of unlocks counts, not the pack's number: pack 5 is only the third here and logs
  // nothing, while pack 7 is the fifth.
  for (int pack : {3, 4, 5, 6}) m.UnlockPack(pack);
  EXPECT_EQ(milestones(), 0);
  m.UnlockPack(7);
  EXPECT_EQ(milestones(), 1);
  // A sixth unlock must not log again, which tells reaching five from having at least five.
  m.UnlockPack(8);
  EXPECT_EQ(milestones(), 1);
}

TEST(AccessoriesManagerTest, AGrantOnTheHomeScreenLeavesTheUnlockToTheShop) {
  Game g;
  // Gives the game time to get from "Boot" to the home scene, whose shop has to answer the event.
  g.s.Wait(1.0);
  ASSERT_EQ(g.s.Scene(), ConsString::MainHome);
  // -1 is no pack number, so it stands for "nothing announced".
  int announced = -1;
  g.s.runtime().dispatcher.AddListener(ConsString::EventInitPack,
                                       [&](const EventData& d) { announced = d.first; });
  AccessoriesManager::GrantPack(12);
  EXPECT_EQ(announced, 12);
  EXPECT_EQ(GameDataManager::CurPack(), 12);
  // The home screen's accessories shop answers the event with the unlock.
  EXPECT_FALSE(Contains(g.Manager().lstPackLock, 12));
  EXPECT_EQ(g.s.PrefString(ConsString::PackStr), "12");

  // In a level scene the grant unlocks at once.
  g.s.Load(ConsString::MainGame);
  // Reset so that the 12 announced earlier cannot hide whether this grant sends the event.
  announced = -1;
  g.s.runtime().dispatcher.AddListener(ConsString::EventInitPack,
                                       [&](const EventData& d) { announced = d.first; });
  AccessoriesManager::GrantPack(13);
  EXPECT_EQ(announced, -1);
  EXPECT_EQ(GameDataManager::CurPack(), 13);
  // Pack 12 is still there from the home screen grant, so the level scene's unlock adds to the
  // same stored string.
  EXPECT_EQ(g.s.PrefString(ConsString::PackStr), "12+13");
  EXPECT_FALSE(Contains(g.Manager().lstPackLock, 13));
}

}  // namespace
}  // namespace pq::testing
