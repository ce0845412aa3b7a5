/*
 * Schedules notifications through NotificationsStandIn, closes the log, and checks what
 * PrintNotifications reads back from the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "platform/clock/date_format.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/service_log.h"

namespace pq {
namespace {

TEST(NotificationsStandIn, ScheduleCancelAndListFromTheProfile) {
  std::random_device rd;
  // The random suffix keeps separate runs from sharing a folder.
  auto dir = std::filesystem::temp_directory_path() / ("pq-notif-" + std::to_string(rd()));
  {
    auto opened = ServiceLog::Open(dir);
    NotificationsStandIn n(*opened.log);
    ScheduledNotification first{"Receive Reward", "Receive Reward", "icon_0", "icon_0",
                                *ParseIso("2026-12-24 20:00:00"), "channel_id"};
    EXPECT_FALSE(n.Schedule(first));  // no channel registered yet
    n.RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
    EXPECT_TRUE(n.Schedule(first));
    // Cancelling drops the 24 December entry, so the listing further down shows just the one
    // scheduled afterwards.
    n.CancelAll();
    first.fireTime = *ParseIso("2026-12-25 08:30:00");
    EXPECT_TRUE(n.Schedule(first));
  }
  std::ostringstream out, err;
  EXPECT_EQ(PrintNotifications(dir, out, err), 0);
  EXPECT_EQ(out.str(), "Receive Reward | Receive Reward | channel_id | 2026-12-25 08:30:00\n");
  // A folder that does not exist counts as an empty list, not as an error.
  std::ostringstream none;
  EXPECT_EQ(PrintNotifications(dir / "missing", none, err), 0);
  EXPECT_EQ(none.str(), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pq
