/*
 * Runs the game's saved-data store against a simulated device and checks both what is kept in
 * memory and what is written. A test calls Launch() to begin a session and StartStore() to bring
 * up the store, which loads on its first frame. Calling the pair again plays a later launch over
 * the same saved values. Prefs() shows the saved side, device.writes the keys written in order,
 * and EventCounter the announcements made. Values changed directly through Prefs() reach the store
 * only with the next load.
 */
#include "core/game_data_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/cons_string.h"
#include "core/game_clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/content.h"
#include "player_data_fixture.h"

namespace pq::test {
namespace {

using GDM = GameDataManager;

// The shipped room templates, in file-name order, and their item counts.
const std::vector<std::string> kShippedRoomRecords = {
    "0+0_1+0_2+0",         "0+0_1+0_2+0_3+0",         "0+0_1+0_2+0_3+0",
    "0+0_1+0_2+0_3+0_4+0", "0+0_1+0_2+0_3+0_4+0",     "0+0_1+0_2+0_3+0_4+0",
    "0+0_1+0_2+0_3+0_4+0_5+0", "0+0_1+0_2+0_3+0_4+0_5+0",
};

TEST_F(PlayerDataTest, VeryFirstLaunchWipesTheStoreAndWritesTheFirstStartValues) {
  // Both values are planted before the launch. The unknown key has to vanish and Coin has to read
  // 200 instead of 99999, which shows that old data is removed before the defaults go in.
  device.Backing().SetString("LeftByAnOldInstall", "x");
  device.Backing().SetInt("Coin", 99999);
  Launch();
  // Listening begins before the store starts, so an announcement made during the load would be
  // counted.
  EventCounter events;
  events.Listen(*rt);
  GDM* store = StartStore();

  EXPECT_FALSE(Prefs().HasKey("LeftByAnOldInstall"));
  // These two marks are what later launches find. With them set, the next start neither wipes nor
  // writes defaults again.
  EXPECT_EQ(Prefs().GetInt("ClearData"), 1);
  EXPECT_EQ(Prefs().GetInt("SetupDataDefault"), 1);
  struct IntKey {
    const char* key;
    int value;
  };
  for (auto [key, value] : std::vector<IntKey>{{"Coin", 200},
                                               {"Hammer", 0},
                                               {"Dice", 0},
                                               {"Jewels", 0},
                                               {"CurPack", -1},
                                               {"CurPet", -1},
                                               {"AmountRoomUnlock", 1},
                                               {"MusicOn", 1},
                                               {"SoundOn", 1},
                                               {"IsUnlockGameByAds", 0},
                                               {"IsOpenGameDraw", 0},
                                               {"AmountDayReward", 1},
                                               {"CurrentRoomItemId", 0},
                                               {"CurrentStepDice", 0},
                                               {"AmountViewAdsReward", 0},
                                               {"CurProgressPopupShop", 0},
                                               {"CurrentProgressAppearHammer", 0}}) {
    // The presence check and the odd default are both needed for the many keys whose value is 0,
    // as a missing key could otherwise pass for a stored zero.
    EXPECT_TRUE(Prefs().HasKey(key)) << key;
    EXPECT_EQ(Prefs().GetInt(key, -12345), value) << key;
  }
  EXPECT_TRUE(Prefs().HasKey("CurrentProgressPackGame"));
  EXPECT_TRUE(Prefs().HasKey("PackStr"));
  EXPECT_TRUE(Prefs().HasKey("PetStr"));
  // The text depends on the clock, so only its form is checked here. The exact value is tested
  // with a set clock further down.
  EXPECT_TRUE(ParseGeneral(Prefs().GetString("TimeCloseRoom")).has_value())
      << Prefs().GetString("TimeCloseRoom");

  // In memory: the values as loaded back.
  EXPECT_EQ(GDM::Coin(), 200);
  EXPECT_EQ(GDM::CurPack(), -1);
  EXPECT_EQ(GDM::CurPet(), -1);
  EXPECT_EQ(GDM::AmountRoomUnlock(), 1);
  EXPECT_TRUE(GDM::MusicOn());
  EXPECT_TRUE(GDM::SoundOn());
  EXPECT_FALSE(GDM::IsUnlockGameDrawByAds());
  EXPECT_TRUE(store->lstPackUnlock.empty());
  EXPECT_TRUE(store->lstPetUnlock.empty());

  // One progress record per room template, every item at 0 hits.
  ASSERT_EQ(store->lstRoomItem.size(), kShippedRoomRecords.size());
  // Both sizes are asserted because the loop below uses one index for the list and the expected
  // records alike.
  ASSERT_EQ(store->LstRoomData.size(), kShippedRoomRecords.size());
  for (size_t i = 0; i < kShippedRoomRecords.size(); ++i) {
    EXPECT_EQ(Prefs().GetString("RoomData" + std::to_string(i)), kShippedRoomRecords[i]);
    EXPECT_EQ(store->LstRoomData[i].IdRoom, static_cast<int>(i));
    for (const ItemRoomData& item : store->LstRoomData[i].LstItemRoomData)
      EXPECT_EQ(item.CurHammer, 0);
  }
  EXPECT_EQ(events.Total(), 0) << "the load announces nothing";
}

TEST_F(PlayerDataTest, FirstStartValuesAreWrittenInTheirFixedOrder) {
  Launch();
  StartStore();
  std::vector<std::string> expected = {
      "*", "ClearData", "SetupDataDefault", "PackStr", "PetStr", "TimeCloseRoom", "Hammer",
      "Jewels", "Dice", "MusicOn", "SoundOn", "IsUnlockGameByAds", "CurPack", "CurPet",
      "AmountRoomUnlock", "Coin", "CurrentProgressPackGame", "CurrentProgressAppearHammer",
      "CurrentStepDice", "AmountDayReward", "CurProgressPopupShop", "IsOpenGameDraw",
      "AmountViewAdsReward", "CurrentRoomItemId"};
  // The room records come last, in room order. As the whole list is compared, a key written twice
  // or out of turn fails too.
  for (size_t i = 0; i < kShippedRoomRecords.size(); ++i)
    expected.push_back("RoomData" + std::to_string(i));
  EXPECT_EQ(device.writes, expected);
}

TEST_F(PlayerDataTest, SecondLaunchWipesAndRewritesNothing) {
  Launch();
  StartStore();
  GDM::SetCoin(350);
  GDM::SetHammer(4);
  GDM::SetCurPack(7);
  GDM::SetMusicOn(false);
  // These records are changed behind the store's back, so the lists checked below can only come
  // from the second load.
  Prefs().SetString("RoomData1", "0+3_1+1_2+0_3+0");
  Prefs().SetString("RoomData2", "0+1");  // its template has gained items since
  Prefs().SetString("LockLevelHeroes", "kept");

  Launch();
  // Forgets the writes of the first session, so that what remains was written by the second start
  // alone.
  device.writes.clear();
  EventCounter events;
  events.Listen(*rt);
  GDM* store = StartStore();

  // The message reads front() only when the check fails, and then the list has an entry.
  EXPECT_TRUE(device.writes.empty()) << "first write: " << device.writes.front();
  EXPECT_EQ(Prefs().GetString("LockLevelHeroes"), "kept");
  EXPECT_EQ(GDM::Coin(), 350);
  EXPECT_EQ(GDM::Hammer(), 4);
  EXPECT_EQ(GDM::CurPack(), 7);
  EXPECT_FALSE(GDM::MusicOn());
  EXPECT_EQ(Prefs().GetString("RoomData2"), "0+1");
  EXPECT_EQ(store->LstRoomData[1].LstItemRoomData,
            (std::vector<ItemRoomData>{{0, 3}, {1, 1}, {2, 0}, {3, 0}}));
  // The short record is taken as saved: items its template has beyond it are neither added in
  // memory nor written back.
  EXPECT_EQ(store->LstRoomData[2].LstItemRoomData, (std::vector<ItemRoomData>{{0, 1}}));
  EXPECT_EQ(events.Total(), 0);
}

TEST_F(PlayerDataTest, AnEmptiedRoomRecordGetsItsDefaultAgain) {
  Launch();
  StartStore();
  // An empty record counts as missing even though the first-start marks are set. The default is
  // therefore written per room and not only on the first launch.
  Prefs().SetString("RoomData3", "");
  Launch();
  StartStore();
  EXPECT_EQ(Prefs().GetString("RoomData3"), kShippedRoomRecords[3]);
}

TEST_F(PlayerDataTest, ALaunchLoadsOnceOnItsFirstFrame) {
  Launch();
  // The store is built by hand here, because StartStore() would already have loaded it and the
  // state before the first frame couldn't be seen.
  GameObject* go = rt->CreateObject("GameData");
  auto* store = go->AddComponent<GameDataManager>();
  EXPECT_EQ(GDM::Coin(), 0) << "nothing is loaded before the first frame";
  rt->Frame(1.0f / 60.0f);
  EXPECT_EQ(GDM::Coin(), 200);
  // Changed behind the store's back: a second load, on the next frame or after the scene change,
  // would turn the coins in memory from 200 to 5.
  Prefs().SetInt("Coin", 5);
  rt->Frame(1.0f / 60.0f);
  rt->OpenEmptyScene("Other");
  rt->Frame(1.0f / 60.0f);
  EXPECT_EQ(GDM::Coin(), 200);
  EXPECT_EQ(GDM::Instance(), store) << "the store survives scene changes";
}

TEST_F(PlayerDataTest, ALaterCopyRemovesItselfBeforeLoading) {
  Launch();
  GDM* first = StartStore();
  GDM::SetCoin(10);
  // Cleared so that a load or a default written by the second copy would show up as a write.
  device.writes.clear();

  rt->OpenEmptyScene("BootAgain");
  GameObject* again = rt->CreateObject("GameDataAgain");
  again->AddComponent<GameDataManager>();
  rt->Frame(1.0f / 60.0f);

  EXPECT_EQ(GDM::Instance(), first);
  // The later copy gives way to the first and takes away only itself, so other components on the
  // same object would stay.
  EXPECT_EQ(again->GetComponent<GameDataManager>(), nullptr);
  EXPECT_NE(rt->Find("GameDataAgain"), nullptr) << "only the component goes";
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(GDM::Coin(), 10);
}

// The values are reached through static functions, so code that runs before the store exists can
// already read and save them.
TEST_F(PlayerDataTest, PropertiesWorkWithoutAnInstance) {
  Launch();
  EXPECT_EQ(GDM::Instance(), nullptr);
  GDM::SetDice(3);
  EXPECT_EQ(GDM::Dice(), 3);
  EXPECT_EQ(Prefs().GetInt("Dice"), 3);
}

TEST_F(PlayerDataTest, SettersWriteThroughAndOnlyCurrenciesAnnounce) {
  Launch();
  StartStore();
  EventCounter events;
  events.Listen(*rt);

  // Setting an unchanged value still saves and announces it, so listeners can't take the event as
  // proof of a difference.
  GDM::SetCoin(200);  // the value it already has
  EXPECT_EQ(events.counts["EventTotalCoinChange"], 1);
  EXPECT_EQ(device.writes.back(), "Coin");
  GDM::SetCoin(-50);  // never clamped
  EXPECT_EQ(Prefs().GetInt("Coin"), -50);
  GDM::SetHammer(9);
  GDM::SetDice(2);
  EXPECT_EQ(events.counts["EventTotalHammerChange"], 1);
  EXPECT_EQ(events.counts["EventTotalDiceChange"], 1);
  EXPECT_EQ(Prefs().GetInt("Hammer"), 9);
  EXPECT_EQ(Prefs().GetInt("Dice"), 2);

  // Takes the total after the coin, hammer and dice changes as the baseline. The setters that
  // follow must save without raising it.
  int before = events.Total();
  GDM::SetJewel(4);
  GDM::SetCurPet(2);
  GDM::SetPackDataStr("5+12");
  GDM::SetSoundOn(false);
  GDM::SetIsUnlockGameDrawByAds(true);
  GDM::SetIsOpenGameDraw(true);
  GDM::SetCurProgressPackGame(2.5f);
  GDM::SetCurProgressAppearHammer(3);
  GDM::SetCurProgressPopupShop(6);
  GDM::SetCurrentRoomItemId(-1);
  EXPECT_EQ(events.Total(), before);
  EXPECT_EQ(Prefs().GetInt("Jewels"), 4);
  EXPECT_EQ(Prefs().GetInt("CurPet"), 2);
  EXPECT_EQ(Prefs().GetString("PackStr"), "5+12");
  // The default of -1 keeps a missing key from passing for the stored 0.
  EXPECT_EQ(Prefs().GetInt("SoundOn", -1), 0);
  EXPECT_EQ(Prefs().GetInt("IsUnlockGameByAds"), 1);
  EXPECT_EQ(Prefs().GetInt("IsOpenGameDraw"), 1);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CurrentProgressPackGame"), 2.5f);
  EXPECT_EQ(Prefs().GetInt("CurrentProgressAppearHammer"), 3);
  EXPECT_EQ(Prefs().GetInt("CurProgressPopupShop"), 6);
  EXPECT_EQ(Prefs().GetInt("CurrentRoomItemId", 0), -1);
}

TEST_F(PlayerDataTest, JewelsAreNeverReadBack) {
  Launch();
  StartStore();
  // The setter does save jewels, but a new launch starts from 0 in memory while the saved 12 stays
  // untouched.
  GDM::SetJewel(12);
  Launch();
  StartStore();
  EXPECT_EQ(GDM::Jewel(), 0);
  EXPECT_EQ(Prefs().GetInt("Jewels"), 12);
}

TEST_F(PlayerDataTest, TestSwitchGivesHammersInMemoryOnly) {
  Launch();
  StartStore();
  // A saved amount other than 70 tells the two sides apart: after the test start memory says 70
  // and the saved value is still 3.
  GDM::SetHammer(3);
  Launch();
  EventCounter events;
  events.Listen(*rt);
  StartStore(/*isTest=*/true);

  EXPECT_EQ(GDM::Hammer(), 70);
  EXPECT_EQ(Prefs().GetInt("Hammer"), 3) << "70 is never stored by the switch";
  EXPECT_EQ(events.counts["EventTotalHammerChange"], 0);
  EXPECT_TRUE(GDM::IsUnlockGameDrawByAds());
  EXPECT_EQ(Prefs().GetInt("IsUnlockGameByAds"), 1);
  EXPECT_EQ(Prefs().GetInt("isShowIntro"), 1);

  // The gift stays in memory only until the next change. Spending 2 of the 70 goes through the
  // ordinary setter and saves 68.
  GDM::SetHammer(GDM::Hammer() - 2);
  EXPECT_EQ(Prefs().GetInt("Hammer"), 68);
}

TEST_F(PlayerDataTest, WrongTypeReadsGiveTheDefaults) {
  Launch();
  StartStore();
  // Each value is saved under a type other than the one its reader asks for. The readers fall back
  // to their own defaults, so Coin becomes 0 and not the first-start 200, and the room time
  // becomes 1800. Text such as "500" isn't converted.
  Prefs().SetString("Coin", "500");
  Prefs().SetFloat("MusicOn", 1.0f);
  Prefs().SetInt("PackStr", 4);
  Prefs().SetInt("CurrentProgressPackGame", 3);
  Prefs().SetString("CurCharacterRoom2", "7");
  Prefs().SetFloat("TimeRemainRewardRoom1", 20.0f);
  Launch();
  GDM* store = StartStore();
  EXPECT_EQ(GDM::Coin(), 0);
  EXPECT_FALSE(GDM::MusicOn());
  EXPECT_EQ(GDM::PackDataStr(), "");
  EXPECT_TRUE(store->lstPackUnlock.empty());
  EXPECT_FLOAT_EQ(GDM::CurProgressPackGame(), 0.0f);
  EXPECT_EQ(GDM::GetIdCharacterRoom(2), 0);
  EXPECT_EQ(GDM::GetTimeRemainRewardRoom(1), 1800);
}

TEST_F(PlayerDataTest, SwitchesReadTrueOnlyForAStoredOne) {
  Launch();
  StartStore();
  struct Case {
    int stored;
    bool on;
  };
  // The switches compare with 1 instead of testing for non-zero, so 2 and -1 read as off.
  for (auto [stored, on] : std::vector<Case>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    Prefs().SetInt("SoundOn", stored);
    Prefs().SetInt("IsUnlockGameByAds", stored);
    // Loads again in the same session, which is enough to pick up values saved directly.
    GDM::Instance()->GetAllData();
    EXPECT_EQ(GDM::SoundOn(), on) << stored;
    EXPECT_EQ(GDM::IsUnlockGameDrawByAds(), on) << stored;
  }
}

TEST_F(PlayerDataTest, UnlockedPacksAreReadFromTheirSavedText) {
  Launch();
  GDM* store = StartStore();
  struct Case {
    const char* text;
    std::vector<int> packs;
  };
  for (const auto& [text, packs] : std::vector<Case>{{"", {}}, {"4", {4}}, {"4+9", {4, 9}},
                                                     {"5+12+3", {5, 12, 3}}}) {
    // Packs and pets share one text form, so the same text under both keys must give the same
    // list.
    Prefs().SetString("PackStr", text);
    Prefs().SetString("PetStr", text);
    store->GetAllData();
    EXPECT_EQ(store->lstPackUnlock, packs) << text;
    EXPECT_EQ(store->lstPetUnlock, packs) << text;
    EXPECT_EQ(GDM::PackDataStr(), text);
  }
}

TEST_F(PlayerDataTest, DamagedSavedTextKeepsWhatParsesAndSaysSoOnce) {
  Launch();
  GDM* store = StartStore();
  // The pieces are 5, x, 7 and an empty one after the last "+". In the room record the middle
  // entry "1" has no hit count.
  Prefs().SetString("PackStr", "5+x+7+");
  Prefs().SetString("RoomData0", "0+4_1_2+1");
  // Drops the lines of the first load, so that the counts below belong to this one.
  rt->log.ClearRecent();
  store->GetAllData();

  EXPECT_EQ(store->lstPackUnlock, (std::vector<int>{5, 7}));
  EXPECT_EQ(store->LstRoomData[0].LstItemRoomData, (std::vector<ItemRoomData>{{0, 4}, {2, 1}}));
  auto lines = [&](const std::string& text) {
    return std::count_if(rt->log.Recent().begin(), rt->log.Recent().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // One line per key, although the pack text has two bad pieces. Text without damage, such as the
  // pet list, is not mentioned.
  EXPECT_EQ(lines("\"PackStr\""), 1);
  EXPECT_EQ(lines("\"RoomData0\""), 1);
  EXPECT_EQ(lines("\"PetStr\""), 0);
  EXPECT_EQ(Prefs().GetString("PackStr"), "5+x+7+") << "the load never rewrites saved text";
}

TEST_F(PlayerDataTest, SettingTheHitsOfAnItemRewritesItsRoomRecordInOrder) {
  Launch();
  // Marks the wipe as done. Otherwise this first start would remove the record saved on the next
  // line before the store could read it.
  Prefs().SetInt("ClearData", 1);
  Prefs().SetString("RoomData0", "0+5_1+0_2+0");
  GDM* store = StartStore();
  // The arguments are room, item and hits: item 1 of room 0 goes to 2, and the other entries are
  // written back as they were.
  store->SetupCurrentHammerItemShop(0, 1, 2);
  EXPECT_EQ(Prefs().GetString("RoomData0"), "0+5_1+2_2+0");

  // Entries keep their saved order even when it is not by item number.
  Prefs().SetString("RoomData1", "2+0_0+1_1+0_3+0");
  // The store writes a record from its list in memory, so the text just changed has to be loaded
  // first. Otherwise the older list would overwrite it.
  store->GetAllData();
  store->SetupCurrentHammerItemShop(1, 0, 3);
  EXPECT_EQ(Prefs().GetString("RoomData1"), "2+0_0+3_1+0_3+0");
  // Index 1 is the place in the saved order, where item 0 stands in this record.
  EXPECT_EQ(store->LstRoomData[1].LstItemRoomData[1].CurHammer, 3);
}

TEST_F(PlayerDataTest, SettingTheHitsOfAMissingItemChangesNothing) {
  Launch();
  GDM* store = StartStore();
  // Comparing the number of keys catches a stray record such as RoomData42 or RoomData-1 being
  // created.
  auto before = Prefs().All();
  store->SetupCurrentHammerItemShop(0, 9, 1);
  store->SetupCurrentHammerItemShop(42, 0, 1);
  store->SetupCurrentHammerItemShop(-1, 0, 1);
  EXPECT_EQ(Prefs().All().size(), before.size());
  EXPECT_EQ(Prefs().GetString("RoomData0"), kShippedRoomRecords[0]);
  EXPECT_TRUE(rt->log.Contains("no item 9 in room 0"));
}

TEST_F(PlayerDataTest, PerRoomValuesUseTheRoomNumberInTheirKeys) {
  Launch();
  // No store is started here: these values are read by key at the time of the call, with 0 and
  // 1800 for rooms that have none saved.
  EXPECT_EQ(GDM::GetIdCharacterRoom(3), 0);
  EXPECT_EQ(GDM::GetTimeRemainRewardRoom(3), 1800);
  GDM::SetIdCharacterRoom(3, 12);
  GDM::SetTimeRemainRewardRoom(10, 95);
  EXPECT_EQ(Prefs().GetInt("CurCharacterRoom3"), 12);
  EXPECT_EQ(Prefs().GetInt("TimeRemainRewardRoom10"), 95);
  EXPECT_EQ(GDM::GetIdCharacterRoom(3), 12);
  EXPECT_EQ(GDM::GetTimeRemainRewardRoom(10), 95);
}

TEST_F(PlayerDataTest, GoingToTheBackgroundStoresTheMomentEachTime) {
  Launch();
  StartStore();
  // An afternoon hour and one-digit day and month show the format: 17:05:09 on 7 March becomes
  // "3/7/2024 5:05:09 PM", with no leading zeros except in minutes and seconds.
  LocalClock(*rt).SetNow(*DateTime::Make(2024, 3, 7, 17, 5, 9));
  rt->SetApplicationPaused(true);
  EXPECT_EQ(Prefs().GetString("TimeCloseRoom"), "3/7/2024 5:05:09 PM");
  rt->SetApplicationPaused(false);
  EXPECT_EQ(Prefs().GetString("TimeCloseRoom"), "3/7/2024 5:05:09 PM") << "nothing on return";
  // One hour passes, so the second pause must give 6:05:09. A store that saved the moment only
  // once would still show 5:05:09.
  LocalClock(*rt).Advance(3600);
  rt->SetApplicationPaused(true);
  EXPECT_EQ(GDM::TimeCloseRoom(), "3/7/2024 6:05:09 PM");
  EXPECT_EQ(Prefs().GetString("TimeCloseRoom"), "3/7/2024 6:05:09 PM");
}

TEST_F(PlayerDataTest, FirstStartTimeComesFromTheGameClock) {
  Launch();
  // Set after the launch and before the store starts, because the first start writes the time. The
  // hour 0 checks that midnight is written as 12 AM.
  LocalClock(*rt).SetNow(*DateTime::Make(1999, 12, 9, 0, 7, 28));
  StartStore();
  EXPECT_EQ(Prefs().GetString("TimeCloseRoom"), "12/9/1999 12:07:28 AM");
}

// --- catalogues from authored fields -----------------------------------------------------

nlohmann::json StoreNode(nlohmann::json fields) {
  // The caller's fields become the object's only component, which is why the paths in the content
  // errors below begin with /components/0.
  fields["type"] = "GameDataManager";
  return {{"name", "GameData"}, {"components", nlohmann::json::array({fields})}};
}

TEST_F(PlayerDataTest, CatalogueListsFollowTheCatalogues) {
  Launch();
  // Ten packs and six pets with numbered names, so that a wrong index shows in the result. Odd
  // pets fly and even ones run.
  nlohmann::json packs = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) packs.push_back("p" + std::to_string(i));
  nlohmann::json pets = nlohmann::json::array();
  for (int i = 0; i < 6; ++i) pets.push_back({{"petMoveType", i % 2 ? "Fly" : "Run"},
                                              {"spr", "q" + std::to_string(i)}});
  GameObject* go = rt->InstantiateJson(
      StoreNode({{"packScriptable", {{"lstAccessoriesSpr", packs}}},
                 {"petScriptable", {{"lstPetData", pets}}}}),
      "test.json");
  rt->Frame(1.0f / 60.0f);
  auto* store = go->GetComponent<GameDataManager>();
  ASSERT_NE(store, nullptr);
  // The pack list leaves out index 0 while the pet list includes it, so ten packs give 1 to 9 and
  // six pets give 0 to 5.
  EXPECT_EQ(store->lstPackAllItem, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(store->lstPetAllItem, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(store->GetSpritePack(7), "p7");
  EXPECT_EQ(store->GetSpritePet(3), "q3");
  EXPECT_EQ(store->GetPetMoveType(3), PetMoveType::Fly);
  EXPECT_EQ(store->GetPetMoveType(2), PetMoveType::Run);
  EXPECT_FALSE(store->diceBoardConfig.lstBoardDiceData.empty()) << "the shipped board";
  // An index outside the catalogue, above or below, gives an empty name and is no error.
  EXPECT_EQ(store->GetSpritePack(10), "");
  EXPECT_EQ(store->GetSpritePet(-1), "");
}

TEST_F(PlayerDataTest, AuthoredFieldsNameTheirConfigurationFiles) {
  Launch();
  GameObject* go = rt->InstantiateJson(StoreNode({{"packScriptable", "config/packs.json"},
                                                  {"petScriptable", "config/pets.json"},
                                                  {"diceBoardConfig", "config/dice_board.json"},
                                                  {"isTest", true}}),
                                       "boot.json");
  // No frame has run yet, so the files named in the fields are read while the object is being
  // built and not in the store's first-frame load.
  auto* store = go->GetComponent<GameDataManager>();
  EXPECT_TRUE(store->isTest);
  EXPECT_GE(store->packScriptable.lstAccessoriesSpr.size(), 30u);
}

TEST_F(PlayerDataTest, BadCatalogueContentNamesItsFileAndPath) {
  Launch();
  struct Case {
    const char* fields;
    std::string file;
    std::string path;
  };
  // A fault in fields written inline is reported against the scene file, with the path down to the
  // bad value. For an empty sprite name the path stops at the list. When a field names a file that
  // can't be used, because it is missing or lies outside the content, the error carries that
  // file's name and the root path.
  std::vector<Case> cases = {
      {R"({"petScriptable": {"lstPetData": [{"petMoveType": "Swim", "spr": "a"}]}})",
       "scene.json", "/components/0/petScriptable/lstPetData/0/petMoveType"},
      {R"({"packScriptable": {"lstAccessoriesSpr": ["a", ""]}})", "scene.json",
       "/components/0/packScriptable/lstAccessoriesSpr"},
      {R"({"diceBoardConfig": {"totalLoop": 5, "cells": 3}})", "scene.json",
       "/components/0/diceBoardConfig/cells"},
      {R"({"packScriptable": 3})", "scene.json", "/components/0/packScriptable"},
      {R"({"packScriptable": "config/missing.json"})", "config/missing.json", "/"},
      {R"({"packScriptable": "../outside.json"})", "../outside.json", "/"},
  };
  for (const auto& c : cases) {
    try {
      rt->InstantiateJson(StoreNode(nlohmann::json::parse(c.fields)), "scene.json");
      ADD_FAILURE() << c.fields << " was accepted";
    } catch (const ContentError& e) {
      // Searched for within the reported name, which may have more around it.
      EXPECT_NE(e.File().find(c.file), std::string::npos) << e.what();
      // The root of a JSON document has an empty path, shown as "/" in the table.
      EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.path) << e.what();
    }
  }
}

}  // namespace
}  // namespace pq::test
