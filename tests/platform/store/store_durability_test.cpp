// A process killed in the middle of writing (or of opening, checking and backing up its store)
// loses nothing it had finished setting, and leaves a store that passes SQLite's integrity check.

#include "platform/store/sqlite_store.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pq {
namespace {

// Write i goes to key i % kKeys; the key's number picks its type, so every type is covered.
constexpr long long kKeys = 6;

std::string KeyOf(long long index) { return "key" + std::to_string(index % kKeys); }

void WriteIndex(PreferencesStore& store, long long index) {
  switch (index % kKeys % 3) {
    case 0:
      store.SetInt(KeyOf(index), static_cast<int>(index));
      break;
    case 1:
      store.SetFloat(KeyOf(index), static_cast<float>(index));
      break;
    case 2:
      store.SetString(KeyOf(index), std::to_string(index));
      break;
  }
}

/// True when the store holds exactly `index` under its key.
bool Holds(const PreferencesStore& store, long long index) {
  switch (index % kKeys % 3) {
    case 0:
      return store.GetInt(KeyOf(index), -1) == index;
    case 1:
      return store.GetFloat(KeyOf(index), -1.0f) == static_cast<float>(index);
    default:
      return store.GetString(KeyOf(index), "") == std::to_string(index);
  }
}

/// In the child: opens the store and writes from `first` on, reporting each finished set on
/// `report`, until it is killed. Never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, long long first, int report) {
  auto store = OpenSqliteStore(dir, nullptr);
  if (!store) _exit(3);
  for (long long index = first;; ++index) {
    WriteIndex(*store, index);
    if (write(report, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(4);
  }
}

/// What SQLite's full integrity check says of the file as the next start finds it.
std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

/// Reads whole reports from the pipe into `last` until `wanted` more arrived, or to the end
/// when `wanted` is 0. Returns how many were read.
long long ReadReports(int fd, long long wanted, long long& last) {
  long long count = 0;
  long long value = 0;
  size_t have = 0;
  while (wanted == 0 || count < wanted) {
    ssize_t got = read(fd, reinterpret_cast<char*>(&value) + have, sizeof value - have);
    if (got <= 0) break;
    have += static_cast<size_t>(got);
    if (have == sizeof value) {
      last = value;
      ++count;
      have = 0;
    }
  }
  return count;
}

TEST(StoreDurabilityTest, KilledWriterLosesNoFinishedSet) {
  testing::TempDir dir;
  const unsigned seed = 20261224;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  long long last = -1;  // the last set any child reported finished
  for (int round = 0; round < 36; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child < 0) return;
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.Path(), last + 1, fds[1]);
    }
    close(fds[1]);

    // Let it run for a random number of sets (none: it dies while opening its store), then a
    // little more, and kill it.
    long long wanted = std::uniform_int_distribution<long long>(-60, 400)(random);
    if (wanted < 0) wanted = 0;
    long long before = wanted > 0 ? ReadReports(fds[0], wanted, last) : 0;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    kill(child, SIGKILL);
    ReadReports(fds[0], 0, last);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    EXPECT_EQ(before, wanted) << "the writer stopped reporting early";

    if (std::filesystem::exists(dir.Path() / kPrefsFileName)) {
      EXPECT_EQ(IntegrityOf(dir.Path() / kPrefsFileName), "ok");
    }
    std::vector<std::string> lines;
    auto store =
        OpenSqliteStore(dir.Path(), [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_NE(store, nullptr);
    if (!store) return;
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(testing::NamesStartingWith(dir.Path(), "prefs.db.broken-").empty());
    // Each key holds its last reported write, or the one write that finished unreported.
    for (long long index = std::max(0LL, last - kKeys + 1); index <= last; ++index) {
      bool unreportedAfter = Holds(*store, index + kKeys) && index + kKeys == last + 1;
      EXPECT_TRUE(Holds(*store, index) || unreportedAfter) << "write " << index << " was lost";
    }
    EXPECT_EQ(store->All().size(), static_cast<size_t>(std::min(last + 1, kKeys)));
    // A killed writer's -wal is read back here and closed cleanly before the next round.
  }
}

}  // namespace
}  // namespace pq
