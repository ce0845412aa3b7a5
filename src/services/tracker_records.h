#pragma once

#include "core/enums.h"

#include <optional>
#include <string>
#include <vector>

namespace pq {

/// One field of a status record as the tracker reads it: the field's name and its value's
/// text (an enum gives its value's name). No text is a null string: the field is not sent.
struct RecordField {
  std::string name;
  std::optional<std::string> text;
};

// Status records. Each is a plain value filled by the sender and handed to `Tracker::LogEvent`.
// `Fields()` lists the fields in declaration order, `eventName` first; the enum values named
// NONE and string fields left null are not sent, while an empty string is sent as "".

/// Event "ad_status": an advertisement was requested.
struct Feature_AD_STATUS {
  enum class EVENT_NAME { ad_status = 0 };
  enum class ACTION_NAME { NONE = 0, _ads_reward = 1, _force_ads = 2 };
  enum class STATUS_RESULT { NONE = 0, _fail = 1, _succeed = 2 };
  enum class STATUS_INTERNET { NONE = 0, _yes = 1, _no = 2 };

  EVENT_NAME eventName = EVENT_NAME::ad_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  std::optional<std::string> status_Ad_position;
  STATUS_RESULT status_result = STATUS_RESULT::NONE;
  STATUS_INTERNET status_internet = STATUS_INTERNET::NONE;

  std::vector<RecordField> Fields() const;
};

/// Event "level_status": a level started, ended, was left or skipped.
struct Feature_LEVEL_STATUS {
  enum class EVENT_NAME { level_status = 0 };
  enum class RESULT { NONE = 0, _win = 1, _lose = 2 };
  enum class ACTION_TYPE { NONE = 0, _start = 1, _action = 2, _end = 3 };
  enum class ACTION_NAME { NONE = 0, _break = 1, _skip_level = 2 };
  enum class TYPE_SKIP_LEVEL { NONE = 0, _rescue = 1, _revenge = 2 };

  EVENT_NAME eventName = EVENT_NAME::level_status;
  std::optional<std::string> level;
  std::optional<std::string> mode_name;
  std::optional<std::string> lose_number;
  std::optional<std::string> duration;
  RESULT result = RESULT::NONE;
  std::optional<std::string> lose_reason;
  ACTION_TYPE action_type = ACTION_TYPE::NONE;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  TYPE_SKIP_LEVEL type_skip_level = TYPE_SKIP_LEVEL::NONE;

  std::vector<RecordField> Fields() const;
};

/// Event "ad_impression": the ads mediation service reported an impression.
struct Feature_AD_IMPRESSION {
  enum class EVENT_NAME { ad_impression = 0 };

  EVENT_NAME eventName = EVENT_NAME::ad_impression;
  std::optional<std::string> ad_platform;
  std::optional<std::string> ad_source;
  std::optional<std::string> ad_unit_name;
  std::optional<std::string> ad_format;
  std::optional<std::string> currency;
  std::optional<std::string> value;

  std::vector<RecordField> Fields() const;
};

/// Milestone events: sent as the bare name of the value, to analytics and the social SDK.
enum class ML_EVENT_TYPE {
  Feature_selected_level_unlock_rescue = 0,
  Feature_selected_level_unlock_revenge = 1,
  Feature_selected_unlock_outfit_5 = 2,
  Feature_selected_ads_reward_5 = 3,
  Feature_selected_ads_reward_7 = 4,
  Feature_selected_ads_reward_10 = 5,
};

/// The value names as sent. A value outside its enum gives its number in decimal.
std::string EnumName(Feature_AD_STATUS::EVENT_NAME value);
std::string EnumName(Feature_AD_STATUS::ACTION_NAME value);
std::string EnumName(Feature_AD_STATUS::STATUS_RESULT value);
std::string EnumName(Feature_AD_STATUS::STATUS_INTERNET value);
std::string EnumName(Feature_LEVEL_STATUS::EVENT_NAME value);
std::string EnumName(Feature_LEVEL_STATUS::RESULT value);
std::string EnumName(Feature_LEVEL_STATUS::ACTION_TYPE value);
std::string EnumName(Feature_LEVEL_STATUS::ACTION_NAME value);
std::string EnumName(Feature_LEVEL_STATUS::TYPE_SKIP_LEVEL value);
std::string EnumName(Feature_AD_IMPRESSION::EVENT_NAME value);
std::string EnumName(ML_EVENT_TYPE value);

// --- the records every sender fills the same way -------------------------------------------

/// The analytics label of a mode: "rescue" for Heroes, "revenge" for Draw ("" otherwise).
std::string ModeLabel(GameType mode);

/// An advertisement request's outcome (rewarded or interstitial) at position `position`.
Feature_AD_STATUS AdStatusRecord(Feature_AD_STATUS::ACTION_NAME action, const std::string& position,
                                 Feature_AD_STATUS::STATUS_RESULT result,
                                 Feature_AD_STATUS::STATUS_INTERNET internet);
/// A rewarded advertisement at `position` that paid out: `_ads_reward`, `_succeed`, and online
/// (`_yes`), since the video played. Every screen that pays for a video logs this one.
Feature_AD_STATUS RewardedAdPaidRecord(const std::string& position);
/// A level starts: level, mode label, its loss count, action type `_start`.
Feature_LEVEL_STATUS LevelStartRecord(int level, GameType mode, int loseNumber);
/// A level is won: level, mode label, loss count, duration "", result `_win`, lose reason "",
/// action type `_end`.
Feature_LEVEL_STATUS LevelWinRecord(int level, GameType mode, int loseNumber);
/// A level is lost: as a win with result `_lose` and the reason; `loseNumber` is the count
/// before this loss is added.
Feature_LEVEL_STATUS LevelLoseRecord(int level, GameType mode, int loseNumber,
                                     const std::string& loseReason);
/// The home button inside a level: level, mode label, loss count, `_action`, `_break`.
Feature_LEVEL_STATUS LevelBreakRecord(int level, GameType mode, int loseNumber);
/// A level skipped by a rewarded advertisement: `lockLevel` is the highest unlocked level
/// after the skip; `_action`, `_skip_level` and the mode's skip type.
Feature_LEVEL_STATUS LevelSkipRecord(int lockLevel, GameType mode);

}  // namespace pq
