/*
 * Sends status records and milestones to analytics by two paths. A status record is flattened to
 * fields, turned into a name with parameters, and sent only once the tracker controller reports
 * analytics ready. A milestone skips that gate and goes out as a bare name, to the social SDK as
 * well.
 */
#include "services/tracker.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/social.h"
#include "services/service_hub.h"
#include "services/tracker_controller.h"

namespace pq {
namespace {

constexpr const char* kUnset = "NONE";
constexpr int kLevelBeforeUnlockMilestone = 19;

}  // namespace

std::optional<TrackedEvent> EventFromFields(const std::vector<RecordField>& fields) {
  std::optional<TrackedEvent> out;
  for (const RecordField& field : fields) {
    // Texts eventName "ad_status", action_name "NONE" and status_Ad_position "" give the event
    // "ad_status" with one parameter, the empty position.
    if (!field.text || *field.text == kUnset) continue;
    if (!out) {
      out.emplace();
      out->name = *field.text;
    } else {
      out->params.emplace_back(field.name, *field.text);
    }
  }
  return out;
}

void Tracker::LogEvent(const Feature_AD_STATUS& record) { Send(record.Fields()); }
void Tracker::LogEvent(const Feature_LEVEL_STATUS& record) { Send(record.Fields()); }
void Tracker::LogEvent(const Feature_AD_IMPRESSION& record) { Send(record.Fields()); }

void Tracker::Send(const std::vector<RecordField>& fields) {
  TrackerController* controller = TrackerController::Instance();
  if (!controller || !controller->analyticsReady) return;
  auto event = EventFromFields(fields);
  if (!event) return;
  Runtime::Current().Service<ServiceHub>().GetAnalytics().LogEvent(event->name, event->params);
}

void Tracker::LogEventML(ML_EVENT_TYPE type) {
  const std::string name = EnumName(type);
  auto& hub = Runtime::Current().Service<ServiceHub>();
  hub.GetAnalytics().LogEvent(name);
  hub.GetSocial().LogAppEvent(name);
}

void Tracker::LogLevelAdvanceMilestone(GameType mode, int levelBeforeAdvance) {
  // An exact match: 18 and 20 send nothing. No sent milestone is remembered here, so a second call
  // with 19 sends it again.
  if (levelBeforeAdvance != kLevelBeforeUnlockMilestone) return;
  if (mode == GameType::Heroes)
    LogEventML(ML_EVENT_TYPE::Feature_selected_level_unlock_rescue);
  else if (mode == GameType::Draw)
    LogEventML(ML_EVENT_TYPE::Feature_selected_level_unlock_revenge);
}

}  // namespace pq
