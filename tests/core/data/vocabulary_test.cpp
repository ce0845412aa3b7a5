/*
 * Pins exact texts, enum numbers and starting values, so that a rename or reordering shows up as a
 * failed test. Key building, enum names, constants and date defaults are checked by direct calls
 * without creating a runtime. The last test does create runtimes, one after the other, because the
 * values behind Common belong to a launch. It changes them in the first and expects the initial
 * ones in the second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/common.h"
#include "core/cons_string.h"
#include "core/enums.h"
#include "platform/clock/date_format.h"
#include "platform/engine/runtime.h"

namespace pq::test {
namespace {

// The suffix is the plain mode name or the number without padding or separator: 7 gives LevelLose7
// and 100 gives LevelLose100. The None mode is spelled out as well, so its key differs from the
// bare base text.
TEST(KeyBuilding, ModesAppendTheirNameAndNumbersTheirDecimalText) {
  struct Case {
    std::string built;
    std::string expected;
  };
  for (const auto& [built, expected] : std::vector<Case>{
           {KeyForMode(ConsString::LockLevel, GameType::Draw), "LockLevelDraw"},
           {KeyForMode(ConsString::CurrentLevel, GameType::Heroes), "CurrentLevelHeroes"},
           {KeyForMode(ConsString::CurrentLevel, GameType::None), "CurrentLevelNone"},
           {KeyForNumber(ConsString::LevelLose, 7), "LevelLose7"},
           {KeyForNumber(ConsString::LevelLose, 12), "LevelLose12"},
           {KeyForNumber(ConsString::LevelLose, 100), "LevelLose100"},
           {KeyForNumber(ConsString::RoomData, 0), "RoomData0"},
           {KeyForNumber(ConsString::CurCharacterRoom, 1), "CurCharacterRoom1"},
           {KeyForNumber(ConsString::TimeRemainRewardRoom, 3), "TimeRemainRewardRoom3"},
       })
    EXPECT_EQ(built, expected);
}

TEST(EnumNames, AreTheSpellingsThatKeysAndContentUse) {
  EXPECT_EQ(GameTypeName(GameType::None), "None");
  EXPECT_EQ(GameTypeName(GameType::Heroes), "Heroes");
  EXPECT_EQ(GameTypeName(GameType::Draw), "Draw");
  // A number outside the enum yields an empty name instead of failing.
  EXPECT_EQ(GameTypeName(static_cast<GameType>(9)), "");
  // The order of these lists counts as much as the spelling, since a name's position matches its
  // enum number: White is at index 5 and Dice at index 3, as the casts below confirm.
  EXPECT_EQ(PetMoveTypeNames(), (std::vector<std::string>{"Run", "Fly"}));
  EXPECT_EQ(ColorTypeNames(),
            (std::vector<std::string>{"None", "Blue", "Green", "Red", "Yellow", "White"}));
  EXPECT_EQ(RewardTypeNames(), (std::vector<std::string>{"Hammer", "Coin", "Pack", "Dice"}));
  EXPECT_EQ(static_cast<int>(ColorType::White), 5);
  EXPECT_EQ(static_cast<int>(RewardType::Dice), 3);
}

// Several texts deliberately differ from the constant's name, so neither can be derived from the
// other. Tidying a spelling here changes the string that is really used. The comparison is by
// characters, because comparing the pointers would prove nothing.
TEST(ConsStringTexts, ConstantsWhoseNameDiffersSendTheirHistoricalText) {
  EXPECT_STREQ(ConsString::EventGameWin, "EventGamWin");
  EXPECT_STREQ(ConsString::EventOpenIntroNewMode, "EventOpenUnlockGameByAds");
  EXPECT_STREQ(ConsString::IsUnlockGameByAds, "IsUnlockGameByAds");
  EXPECT_STREQ(ConsString::Jewels, "Jewels");
  EXPECT_STREQ(ConsString::CurrentProgressPackGame, "CurrentProgressPackGame");
  EXPECT_STREQ(ConsString::MouthAttack, "mouth att");
  EXPECT_STREQ(ConsString::HammerSuperHit, "Dapbua2");
  EXPECT_STREQ(ConsString::bombfx, "ice_bomb");
  EXPECT_STREQ(ConsString::BgGameWin, "level_pass");
}

TEST(ConsStringTexts, DateDefaultsParseInTheirFormats) {
  auto spin = ParseGeneral(ConsString::DefaultTimeUseFreeSpin);
  // The parser returns an optional, and reading an empty one is undefined, so the test must stop
  // here on failure.
  ASSERT_TRUE(spin.has_value());
  EXPECT_EQ(*spin, *DateTime::Make(1999, 12, 9, 17, 7, 28));
  auto day = ParseDate(ConsString::DefaultDayReceiveDailyReward);
  ASSERT_TRUE(day.has_value());
  EXPECT_EQ(*day, *DateTime::Make(1980, 1, 1));
}

TEST(CommonValuesPerLaunch, EveryLaunchStartsFromTheInitialValues) {
  {
    // This runtime lives only to the end of the inner block, so it is gone before the next one is
    // built. The writes below use values unlike the initial ones, so that anything left over would
    // be noticed.
    Runtime rt;
    EXPECT_EQ(Common::TypeGame(), GameType::Heroes);
    Common::TypeGame() = GameType::Draw;
    Common::LeagueScore() += 3;
    Common::LoseReason() = "lava";
    Common::IsBeforeViewReward() = true;
    Common::PriceBuyOutFit() = 1;
    EXPECT_EQ(Common::TypeGame(), GameType::Draw);
    // Reading through the runtime gives the 3 added through the static accessor, which shows that
    // both reach the same storage.
    EXPECT_EQ(Common::Values(rt).LeagueScore, 3);
  }
  Runtime next;
  EXPECT_EQ(Common::TypeGame(), GameType::Heroes);
  EXPECT_EQ(Common::LeagueScore(), 0);
  EXPECT_EQ(Common::LoseReason(), "");
  EXPECT_FALSE(Common::IsBeforeViewReward());
  EXPECT_EQ(Common::PriceBuyHammerRoom(), 2000);
  EXPECT_EQ(Common::ProgressReceivePack(), 4);
  EXPECT_EQ(Common::ProgressHammerAppear(), 6);
  EXPECT_EQ(Common::PriceBuyOutFit(), 4000);
  EXPECT_EQ(Common::ProgressAppearLeagueScore(), 14);
  EXPECT_EQ(Common::ProgressAppearBase(), 0);
  EXPECT_EQ(Common::ProgressAppearDice(), 12);
  EXPECT_EQ(Common::ProgressAppearGameDraw(), 20);
}

}  // namespace
}  // namespace pq::test
