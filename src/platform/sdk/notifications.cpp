/*
 * Records scheduled notifications in the service log and lists them from there. Channels are kept
 * in `_channels` and not in the log, so a channel must be registered before `Schedule` accepts a
 * notification for it.
 */
#include "platform/sdk/notifications.h"

#include "platform/clock/date_format.h"
#include "platform/sdk/service_log.h"

namespace pq {

void NotificationsStandIn::CancelAll() { _log.DeleteAllNotifications(); }

void NotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
  // A known id is replaced in place, so registering it twice leaves one entry with the newer data.
  for (auto& c : _channels)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  _channels.push_back(channel);
}

bool NotificationsStandIn::Schedule(const ScheduledNotification& notification) {
  bool known = false;
  for (const auto& c : _channels) known |= c.id == notification.channel;
  // Refused before anything is written to the log.
  if (!known) return false;
  return _log.AddNotification(notification.title, notification.text, notification.channel,
                              FormatIso(notification.fireTime)) > 0;
}

int PrintNotifications(const std::filesystem::path& profileDir, std::ostream& out,
                       std::ostream& err) {
  std::string error;
  auto log = ServiceLog::OpenForReading(profileDir, error);
  // A null log can mean an absent file or an unreadable one; only the second is reported as an
  // error.
  if (!log) {
    // No log yet means nothing was ever scheduled.
    if (!std::filesystem::exists(profileDir / ServiceLog::kFileName)) return 0;
    err << "pinquest: " << error << "\n";
    return 1;
  }
  for (const auto& n : log->Notifications())
    out << n.title << " | " << n.text << " | " << n.channel << " | " << n.fireTime << "\n";
  return 0;
}

}  // namespace pq
