#pragma once

#include "core/enums.h"
#include "platform/sdk/service_log.h"
#include "services/tracker_records.h"

#include <optional>
#include <string>
#include <vector>

namespace pq {

/// An analytics event made from a status record.
struct TrackedEvent {
  std::string name;
  EventParams params;
};

/// Turns a record's fields into its event, the one way every record is sent: each field's
/// text in declaration order, skipping null texts and the text "NONE" (an empty text is
/// kept); the first kept text is the event name, every later kept field a (name, text)
/// parameter. Nothing when no field is kept.
std::optional<TrackedEvent> EventFromFields(const std::vector<RecordField>& fields);

/// What screens call to report to analytics. Records are taken by value; nothing is kept.
struct Tracker {
  Tracker() = delete;

  /// Sends one status record. Dropped (not queued) while analytics is not ready, or when
  /// there is no `TrackerController`.
  static void LogEvent(const Feature_AD_STATUS& record);
  static void LogEvent(const Feature_LEVEL_STATUS& record);
  static void LogEvent(const Feature_AD_IMPRESSION& record);
  /// Sends a milestone: its name, without parameters, to analytics (ready or not) and then as
  /// an app event to the social SDK.
  static void LogEventML(ML_EVENT_TYPE type);

  /// The level milestone of a win or skip: `levelBeforeAdvance` is "CurrentLevel" + mode
  /// before the advance; at 19 (so level 20 comes next) the mode's unlock milestone is sent.
  static void LogLevelAdvanceMilestone(GameType mode, int levelBeforeAdvance);

 private:
  static void Send(const std::vector<RecordField>& fields);
};

}  // namespace pq
