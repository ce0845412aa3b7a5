/*
 * Checks how analytics records turn into events: a record lists its fields as optional texts, and
 * EventFromFields takes the event name from one of them and makes parameters of the others that
 * are set. The records are compared with the expected name and parameters directly, without a
 * runtime or a service. Enum spelling is checked too, because enumerator names are themselves the
 * text that gets sent.
 */
#include "services/tracker_records.h"

#include "services/tracker.h"

#include <gtest/gtest.h>

#include <string>

namespace pq::test {
namespace {

using AD = Feature_AD_STATUS;
using LV = Feature_LEVEL_STATUS;

// Reports a missing event as a failure but hands back an empty one, so the caller can go on
// comparing without reading an empty optional.
TrackedEvent EventOf(const std::vector<RecordField>& fields) {
  auto e = EventFromFields(fields);
  EXPECT_TRUE(e.has_value());
  return e.value_or(TrackedEvent{});
}

TEST(TrackerRecords, EachSenderSituationBecomesItsEvent) {
  struct Case {
    const char* what;
    std::vector<RecordField> fields;
    std::string name;
    EventParams params;
  };
  // In the row for Heroes level 8, the arguments 8, Heroes, 2 and "lava" become level "8", mode
  // "rescue", lose_number "2" and the lose reason. The 2 counts the earlier losses, not the
  // present one. No argument supplies a duration, so it goes out as empty text.
  const Case cases[] = {
      {"rewarded ad paid out: always online",
       RewardedAdPaidRecord("get_dice").Fields(),
       "ad_status",
       {{"action_name", "_ads_reward"},
        {"status_Ad_position", "get_dice"},
        {"status_result", "_succeed"},
        {"status_internet", "_yes"}}},
      {"interstitial not ready, offline",
       AdStatusRecord(AD::ACTION_NAME::_force_ads, "win_game", AD::STATUS_RESULT::_fail,
                      AD::STATUS_INTERNET::_no)
           .Fields(),
       "ad_status",
       {{"action_name", "_force_ads"},
        {"status_Ad_position", "win_game"},
        {"status_result", "_fail"},
        {"status_internet", "_no"}}},
      {"level start",
       LevelStartRecord(4, GameType::Draw, 0).Fields(),
       "level_status",
       {{"level", "4"}, {"mode_name", "revenge"}, {"lose_number", "0"}, {"action_type", "_start"}}},
      {"level won: empty duration and reason kept, no action name or skip type",
       LevelWinRecord(7, GameType::Heroes, 1).Fields(),
       "level_status",
       {{"level", "7"},
        {"mode_name", "rescue"},
        {"lose_number", "1"},
        {"duration", ""},
        {"result", "_win"},
        {"lose_reason", ""},
        {"action_type", "_end"}}},
      {"Heroes level 8 lost after two earlier losses",
       LevelLoseRecord(8, GameType::Heroes, 2, "lava").Fields(),
       "level_status",
       {{"level", "8"},
        {"mode_name", "rescue"},
        {"lose_number", "2"},
        {"duration", ""},
        {"result", "_lose"},
        {"lose_reason", "lava"},
        {"action_type", "_end"}}},
      {"home button inside a level",
       LevelBreakRecord(3, GameType::Heroes, 5).Fields(),
       "level_status",
       {{"level", "3"},
        {"mode_name", "rescue"},
        {"lose_number", "5"},
        {"action_type", "_action"},
        {"action_name", "_break"}}},
      {"skip sends the highest unlocked level and no mode name",
       LevelSkipRecord(9, GameType::Draw).Fields(),
       "level_status",
       {{"level", "9"},
        {"action_type", "_action"},
        {"action_name", "_skip_level"},
        {"type_skip_level", "_revenge"}}},
  };
  for (const Case& c : cases) {
    TrackedEvent e = EventOf(c.fields);
    // The row's description names the failing case, and EXPECT lets the remaining rows run.
    EXPECT_EQ(e.name, c.name) << c.what;
    EXPECT_EQ(e.params, c.params) << c.what;
  }
}

TEST(TrackerRecords, NullAndNoneAreSkippedButEmptyTextIsSent) {
  Feature_AD_IMPRESSION impression;
  impression.ad_platform = "android";
  impression.ad_source = "NONE";  // a string holding the unset text is not sent either
  impression.ad_unit_name = "DefaultRewardedVideo";
  impression.currency = "USD";
  impression.value = "";
  TrackedEvent e = EventOf(impression.Fields());
  EXPECT_EQ(e.name, "ad_impression");
  EXPECT_EQ(e.params, (EventParams{{"ad_platform", "android"},
                                   {"ad_unit_name", "DefaultRewardedVideo"},
                                   {"currency", "USD"},
                                   {"value", ""}}));

  // A record with nothing filled in still makes an event, because its preset name is enough.
  LV bare;  // only the event name is set
  TrackedEvent level = EventOf(bare.Fields());
  EXPECT_EQ(level.name, "level_status");
  EXPECT_TRUE(level.params.empty());

  // The unset rule covers the name as well: "NONE" counts as no name, so the result is an empty
  // optional rather than a nameless event.
  EXPECT_FALSE(EventFromFields({{"eventName", std::string("NONE")}, {"x", std::nullopt}}));
}

// Renaming an enumerator changes the text that is sent, so these checks pin the spelling, leading
// underscore included.
TEST(TrackerRecords, EnumValuesAreSentByTheirNames) {
  EXPECT_EQ(EnumName(ML_EVENT_TYPE::Feature_selected_ads_reward_10),
            "Feature_selected_ads_reward_10");
  EXPECT_EQ(EnumName(ML_EVENT_TYPE::Feature_selected_level_unlock_revenge),
            "Feature_selected_level_unlock_revenge");
  EXPECT_EQ(EnumName(LV::TYPE_SKIP_LEVEL::_rescue), "_rescue");
  EXPECT_EQ(EnumName(AD::STATUS_INTERNET::NONE), "NONE");
  EXPECT_EQ(EnumName(static_cast<LV::RESULT>(9)), "9");  // never an out-of-range read
  // Mode labels differ from the enumerator names: Heroes is sent as "rescue" and Draw as
  // "revenge".
  EXPECT_EQ(ModeLabel(GameType::Heroes), "rescue");
  EXPECT_EQ(ModeLabel(GameType::Draw), "revenge");
}

}  // namespace
}  // namespace pq::test
