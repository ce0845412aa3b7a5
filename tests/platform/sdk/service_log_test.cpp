/*
 * Tests the SQLite-backed ServiceLog through its own interface and, where the stored form matters,
 * through a second raw connection. Cases that need just the behaviour use an in-memory log; those
 * about persistence, damage or threads use a file in a scratch profile. Opening for use is
 * expected to give a working log even when the file or folder is unusable, with a message saying
 * so, while opening for reading returns null and leaves the disk as it was. Blocks close one
 * connection before the next step looks at the file.
 */
#include "platform/sdk/service_log.h"

#include "platform/sdk/sdk_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <thread>
#include <vector>

namespace pq {
namespace {

using testing::ReadFile;
using testing::TempProfile;
using testing::WriteFile;

// Reads one text value straight from the file, the way a script or a person with the sqlite3
// shell would see it.
std::string QueryText(const std::filesystem::path& file, const char* sql) {
  // The placeholder results tell a database that would not open from a query that failed or gave
  // no row, so a failed comparison shows which it was.
  sqlite3* db = nullptr;
  std::string result = "<no database>";
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    result = "<no row>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied into `result` before the statement is
      // finalized. SQL NULL comes back as a null pointer and is turned into an empty string.
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
  }
  // SQLite usually hands back a handle even when opening fails, so it is closed on both paths.
  // Closing a null handle does nothing.
  sqlite3_close(db);
  return result;
}

void Execute(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // Unlike QueryText, this creates the database if there is none, which the "foreign tables" case
  // below depends on.
  sqlite3_open(file.string().c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(ServiceLogTest, EventsComeBackInOrderWithTheirParameters) {
  auto log = ServiceLog::OpenInMemory();
  const std::vector<std::pair<std::string, EventParams>> logged = {
      {"level_status",
       {{"level", "3"}, {"mode_name", "rescue"}, {"lose_number", "0"}, {"action_type", "_start"}}},
      {"Feature_selected_ads_reward_5", {}},
      // Empty values are kept; order is as given, not sorted; awkward text survives.
      {"level_status", {{"result", "_win"}, {"duration", ""}, {"lose_reason", ""}}},
      {"odd", {{"b", "x=y z"}, {"a", "quote \" and [\"]"}, {"é", "ünïcode"}}},
  };
  for (const auto& [name, params] : logged) {
    EXPECT_TRUE(log->AppendEvent(name, params, "2024-03-07 10:00:00"));
  }

  const auto events = log->Events();
  EXPECT_EQ(events.size(), logged.size());
  // A failed EXPECT does not end the test, so the loop is bounded by both sizes to stay in range
  // when the counts differ.
  for (std::size_t i = 0; i < events.size() && i < logged.size(); ++i) {
    EXPECT_EQ(events[i].name, logged[i].first);
    EXPECT_EQ(events[i].params, logged[i].second);
    EXPECT_EQ(events[i].time, "2024-03-07 10:00:00");
    // Sequence numbers must strictly increase, but they need not be consecutive.
    if (i > 0) {
      EXPECT_GT(events[i].seq, events[i - 1].seq);
    }
  }

  // The limit picks the newest events but still lists them oldest first: of the four logged, the
  // third and then the fourth.
  const auto lastTwo = log->Events(2);
  EXPECT_EQ(lastTwo.size(), 2u);
  if (lastTwo.size() == 2) {
    EXPECT_EQ(lastTwo[0].params, logged[2].second);
    EXPECT_EQ(lastTwo[1].name, "odd");
  }
  // A limit above the number of stored events gives them all.
  EXPECT_EQ(log->Events(100).size(), logged.size());
}

TEST(ServiceLogTest, TheFileIsAWalDatabaseThatSurvivesReopening) {
  TempProfile profile;
  {
    auto opened = ServiceLog::Open(profile.Path());
    EXPECT_EQ(opened.message, "");
    ServiceLog& log = *opened.log;
    EXPECT_TRUE(log.AppendEvent(
        "ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", "get_dice"}},
        "2024-03-07 10:00:00"));
    EXPECT_TRUE(log.AppendSocial("activate_app", ""));
    EXPECT_GT(log.AddNotification("Receive Reward", "Receive Reward", "channel_id",
                                  "2024-03-08 10:00:00"),
              0);
    EXPECT_TRUE(log.SetValue("some.key", "kept"));
  }
  const auto file = profile / ServiceLog::kFileName;
  // WAL mode is recorded in the database file itself, so a separate connection sees it after the
  // log has closed.
  EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
  // Parameters are a JSON array of [key, value] pairs, readable by scripts.
  EXPECT_EQ(QueryText(file, "SELECT params FROM events"),
            R"([["action_name","_ads_reward"],["status_Ad_position","get_dice"]])");

  auto reopened = ServiceLog::Open(profile.Path());
  EXPECT_EQ(reopened.message, "");
  const auto events = reopened.log->Events();
  EXPECT_EQ(events.size(), 1u);
  if (!events.empty()) {
    EXPECT_EQ(events[0].params.size(), 2u);
  }
  EXPECT_EQ(reopened.log->SocialRecords().size(), 1u);
  EXPECT_EQ(reopened.log->Notifications().size(), 1u);
  EXPECT_EQ(reopened.log->GetValue("some.key"), "kept");
}

TEST(ServiceLogTest, AnUnusableFileIsMovedAsideAndANewLogStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  // The first two are not databases at all. The third is a valid SQLite file whose `events` table
  // lacks the expected columns, so opening it succeeds and the schema has to give it away.
  const std::vector<Case> cases = {
      {"text", [](const auto& file) { WriteFile(file, "this is not a database\n"); }},
      {"long junk", [](const auto& file) { WriteFile(file, std::string(8192, 'x')); }},
      {"foreign tables",
       [](const auto& file) { Execute(file, "CREATE TABLE events (something_else INTEGER)"); }},
  };
  for (const Case& c : cases) {
    TempProfile profile;
    const auto file = profile / ServiceLog::kFileName;
    c.spoil(file);
    // Taken before the log is opened, so the moved file can be compared byte for byte.
    const std::string before = ReadFile(file);

    auto opened = ServiceLog::Open(profile.Path());
    EXPECT_NE(opened.message, "") << c.what;
    EXPECT_NE(opened.message.find("services.db.broken-1"), std::string::npos) << opened.message;
    // The old file is kept as it was.
    EXPECT_TRUE(ReadFile(profile / "services.db.broken-1") == before) << c.what;
    EXPECT_TRUE(opened.log->AppendEvent("after", {}, "t")) << c.what;
    EXPECT_EQ(opened.log->Events().size(), 1u) << c.what;
  }
}

TEST(ServiceLogTest, AProfileThatCannotHoldAFileStillGetsAWorkingLog) {
  TempProfile profile;
  const auto notAFolder = profile / "plain_file";
  WriteFile(notAFolder, "x");
  // The given folder is really a regular file, so no database can be created in it. The log must
  // still accept and return events.
  auto opened = ServiceLog::Open(notAFolder);
  EXPECT_NE(opened.message, "");
  EXPECT_NE(opened.log, nullptr);
  // A failed EXPECT does not stop the test, so this guards the dereference.
  if (opened.log) {
    EXPECT_TRUE(opened.log->AppendEvent("e", {}, "t"));
    EXPECT_EQ(opened.log->Events().size(), 1u);
  }
  EXPECT_EQ(ReadFile(notAFolder), "x");
}

TEST(ServiceLogTest, ReadingOnlyNeverCreatesOrMovesAnything) {
  TempProfile profile;
  std::string error;
  EXPECT_EQ(ServiceLog::OpenForReading(profile.Path(), error), nullptr);
  EXPECT_NE(error, "");
  EXPECT_FALSE(std::filesystem::exists(profile / ServiceLog::kFileName));

  const auto file = profile / ServiceLog::kFileName;
  WriteFile(file, "junk junk junk");
  // Cleared so that the next check cannot pass on the text left by the first call.
  error.clear();
  EXPECT_EQ(ServiceLog::OpenForReading(profile.Path(), error), nullptr);
  EXPECT_NE(error, "");
  // The junk stays under its own name with its content unchanged; moving it aside is left to
  // ServiceLog::Open.
  EXPECT_EQ(ReadFile(file), "junk junk junk");
  EXPECT_FALSE(std::filesystem::exists(profile / "services.db.broken-1"));
}

TEST(ServiceLogTest, AHandEditedParameterRowIsShownNotDropped) {
  TempProfile profile;
  { ServiceLog::Open(profile.Path()).log->AppendEvent("good", {{"k", "v"}}, "t"); }
  const auto file = profile / ServiceLog::kFileName;
  // Writes past AppendEvent, so `params` can hold text the log itself would not produce.
  Execute(
      file,
      "INSERT INTO events (name, params, time) VALUES ('bad', 'not json', 't');"
      "INSERT INTO events (name, params, time) VALUES ('mixed', '[[\"k\",1],\"loose\"]', 't');");
  auto log = ServiceLog::Open(profile.Path()).log;
  const auto events = log->Events();
  EXPECT_EQ(events.size(), 3u);
  if (events.size() == 3) {
    EXPECT_EQ(events[0].params, (EventParams{{"k", "v"}}));
    // Text that cannot be parsed is kept whole as the value of a "?" key.
    EXPECT_EQ(events[1].params, (EventParams{{"?", "not json"}}));
    // Entries are judged one by one: the number 1 in a proper pair becomes "1", while the loose
    // string, which is not a pair, goes under "?".
    EXPECT_EQ(events[2].params, (EventParams{{"k", "1"}, {"?", "loose"}}));
  }
}

TEST(ServiceLogTest, KeyValueStateAndNotifications) {
  auto log = ServiceLog::OpenInMemory();
  EXPECT_EQ(log->GetValue("missing"), std::nullopt);
  EXPECT_TRUE(log->SetValue("k", "one"));
  EXPECT_TRUE(log->SetValue("k", "two"));
  // An empty value counts as present: it reads back as "", whereas a missing key gives nullopt.
  EXPECT_TRUE(log->SetValue("empty", ""));
  EXPECT_EQ(log->GetValue("k"), "two");
  EXPECT_EQ(log->GetValue("empty"), "");
  EXPECT_TRUE(log->DeleteValue("k"));
  EXPECT_EQ(log->GetValue("k"), std::nullopt);

  const long long first = log->AddNotification("A", "a", "channel_id", "2024-01-02 20:00:00");
  const long long second = log->AddNotification("B", "b", "channel_id", "2024-01-04 20:00:00");
  // Ids grow with each insertion, and the list below comes back in the same order.
  EXPECT_GT(second, first);
  const auto listed = log->Notifications();
  EXPECT_EQ(listed.size(), 2u);
  if (listed.size() == 2) {
    EXPECT_EQ(listed[0].title, "A");
    EXPECT_EQ(listed[1].fireTime, "2024-01-04 20:00:00");
    EXPECT_EQ(listed[1].channel, "channel_id");
  }
  EXPECT_TRUE(log->DeleteAllNotifications());
  EXPECT_TRUE(log->Notifications().empty());
}

TEST(ServiceLogTest, WritesFromSeveralThreadsAreAllKept) {
  TempProfile profile;
  auto log = ServiceLog::Open(profile.Path()).log;
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop goes on changing it while the thread runs; `log` is shared by
    // reference and outlives the joins.
    writers.emplace_back([&log, t] {
      for (int i = 0; i < kEach; ++i) {
        log->AppendEvent("e", {{"thread", std::to_string(t)}, {"i", std::to_string(i)}}, "t");
        log->SetValue("last" + std::to_string(t), std::to_string(i));
      }
    });
  }
  // Reading starts only after every writer has finished, so the counts below are final.
  for (auto& writer : writers) writer.join();

  const auto events = log->Events();
  EXPECT_EQ(events.size(), static_cast<std::size_t>(kThreads * kEach));
  // The row count alone would miss one write stored twice in place of another. 4 threads with 50
  // writes each must leave 200 different pairs of thread and index.
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& event : events) {
    if (event.params.size() == 2) seen.insert({event.params[0].second, event.params[1].second});
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
  // Each thread writes its own key in ascending order, so the last write to win must be 49.
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(log->GetValue("last" + std::to_string(t)), std::to_string(kEach - 1));
  }
}

}  // namespace
}  // namespace pq
