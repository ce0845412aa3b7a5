#pragma once

#include "platform/engine/component.h"

#include <string>

namespace pq {

/// Brings lapsed players back. At the end of its first frame it cancels everything the game
/// has scheduled, registers the channel "channel_id" and schedules three "Receive Reward"
/// reminders 24, 72 and 144 hours ahead of the local clock. Every start replaces the earlier
/// reminders, so they only fire one, three and six days after the last start.
///
/// Not long-lived: `Instance()` is the one created last, null once it is gone.
class LocalPushNotification final : public Component {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kIcon = "icon_0";
  static constexpr const char* kReminderText = "Receive Reward";

  static LocalPushNotification* Instance();

  /// Cancels every notification the game has scheduled, then registers the channel.
  void InitNotification();
  /// Schedules one notification on the channel, to fire `hour` hours after the local time now.
  void SendNotificationWithTime(const std::string& title, const std::string& des, int hour);

  void Awake() override;
  void Start() override;

 private:
  Routine StartUp();
};

}  // namespace pq
