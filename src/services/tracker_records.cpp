/*
 * Builds the status records and turns them into ordered field lists. The name tables give an enum
 * value's text by its position, the builders fill in what one kind of event needs, and `Fields()`
 * lists the result with `eventName` first, because the tracker takes the first kept text as the
 * event name. What a builder leaves alone stays NONE or null and so drops out of the sent event.
 */
#include "services/tracker_records.h"

#include <array>
#include <string_view>

namespace pq {
namespace {

// Uses the enum's number as the index, so a table must list its names in enum order without gaps.
// With `kAdResult`, 1 gives "_fail" and 2 gives "_succeed", while 3 or -1 gives "3" or "-1"
// instead of reading outside the array.
template <class E, size_t N>
std::string NameIn(E value, const std::array<std::string_view, N>& names) {
  const int i = static_cast<int>(value);
  if (i < 0 || i >= static_cast<int>(N)) return std::to_string(i);
  return std::string(names[static_cast<size_t>(i)]);
}

// The overload of `EnumName` is chosen by the enum's type, so a new enum needs its own. NONE comes
// out as the text "NONE", not as null; dropping it is left to the tracker.
template <class E>
RecordField EnumField(const char* name, E value) {
  return {name, EnumName(value)};
}

// Null passes through as null, which keeps an unset field apart from an empty one.
RecordField TextField(const char* name, const std::optional<std::string>& value) {
  return {name, value};
}

// Entries must follow the order of the enums in the header: a swapped pair would still compile and
// send the wrong names. An entry too few would leave an empty name at the end, which is sent.
// "NONE" must match the text the tracker skips, letter for letter.
constexpr std::array<std::string_view, 3> kAdAction{"NONE", "_ads_reward", "_force_ads"};
constexpr std::array<std::string_view, 3> kAdResult{"NONE", "_fail", "_succeed"};
constexpr std::array<std::string_view, 3> kAdInternet{"NONE", "_yes", "_no"};
constexpr std::array<std::string_view, 3> kLevelResult{"NONE", "_win", "_lose"};
constexpr std::array<std::string_view, 4> kLevelActionType{"NONE", "_start", "_action", "_end"};
constexpr std::array<std::string_view, 3> kLevelActionName{"NONE", "_break", "_skip_level"};
constexpr std::array<std::string_view, 3> kSkipType{"NONE", "_rescue", "_revenge"};
// There is no NONE entry here: value 0 is a real milestone.
constexpr std::array<std::string_view, 6> kMilestones{
    "Feature_selected_level_unlock_rescue", "Feature_selected_level_unlock_revenge",
    "Feature_selected_unlock_outfit_5",     "Feature_selected_ads_reward_5",
    "Feature_selected_ads_reward_7",        "Feature_selected_ads_reward_10"};

// Fills what start, end and break records share. A mode of None gives the label "", so `mode_name`
// is then sent empty rather than left out.
Feature_LEVEL_STATUS LevelBase(int level, GameType mode) {
  Feature_LEVEL_STATUS r;
  r.level = std::to_string(level);
  r.mode_name = ModeLabel(mode);
  return r;
}

Feature_LEVEL_STATUS LevelEnd(int level, GameType mode, int loseNumber,
                              Feature_LEVEL_STATUS::RESULT result, const std::string& reason) {
  Feature_LEVEL_STATUS r = LevelBase(level, mode);
  r.lose_number = std::to_string(loseNumber);
  // Empty rather than null, so the parameter is still sent; the empty lose reason of a win works
  // the same way.
  r.duration = "";
  r.result = result;
  r.lose_reason = reason;
  r.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_end;
  return r;
}

}  // namespace

// A one-entry table: value 0 is the event name, any other value gives its number.
std::string EnumName(Feature_AD_STATUS::EVENT_NAME value) {
  return NameIn(value, std::array<std::string_view, 1>{"ad_status"});
}
std::string EnumName(Feature_AD_STATUS::ACTION_NAME value) { return NameIn(value, kAdAction); }
std::string EnumName(Feature_AD_STATUS::STATUS_RESULT value) { return NameIn(value, kAdResult); }
std::string EnumName(Feature_AD_STATUS::STATUS_INTERNET value) {
  return NameIn(value, kAdInternet);
}
std::string EnumName(Feature_LEVEL_STATUS::EVENT_NAME value) {
  return NameIn(value, std::array<std::string_view, 1>{"level_status"});
}
std::string EnumName(Feature_LEVEL_STATUS::RESULT value) { return NameIn(value, kLevelResult); }
std::string EnumName(Feature_LEVEL_STATUS::ACTION_TYPE value) {
  return NameIn(value, kLevelActionType);
}
std::string EnumName(Feature_LEVEL_STATUS::ACTION_NAME value) {
  return NameIn(value, kLevelActionName);
}
std::string EnumName(Feature_LEVEL_STATUS::TYPE_SKIP_LEVEL value) {
  return NameIn(value, kSkipType);
}
std::string EnumName(Feature_AD_IMPRESSION::EVENT_NAME value) {
  return NameIn(value, std::array<std::string_view, 1>{"ad_impression"});
}
std::string EnumName(ML_EVENT_TYPE value) { return NameIn(value, kMilestones); }

// A rewarded advertisement paid out at "shop" becomes the event "ad_status" with action_name
// "_ads_reward", status_Ad_position "shop", status_result "_succeed" and status_internet "_yes".
std::vector<RecordField> Feature_AD_STATUS::Fields() const {
  return {EnumField("eventName", eventName), EnumField("action_name", action_name),
          TextField("status_Ad_position", status_Ad_position),
          EnumField("status_result", status_result), EnumField("status_internet", status_internet)};
}

std::vector<RecordField> Feature_LEVEL_STATUS::Fields() const {
  return {EnumField("eventName", eventName),     TextField("level", level),
          TextField("mode_name", mode_name),     TextField("lose_number", lose_number),
          TextField("duration", duration),       EnumField("result", result),
          TextField("lose_reason", lose_reason), EnumField("action_type", action_type),
          EnumField("action_name", action_name), EnumField("type_skip_level", type_skip_level)};
}

// Apart from the event name these are all optional strings, so a sender can leave an unknown one
// null to keep it out of the event.
std::vector<RecordField> Feature_AD_IMPRESSION::Fields() const {
  return {EnumField("eventName", eventName), TextField("ad_platform", ad_platform),
          TextField("ad_source", ad_source), TextField("ad_unit_name", ad_unit_name),
          TextField("ad_format", ad_format), TextField("currency", currency),
          TextField("value", value)};
}

// None and values outside the enum both end up at the empty label below the switch.
std::string ModeLabel(GameType mode) {
  switch (mode) {
    case GameType::Heroes:
      return "rescue";
    case GameType::Draw:
      return "revenge";
    case GameType::None:
      break;
  }
  return "";
}

Feature_AD_STATUS AdStatusRecord(Feature_AD_STATUS::ACTION_NAME action, const std::string& position,
                                 Feature_AD_STATUS::STATUS_RESULT result,
                                 Feature_AD_STATUS::STATUS_INTERNET internet) {
  Feature_AD_STATUS r;
  r.action_name = action;
  r.status_Ad_position = position;
  r.status_result = result;
  r.status_internet = internet;
  return r;
}

Feature_AD_STATUS RewardedAdPaidRecord(const std::string& position) {
  return AdStatusRecord(Feature_AD_STATUS::ACTION_NAME::_ads_reward, position,
                        Feature_AD_STATUS::STATUS_RESULT::_succeed,
                        Feature_AD_STATUS::STATUS_INTERNET::_yes);
}

// Duration, result and lose reason stay unset, so a start event carries none of them.
Feature_LEVEL_STATUS LevelStartRecord(int level, GameType mode, int loseNumber) {
  Feature_LEVEL_STATUS r = LevelBase(level, mode);
  r.lose_number = std::to_string(loseNumber);
  r.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
  return r;
}

Feature_LEVEL_STATUS LevelWinRecord(int level, GameType mode, int loseNumber) {
  return LevelEnd(level, mode, loseNumber, Feature_LEVEL_STATUS::RESULT::_win, "");
}

Feature_LEVEL_STATUS LevelLoseRecord(int level, GameType mode, int loseNumber,
                                     const std::string& loseReason) {
  return LevelEnd(level, mode, loseNumber, Feature_LEVEL_STATUS::RESULT::_lose, loseReason);
}

// An action record, not an end: it carries the loss count but no result, duration or lose reason.
Feature_LEVEL_STATUS LevelBreakRecord(int level, GameType mode, int loseNumber) {
  Feature_LEVEL_STATUS r = LevelBase(level, mode);
  r.lose_number = std::to_string(loseNumber);
  r.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_action;
  r.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_break;
  return r;
}

// Starts from a blank record instead of `LevelBase`, so mode name and loss count are not sent and
// the mode shows only in the skip type. Level 21 in Heroes gives level "21", action_type
// "_action", action_name "_skip_level" and type_skip_level "_rescue".
Feature_LEVEL_STATUS LevelSkipRecord(int lockLevel, GameType mode) {
  Feature_LEVEL_STATUS r;
  r.level = std::to_string(lockLevel);
  r.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_action;
  r.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_skip_level;
  // Every mode other than Heroes, None included, is sent as "_revenge".
  r.type_skip_level = mode == GameType::Heroes ? Feature_LEVEL_STATUS::TYPE_SKIP_LEVEL::_rescue
                                               : Feature_LEVEL_STATUS::TYPE_SKIP_LEVEL::_revenge;
  return r;
}

}  // namespace pq
