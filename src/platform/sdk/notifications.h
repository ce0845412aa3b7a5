#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock/date_time.h"

namespace pq {

class ServiceLog;

/// A notification channel, as the phone's notification service wants it registered.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  enum class Importance { Low, Default, High } importance = Importance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  enum class LockScreen { Public, Private, Secret } lockScreenVisibility = LockScreen::Private;
};

/// One local notification to schedule.
struct ScheduledNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  ///< local time
  std::string channel;
};

/// The phone's local notification service.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  /// Cancels every notification the game has scheduled.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules a notification on a registered channel; false when the channel is unknown.
  virtual bool Schedule(const ScheduledNotification& notification) = 0;
};

/// Keeps the schedule in the notifications table of the service log, so it outlives the run
/// and `pinquest notifications` can list it.
class NotificationsStandIn final : public LocalNotifications {
 public:
  explicit NotificationsStandIn(ServiceLog& log) : _log(log) {}
  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  bool Schedule(const ScheduledNotification& notification) override;
  const std::vector<NotificationChannel>& Channels() const { return _channels; }

 private:
  ServiceLog& _log;
  std::vector<NotificationChannel> _channels;
};

/// Prints what is scheduled in a profile, one a line: title, text, channel and the fire time
/// as "YYYY-MM-DD HH:MM:SS" local time, separated by " | ". Returns the process exit code.
int PrintNotifications(const std::filesystem::path& profileDir, std::ostream& out,
                       std::ostream& err);

}  // namespace pq
