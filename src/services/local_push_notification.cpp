#include "services/local_push_notification.h"

#include "core/singleton.h"
#include "platform/clock/local_clock.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/notifications.h"
#include "services/ads_services.h"

namespace pq {
namespace {

constexpr int kReminderHours[] = {24, 72, 144};

LocalNotifications& Notifications() {
  return Runtime::Current().Service<AdsServices>().GetNotifications();
}

}  // namespace

LocalPushNotification* LocalPushNotification::Instance() {
  return SingletonInstance<LocalPushNotification>();
}

void LocalPushNotification::Awake() { RememberInstance(this); }

void LocalPushNotification::Start() { StartRoutine(StartUp()); }

Routine LocalPushNotification::StartUp() {
  co_await EndOfFrame();
  InitNotification();
  for (int hours : kReminderHours) SendNotificationWithTime(kReminderText, kReminderText, hours);
}

void LocalPushNotification::InitNotification() {
  LocalNotifications& notifications = Notifications();
  notifications.CancelAll();
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = NotificationChannel::Importance::High;
  channel.canBypassDnd = false;
  channel.canShowBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.lockScreenVisibility = NotificationChannel::LockScreen::Private;
  notifications.RegisterChannel(channel);
}

void LocalPushNotification::SendNotificationWithTime(const std::string& title,
                                                     const std::string& des, int hour) {
  ScheduledNotification notification;
  notification.title = title;
  notification.text = des;
  notification.smallIcon = kIcon;
  notification.largeIcon = kIcon;
  notification.fireTime = LocalClock(Runtime::Current()).Now().AddMinutes(hour * 60LL);
  notification.channel = kChannelId;
  Notifications().Schedule(notification);
}

}  // namespace pq
